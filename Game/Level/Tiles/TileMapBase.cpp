/*
 * Fills the map model from a file, a memory buffer or a TmxMap parsed elsewhere, and serves
 * lookups and copies of it. Loading from a file runs through Load, LoadFromMemory,
 * TmxReader::Parse and TakeModel, which replaces the old model; the constructor for a parsed model
 * starts at TakeModel. What the parse could not read is kept beside the model so that it can be
 * reported again.
 */
#include "Game/Level/Tiles/TileMapBase.h"

#include <stdexcept>
#include <utility>

#include "Game/Level/Tiles/TmxReader.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

TileMapBase::TileMapBase(const std::string& name) {
    Reset();
    Load(name);
}

TileMapBase::TileMapBase(const std::string& name, TmxMap&& model, std::vector<std::string> problems) {
    Reset();
    TakeModel(name, std::move(model));
    // Stored after TakeModel, because the Reset inside it empties this list.
    m_readProblems = std::move(problems);
    TmxReader::ReportProblems("tilesets/" + name + ".tmx", m_readProblems);
}

TileMapBase::~TileMapBase() = default;

// Clears what a load fills in; the origin and the two edge heights are left as they are.
void TileMapBase::Reset() {
    m_name.clear();
    m_width = m_height = 0;
    m_tileWidth = m_tileHeight = 0.f;
    m_properties.clear();
    m_objectGroups.clear();
    m_fileMissing = false;
    m_readProblems.clear();
}

void TileMapBase::Load(const std::string& name) {
    const std::string fileName = "tilesets/" + name + ".tmx";
    std::string bytes;
    if (!engine::CCFileUtils::sharedFileUtils()->getFileContents(fileName, bytes)) {
        // ReportMissingFile builds its text from m_name, so the name has to be in place before the
        // report.
        m_name = name;
        m_fileMissing = true;
        ReportMissingFile();
        return;
    }
    LoadFromMemory(name, bytes.data(), bytes.size(), fileName);
}

void TileMapBase::ReportMissingFile() const {
    ReportErrorToPlatform(std::runtime_error("the file is missing or cannot be read"),
                          "Loading tile map: tilesets/" + m_name + ".tmx", "TileMapBase::Load", __LINE__);
}

void TileMapBase::LoadFromMemory(const std::string& name, const char* data, size_t size, const std::string& fileName) {
    TmxMap map;
    std::vector<std::string> problems;
    TmxReader::Parse(data, size, fileName, ScreenUtils::ResourceScale, map, &problems);
    TakeModel(name, std::move(map));
    // The same order as in the constructor: stored any earlier, the list would be lost to
    // TakeModel's Reset.
    m_readProblems = std::move(problems);
    TmxReader::ReportProblems(fileName, m_readProblems);
}

TmxMap TileMapBase::CopyModel() const {
    TmxMap copy;
    copy.width = m_width;
    copy.height = m_height;
    copy.tileWidth = m_tileWidth;
    copy.tileHeight = m_tileHeight;
    copy.properties = m_properties;
    for (const auto& [name, group] : m_objectGroups) {
        auto groupCopy = std::make_unique<TileMapObjectGroup>();
        groupCopy->name = group->name;
        groupCopy->objects.reserve(group->objects.size());
        // Groups hold their objects by unique_ptr, so each object is cloned; the copy shares
        // nothing with this map and may outlive or be changed apart from it.
        for (const auto& object : group->objects) groupCopy->objects.push_back(std::make_unique<TileMapObject>(*object));
        copy.objectGroups.emplace(name, std::move(groupCopy));
    }
    return copy;
}

void TileMapBase::ReportReadProblems() const {
    // After a missing file the problem list is empty, since Load returned before any parse.
    if (m_fileMissing) ReportMissingFile();
    TmxReader::ReportProblems("tilesets/" + m_name + ".tmx", m_readProblems);
}

void TileMapBase::TakeModel(const std::string& name, TmxMap&& map) {
    Reset();
    m_name = name;
    m_width = map.width;
    m_height = map.height;
    m_tileWidth = map.tileWidth;
    m_tileHeight = map.tileHeight;
    m_properties = std::move(map.properties);
    m_objectGroups = std::move(map.objectGroups);
}

std::string TileMapBase::GetProperty(const std::string& name) const {
    auto it = m_properties.find(name);
    return it != m_properties.end() ? it->second : std::string();
}

const TileMapObjectGroup* TileMapBase::GetObjectGroup(const std::string& name) const {
    auto it = m_objectGroups.find(name);
    return it != m_objectGroups.end() ? it->second.get() : nullptr;
}

}  // namespace game
