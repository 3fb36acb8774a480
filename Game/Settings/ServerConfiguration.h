#pragma once
// The key/value configuration the ads service delivers from its server, kept in
// "server_configuration.cloud" so that the last one received stays in force (also offline).
// A value whose text reads as a decimal integer is kept as an integer, any other as text.
#include <memory>
#include <string>

#include "Game/Settings/CloudCollection.h"
#include "Game/Settings/CloudConvertors.h"
#include "Game/Settings/CloudStorage.h"

namespace game {

class ServerConfiguration {
public:
    using IntValues = CloudCollection<std::string, int32_t, StringIntegerConvertor>;
    using StringValues = CloudCollection<std::string, std::string, StringStringConvertor>;

    static ServerConfiguration& Instance();
    static void DestroyInstance();

    // Start-up: Load.
    void Init();
    // Creates the store and reads the file, once.
    void Load();

    // The integer under the key, or `defaultValue` (never adds an entry). Before the store exists
    // every key is absent.
    int32_t GetInt(const std::string& key, int32_t defaultValue) const;
    // A non-empty text: whether it is exactly "true"; otherwise whether the integer is not 0.
    bool GetBool(const std::string& key) const;

    // One received pair (see the class comment); 0 and "" are not kept.
    void SetValue(const std::string& key, const std::string& text);
    void Clear();
    void Save();

    // A configuration hand-over: nothing for an empty one, else Clear, every pair, Save.
    template <class Pairs>
    void Replace(const Pairs& pairs) {
        if (pairs.empty()) return;
        Clear();
        for (const auto& [key, text] : pairs) SetValue(key, text);
        Save();
    }

private:
    std::unique_ptr<CloudStorage> m_storage;
    IntValues* m_ints = nullptr;
    StringValues* m_strings = nullptr;
};

}  // namespace game
