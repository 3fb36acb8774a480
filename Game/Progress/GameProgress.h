#pragma once
// The player's result for every adventure level, which level opens next, stars and completed
// levels, and the friends' level progress fetched from the cloud for the world map. Saved in
// "levels.cloud" and synchronised with the player's "level_progress" document.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Game/Settings/CloudCollection.h"
#include "Game/Settings/CloudStorage.h"
#include "Game/Progress/ISynchronizable.h"
#include "Game/Progress/LevelProgress.h"

namespace game {

class GameProgress : public ISynchronizable {
public:
    using Levels = CloudCollection<int32_t, LevelProgress, LevelConvertor>;
    using FriendRow = std::pair<std::string, LevelProgress>;
    static constexpr int64_t kFriendsFeedInterval = 7200;  // seconds

    static GameProgress& Instance();
    static void DestroyInstance();

    GameProgress();

    // Loads the file, registers for synchronisation, makes sure the first level is open.
    void Init();
    void EnsureFirstLevel(bool resetSync);
    void UnlockLevel(int32_t level);
    void OpenLevel(int32_t level);
    // The end of an adventure run.
    void SetLevelResult(int32_t level, const LevelProgress& record);
    // The level's record, the zero record when it has none.
    const LevelProgress& GetLevelProgress(int32_t level) const;
    // What the level held before its last result (for the result screen).
    const LevelProgress& GetPreviousRecord() const { return m_previous; }
    bool IsNextLevelUnlocked(int32_t level) const;
    int GetTotalStars() const;
    int GetCompletedCount() const;
    bool IsWorldOpen(int32_t level) const;
    void Reset();

    // Asks the cloud for the friends' level progress (at most every two hours while some is held).
    void FeedFriendsProgress(const std::map<std::string, std::string>& friends);
    const std::map<int32_t, std::vector<FriendRow>>& GetFriendsByLevel(bool rebuild);
    const std::map<std::string, std::map<int32_t, LevelProgress>>& GetFriendsProgress() const { return m_friends; }

    CloudStorage* GetStorage() override { return &m_storage; }
    void OnCloudData(const Json::Value& document) override;
    void OnSynchronized() override {}

    const Levels& GetLevels() const { return *m_levels; }

private:
    // Sets the level's record to `to` when it is in `from`; true when the record changed.
    bool MoveLevelState(int32_t level, int32_t from, int32_t to);
    void OnFriendsDocuments(const std::vector<Json::Value>& documents, int64_t requestTime);

    CloudStorage m_storage;
    Levels* m_levels;
    std::map<std::string, std::map<int32_t, LevelProgress>> m_friends;
    std::map<int32_t, std::vector<FriendRow>> m_friendsByLevel;
    int64_t m_lastFriendsFeed = 0;
    LevelProgress m_previous;
    bool m_registered = false;
};

}  // namespace game
