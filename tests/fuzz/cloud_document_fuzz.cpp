// Feeds arbitrary text as a saved file or another device's document to the collections of every
// kind the progress services keep: each is loaded and replaced from its member, saved, and loaded
// back. A bad document may only fail as the loading guard expects it to (a std::exception).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Game/Foundation/GameEnums.h"
#include "Game/Progress/LevelProgress.h"
#include "Game/Settings/CloudCollection.h"
#include "Game/Settings/CloudConvertors.h"
#include "Game/Utils/JsonCompat.h"

namespace {

using namespace game;

template <class Collection>
void Exercise(const Json::Value& document, const char* name) {
    Collection collection(name);
    try {
        collection.Load(json::Member(document, name));
        collection.Replace(json::Member(document, name));
        Json::Value saved(Json::objectValue);
        collection.Save(saved);
        Collection again(name);
        again.Load(saved);
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Json::Value document;
    if (!json::Parse(std::string(reinterpret_cast<const char*>(data), size), document)) return 0;
    Exercise<CloudCollection<int32_t, int32_t, IntegerConvertor<int32_t, 1, 0>>>(document, "character");
    Exercise<CloudCollection<EShopSubcategory, EProducts, OutfitConvertor>>(document, "outfit");
    Exercise<CloudCollection<EnemyType, int32_t, IntegerConvertor<EnemyType, -1, 0>>>(document, "enemy");
    Exercise<CloudCollection<int32_t, float, FloatConvertor<int32_t, 5, 0>>>(document, "stats_max");
    Exercise<CloudCollection<EProducts, int32_t, InventoryStorageConvertor>>(document, "inventory");
    Exercise<CloudCollection<int32_t, LevelProgress, LevelConvertor>>(document, "levels");
    Exercise<CloudCollection<std::string, std::string, StringStringConvertor>>(document, "settings");
    Exercise<CloudCollection<std::string, int32_t, StringIntegerConvertor>>(document, "counters");
    Exercise<CloudCollection<std::string, uint32_t, FriendContertor>>(document, "friends");
    Exercise<CloudCollection<int32_t, LevelAnalytics, LevelAnalyticsConvertor>>(document, "analytics");
    Exercise<CloudCollection<int32_t, std::string, StringConvertor<int32_t, 0>>>(document, "texts");
    return 0;
}
