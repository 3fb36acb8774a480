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
    m_byZone.clear();
    m_records.clear();
    std::vector<TilesetInfo*>& common = m_byZone[0];
    for (const std::string& path : m_registered) {
        TileMap* map = TileMap::CreateUncached(path);
        if (map == nullptr) continue;
        TileMap::AddToCache(path, map);
        m_records.push_back(std::make_unique<TilesetInfo>(*map));
        common.push_back(m_records.back().get());
    }
}

void TilesetRegistry::Select(const std::string& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) m_selection.push_back(StringUtils::PathJoin(folder, name));
}

void TilesetRegistry::SelectNumbered(const std::string& folder, const std::vector<int>& numbers) {
    for (int number : numbers) m_selection.push_back(StringUtils::PathJoin(folder, "R" + StringUtils::IntToStringPadded(number, 3)));
}

bool TilesetRegistry::IsSelected(const std::string& path) const {
    return std::find(m_selection.begin(), m_selection.end(), path) != m_selection.end();
}

std::vector<TilesetInfo*> TilesetRegistry::GetCandidates(int zone, int category, int difficulty, bool survivalMode) const {
    std::vector<TilesetInfo*> result;
    if (m_testSingle && survivalMode) {
        const std::vector<TilesetInfo*>* searched = nullptr;
        auto zoneList = m_byZone.find(zone);
        if (zoneList != m_byZone.end() && !zoneList->second.empty()) {
            searched = &zoneList->second;
        } else {
            auto common = m_byZone.find(0);
            if (common != m_byZone.end() && !common->second.empty()) searched = &common->second;
        }
        if (searched == nullptr)
            throw "Testing tile: Cannot find any tile for testing. Probably tested tile is determined for other level type.";
        for (TilesetInfo* info : *searched)
            if (IsSelected(info->path)) return {info};
        return {searched->front()};
    }
    auto collect = [&](int key) {
        auto list = m_byZone.find(key);
        if (list == m_byZone.end()) return;
        for (TilesetInfo* info : list->second)
            if (info->category == category && info->rank <= difficulty && (m_selection.empty() || IsSelected(info->path)))
                result.push_back(info);
    };
    collect(0);
    if (zone != 0) collect(zone);
    return result;
}

void TilesetRegistry::Clear() {
    m_byZone.clear();
    m_records.clear();
    m_registered.clear();
    m_selection.clear();
    m_testSingle = false;
}

}  // namespace game
