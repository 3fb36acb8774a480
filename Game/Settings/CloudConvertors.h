#pragma once
// Convertors of the cloud collections: keys are written as member names in decimal text; numbers
// are written as JSON strings of their text and read back by a stream parse of the text (leading
// blanks skipped, trailing text ignored). Text that holds no number gives the fallback key or the
// default value; a value that is not text (a JSON number, array or object) throws.
#include <cstdint>
#include <limits>
#include <string>

#include <json/json.h>

#include "Game/Foundation/StringUtils.h"
#include "Game/Foundation/LevelAnalytics.h"
#include "Game/Foundation/ShopTypes.h"
#include "Game/Utils/FloatText.h"
#include "Game/Utils/JsonCompat.h"

namespace game {

namespace cloud_detail {
inline int32_t IntFromJson(const Json::Value& v, int32_t fallback) {
    int32_t out = 0;
    return StringUtils::FromString(out, json::AsText(v)) ? out : fallback;
}
inline float FloatFromJson(const Json::Value& v, float fallback) {
    float out = 0;
    return StringUtils::FromString(out, json::AsText(v)) ? out : fallback;
}
template <class Key>
Json::Value IntKey(Key key) {
    return Json::Value(StringUtils::IntToString(static_cast<int32_t>(key)));
}
}  // namespace cloud_detail

// Decimal key (fallback for an unreadable name) to an int value as text (default when unreadable).
template <class Key, int32_t FallbackKey, int32_t DefaultValue>
struct IntegerConvertor {
    Key KeyFromJson(const Json::Value& name) const { return static_cast<Key>(cloud_detail::IntFromJson(name, FallbackKey)); }
    int32_t ValueFromJson(const Json::Value& value) const { return cloud_detail::IntFromJson(value, DefaultValue); }
    std::string KeyToJson(Key key) const { return StringUtils::IntToString(static_cast<int32_t>(key)); }
    Json::Value ValueToJson(int32_t value) const { return Json::Value(StringUtils::IntToString(value)); }
};

// Decimal key to a float value written with six significant digits.
template <class Key, int32_t FallbackKey, int32_t DefaultValue>
struct FloatConvertor {
    Key KeyFromJson(const Json::Value& name) const { return static_cast<Key>(cloud_detail::IntFromJson(name, FallbackKey)); }
    float ValueFromJson(const Json::Value& value) const {
        return cloud_detail::FloatFromJson(value, static_cast<float>(DefaultValue));
    }
    std::string KeyToJson(Key key) const { return StringUtils::IntToString(static_cast<int32_t>(key)); }
    Json::Value ValueToJson(float value) const { return Json::Value(StringUtils::FloatToText(value)); }
};

// Decimal key to a text value.
template <class Key, int32_t FallbackKey>
struct StringConvertor {
    Key KeyFromJson(const Json::Value& name) const { return static_cast<Key>(cloud_detail::IntFromJson(name, FallbackKey)); }
    std::string ValueFromJson(const Json::Value& value) const { return json::AsText(value); }
    std::string KeyToJson(Key key) const { return StringUtils::IntToString(static_cast<int32_t>(key)); }
    Json::Value ValueToJson(const std::string& value) const { return Json::Value(value); }
};

// Outfit slot to the product worn there.
struct OutfitConvertor {
    EShopSubcategory KeyFromJson(const Json::Value& name) const {
        return static_cast<EShopSubcategory>(cloud_detail::IntFromJson(name, SubcategoryHelmets));
    }
    EProducts ValueFromJson(const Json::Value& value) const {
        return static_cast<EProducts>(cloud_detail::IntFromJson(value, ProductNone));
    }
    std::string KeyToJson(EShopSubcategory key) const { return StringUtils::IntToString(key); }
    Json::Value ValueToJson(EProducts value) const { return Json::Value(StringUtils::IntToString(value)); }
};

// Product to owned count.
struct InventoryStorageConvertor {
    EProducts KeyFromJson(const Json::Value& name) const {
        return static_cast<EProducts>(cloud_detail::IntFromJson(name, ProductNone));
    }
    int32_t ValueFromJson(const Json::Value& value) const { return cloud_detail::IntFromJson(value, 0); }
    std::string KeyToJson(EProducts key) const { return StringUtils::IntToString(key); }
    Json::Value ValueToJson(int32_t value) const { return Json::Value(StringUtils::IntToString(value)); }
};

// Text key (the member name itself) to text.
struct StringStringConvertor {
    std::string KeyFromJson(const Json::Value& name) const { return json::AsText(name); }
    std::string ValueFromJson(const Json::Value& value) const { return json::AsText(value); }
    std::string KeyToJson(const std::string& key) const { return key; }
    Json::Value ValueToJson(const std::string& value) const { return Json::Value(value); }
};

// Text key to an int written as text (0 when unreadable).
struct StringIntegerConvertor {
    std::string KeyFromJson(const Json::Value& name) const { return json::AsText(name); }
    int32_t ValueFromJson(const Json::Value& value) const { return cloud_detail::IntFromJson(value, 0); }
    std::string KeyToJson(const std::string& key) const { return key; }
    Json::Value ValueToJson(int32_t value) const { return Json::Value(StringUtils::IntToString(value)); }
};

// A friend's id to the time (seconds since 1970, unsigned 32-bit) their avatar was last queued.
struct FriendContertor {
    std::string KeyFromJson(const Json::Value& name) const { return json::AsText(name); }
    uint32_t ValueFromJson(const Json::Value& value) const {
        unsigned long out = 0;
        if (!StringUtils::FromString(out, json::AsText(value))) return 0;
        return out > std::numeric_limits<uint32_t>::max() ? 0 : static_cast<uint32_t>(out);
    }
    std::string KeyToJson(const std::string& key) const { return key; }
    Json::Value ValueToJson(uint32_t value) const { return Json::Value(std::to_string(value)); }
};

// Level index to the analytics' per-level counters, an object of three JSON integers.
struct LevelAnalyticsConvertor {
    int32_t KeyFromJson(const Json::Value& name) const { return cloud_detail::IntFromJson(name, 0); }
    LevelAnalytics ValueFromJson(const Json::Value& value) const {
        LevelAnalytics r;
        r.failures = json::Member(value, "fal").asInt();
        r.successes = json::Member(value, "suc").asInt();
        r.starts = json::Member(value, "str").asInt();
        return r;
    }
    std::string KeyToJson(int32_t key) const { return StringUtils::IntToString(key); }
    Json::Value ValueToJson(const LevelAnalytics& value) const {
        Json::Value v(Json::objectValue);
        v["fal"] = value.failures;
        v["suc"] = value.successes;
        v["str"] = value.starts;
        return v;
    }
};

}  // namespace game
