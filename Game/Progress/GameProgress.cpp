/*
 * Keeps one record per adventure level and answers questions drawn from them, such as total stars
 * or whether a world is open. A level goes from locked to unlocked to open through MoveLevelState,
 * and a completed result unlocks the level after it. Init must run before use, since the file is
 * loaded there. Friends' documents arrive later through a callback, and the ranked rows per level
 * are built from them on demand and cached.
 */
#include "Game/Progress/GameProgress.h"

#include <algorithm>

#include "Game/Progress/LevelCatalogue.h"
#include "Game/Progress/CloudController.h"
#include "Game/Utils/JsonCompat.h"
#include "Platform/Clock.h"

namespace game {
namespace {
// Reading the slot does not build the service, so a late answer can check whether its owner still
// lives.
std::unique_ptr<GameProgress>& Slot() {
    static std::unique_ptr<GameProgress> instance;
    return instance;
}
const LevelProgress kZeroRecord{};

LevelProgress Record(int32_t state) {
    LevelProgress r;
    r.state = state;
    return r;
}
}  // namespace

GameProgress& GameProgress::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<GameProgress>();
    return *slot;
}

void GameProgress::DestroyInstance() { Slot().reset(); }

GameProgress::GameProgress() : m_storage("levels.cloud") {
    m_levels = m_storage.Add(std::make_unique<Levels>("levels"));
}

// The load comes first, so that a first level already played is not taken for locked.
void GameProgress::Init() {
    m_storage.LoadLocal();
    if (!m_registered) {
        CloudController::Instance().AddSynchronizable(SyncLevelProgress, this, true);
        m_registered = true;
    }
    EnsureFirstLevel(true);
}

// The plain | runs both moves; || would stop after the first success and leave the level unlocked
// but not open.
void GameProgress::EnsureFirstLevel(bool resetSync) {
    if (GetLevelProgress(0).state != LevelProgress::kLocked) return;
    // Unlocked and opened, then saved once.
    const bool changed = MoveLevelState(0, LevelProgress::kLocked, LevelProgress::kUnlocked) |
                         MoveLevelState(0, LevelProgress::kUnlocked, LevelProgress::kOpen);
    // The first level's record alone is not a change worth uploading.
    if (resetSync) m_levels->ResetNeedsSync();
    if (changed || resetSync) m_storage.SaveLocal(false);
}

// Replaces the whole record with one that holds just the state, so the check on `from` keeps a
// completed level's result from being wiped. Levels outside the catalogue are refused: with 30
// levels, completing level 29 asks for level 30 and nothing is stored.
bool GameProgress::MoveLevelState(int32_t level, int32_t from, int32_t to) {
    if (level < 0 || level >= LevelCatalogue::Instance().GetLevelCount()) return false;
    if (GetLevelProgress(level).state != from) return false;
    return m_levels->Set(level, Record(to), kZeroRecord);
}

void GameProgress::UnlockLevel(int32_t level) {
    if (MoveLevelState(level, LevelProgress::kLocked, LevelProgress::kUnlocked)) m_storage.SaveLocal(false);
}

void GameProgress::OpenLevel(int32_t level) {
    if (MoveLevelState(level, LevelProgress::kUnlocked, LevelProgress::kOpen)) m_storage.SaveLocal(false);
}

void GameProgress::SetLevelResult(int32_t level, const LevelProgress& record) {
    m_previous = GetLevelProgress(level);
    if (m_levels->Set(level, record, kZeroRecord)) m_storage.SaveLocal(false);
    // The cached rows can hold the player's own record, which may just have changed.
    m_friendsByLevel.clear();
    if (record.state == LevelProgress::kCompleted) UnlockLevel(level + 1);
}

const LevelProgress& GameProgress::GetLevelProgress(int32_t level) const {
    auto it = m_levels->Entries().find(level);
    return it != m_levels->Entries().end() ? it->second : kZeroRecord;
}

bool GameProgress::IsNextLevelUnlocked(int32_t level) const {
    int32_t world = 0, number = 0;
    if (!LevelCatalogue::Instance().FindLevel(level + 1, world, number)) return false;
    // A next level numbered 1 starts another world and is reported as not unlocked, whatever its
    // state.
    return number != 1 && GetLevelProgress(level + 1).state != LevelProgress::kLocked;
}

