/*
 * Keeps the list of existing segment files and reads each into a record when it is first needed.
 * Registration fills m_registered, Build sizes the record tables to match, and GetCandidates then
 * goes through RecordAt, which reads a file at most once per Build. The three lists share one
 * index, so a path registered after Build yields no record until Build runs again.
 */
#include "Game/Level/TilesetRegistry.h"

#include <algorithm>

#include "Engine/engine.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Level/TileMap.h"

namespace game {

const std::string ConnectionSegmentPath = "special/connection";

TilesetRegistry& TilesetRegistry::Instance() {
    static TilesetRegistry registry;
    return registry;
}

void TilesetRegistry::Register(const std::string& path) {
    // A path without a file is skipped silently, so callers may offer more names or numbers than
    // exist.
    if (!engine::CCFileUtils::sharedFileUtils()->isFileExist("tilesets/" + path + ".tmx")) return;
    if (std::find(m_registered.begin(), m_registered.end(), path) != m_registered.end()) return;
    m_registered.push_back(path);
}

void TilesetRegistry::AddSpecial(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) Register(StringUtils::PathJoin(folder, name));
}

void TilesetRegistry::AddNumbered(const std::string& folder, const std::string& prefix, const std::vector<int>& numbers) {
    m_testSingle = numbers.size() == 1;
    for (int number : numbers) Register(StringUtils::PathJoin(folder, prefix + StringUtils::IntToStringPadded(number, 3)));
}

void TilesetRegistry::Build() {
    // Destroys the old records, so pointers from an earlier GetCandidates must not be used
    // afterwards.
    m_records.clear();
    m_read.clear();
    m_records.resize(m_registered.size());
    m_read.resize(m_registered.size(), false);
    m_built = true;
}

TilesetInfo* TilesetRegistry::RecordAt(size_t index) const {
    if (!m_built || index >= m_read.size()) return nullptr;
    if (!m_read[index]) {
        // Marked before the attempt, so a file that fails to load is not tried again until the
        // next Build.
        m_read[index] = true;
        const std::string& path = m_registered[index];
        if (TileMap* map = TileMap::CreateUncached(path)) {
            TileMap::AddToCache(path, map);
            m_records[index] = std::make_unique<TilesetInfo>(*map);
        }
    }
    return m_records[index].get();
}

void TilesetRegistry::Select(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // The vector keeps order and repeats for GetSelection, the set answers IsSelected; both
        // must change together.
        m_selection.push_back(StringUtils::PathJoin(folder, name));
        m_selected.insert(m_selection.back());
    }
}

void TilesetRegistry::SelectNumbered(const std::string& folder, const std::vector<int>& numbers) {
    for (int number : numbers) {
        // The prefix is fixed here: number 7 selects "R007" in the folder, which matches only
        // files registered under that name.
        m_selection.push_back(StringUtils::PathJoin(folder, "R" + StringUtils::IntToStringPadded(number, 3)));
        m_selected.insert(m_selection.back());
    }
}

bool TilesetRegistry::IsSelected(const std::string& path) const {
    return m_selected.count(path) != 0;
}

std::vector<TilesetInfo*> TilesetRegistry::GetCandidates(int zone, int category, int difficulty, bool survivalMode) const {
    (void)zone;  // every registered segment serves every zone; a level's selection narrows them
    std::vector<TilesetInfo*> result;
    if (m_testSingle && survivalMode) {
        TilesetInfo* first = nullptr;
        for (size_t i = 0; i < m_registered.size(); ++i) {
            TilesetInfo* info = RecordAt(i);
            if (info == nullptr) continue;
            // A selected file wins at once; otherwise the first one that could be read is tested.
            // Category and difficulty are ignored here.
            if (IsSelected(info->path)) return {info};
            if (first == nullptr) first = info;
        }
        if (first == nullptr)
            throw "Testing tile: Cannot find any tile for testing. Probably tested tile is determined for other level type.";
        return {first};
    }
    for (size_t i = 0; i < m_registered.size(); ++i) {
        // Unselected files are not read at all.
        if (!m_selection.empty() && !IsSelected(m_registered[i])) continue;
        TilesetInfo* info = RecordAt(i);
        // The rank is an upper bound: at difficulty 2, ranks 0 to 2 pass and 3 does not.
        if (info != nullptr && info->category == category && info->rank <= difficulty) result.push_back(info);
    }
    return result;
}

void TilesetRegistry::Clear() {
    m_built = false;
    m_read.clear();
    m_records.clear();
    m_registered.clear();
    ClearSelection();
    m_testSingle = false;
}

}  // namespace game