int GameProgress::GetTotalStars() const {
    int stars = 0;
    for (const auto& [level, record] : *m_levels) stars += record.Stars();
    return stars;
}

int GameProgress::GetCompletedCount() const {
    int count = 0;
    for (const auto& [level, record] : *m_levels) count += record.state == LevelProgress::kCompleted ? 1 : 0;
    return count;
}

bool GameProgress::IsWorldOpen(int32_t level) const {
    int32_t world = 0, number = 0;
    // A level the catalogue does not know belongs to no world that could be open.
    if (!LevelCatalogue::Instance().FindLevel(level, world, number)) return false;
    // Stars from all worlds count together; with 20 required, a total of 20 is enough.
    return GetTotalStars() >= LevelCatalogue::Instance().GetRequiredStars(world);
}

void GameProgress::Reset() {
    m_storage.Clear();
    EnsureFirstLevel(false);
    m_storage.SaveLocal(true);
}

void GameProgress::OnCloudData(const Json::Value& document) { m_storage.ReplaceFrom(document); }

void GameProgress::FeedFriendsProgress(const std::map<std::string, std::string>& friends) {
    const int64_t now = platform::Clock().Now();
    // An age of 7199 seconds still returns, 7200 asks again. The time of the last feed moves only
    // when an answer is taken, so a request without one does not hold back the next.
    if (!m_friends.empty() && now - m_lastFriendsFeed <= kFriendsFeedInterval - 1) return;
    std::vector<std::string> ids;
    for (const auto& [id, name] : friends) ids.push_back(id);
    // The feed's answer may come after this service was rebuilt: only a live one takes it.
    GameProgress* self = this;
    CloudController::Instance().GetDocumentForIds("level_progress", ids,
                                                  [self, now](const std::vector<Json::Value>& documents) {
                                                      if (Slot().get() == self) self->OnFriendsDocuments(documents, now);
                                                  });
}

void GameProgress::OnFriendsDocuments(const std::vector<Json::Value>& documents, int64_t requestTime) {
    m_lastFriendsFeed = requestTime;
    m_friendsByLevel.clear();
    const LevelConvertor convertor;
    for (const auto& document : documents) {
        // Other players' documents: read each one whole or not at all.
        try {
            const std::string id = json::AsText(json::Member(document, "facebookId"));
            const Json::Value& levels = json::Member(document, "levels");
            const Json::Value& entries = json::Member(levels, "a");
            if (entries.isNull()) continue;
            // Filled on the side and moved into m_friends at the end, so a value that throws
            // halfway leaves no partial friend behind.
            std::map<int32_t, LevelProgress> records;
            cloud_detail::ForEachMember(entries, [&](const Json::Value& name, const Json::Value& value) {
                records[convertor.KeyFromJson(name)] = convertor.ValueFromJson(value);
            });
            m_friends.emplace(id, std::move(records));  // a friend already held keeps the first feed's records
        } catch (const std::exception&) {
            continue;
        }
    }
}

const std::map<int32_t, std::vector<GameProgress::FriendRow>>& GameProgress::GetFriendsByLevel(bool rebuild) {
    if (rebuild) m_friendsByLevel.clear();
    if (!m_friendsByLevel.empty()) return m_friendsByLevel;
    const std::string& own = CloudController::Instance().GetUserId();
    const int32_t count = LevelCatalogue::Instance().GetLevelCount();
    for (int32_t level = 0; level < count; ++level) {
        std::vector<FriendRow> rows;
        for (const auto& [id, records] : m_friends) {
            // The player's own row takes the current local record, not the feed's, and appears
            // even for a level without one; friends are listed only where they have a record.
            if (id == own) {
                rows.emplace_back(id, GetLevelProgress(level));
                continue;
            }
            auto it = records.find(level);
            if (it != records.end()) rows.emplace_back(id, it->second);
        }
        // Highest score first; equal scores keep the map's id order, so 300, 500, 300 for ids a,
        // b, c gives b, a, c.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const FriendRow& a, const FriendRow& b) { return a.second.score > b.second.score; });
        m_friendsByLevel[level] = std::move(rows);
    }
    return m_friendsByLevel;
}

}  // namespace game
