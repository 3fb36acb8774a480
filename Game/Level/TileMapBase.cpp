/*
 * Holds the data of one tile map file: its sizes, properties and named object groups. Load reads
 * the file and LoadFromMemory parses bytes already at hand; both end in TakeModel, which replaces
 * the whole model. A file that cannot be read is reported and not thrown, so a map constructed
 * from it exists with its name but has zero sizes and no groups.
 */
#include "Game/Level/TileMapBase.h"

#include <stdexcept>
#include <utility>

#include "Game/Level/TmxReader.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

TileMapBase::TileMapBase(const std::string& name) {
    // Load returns early when the file cannot be read, so the sizes must be zeroed beforehand.
    Reset();
    Load(name);
}

TileMapBase::TileMapBase(const std::string& name, TmxMap&& model) {
    Reset();
    TakeModel(name, std::move(model));
}

TileMapBase::~TileMapBase() = default;

void TileMapBase::Reset() {
    m_name.clear();
    m_width = m_height = 0;
    m_tileWidth = m_tileHeight = 0.f;
    m_properties.clear();
    m_objectGroups.clear();
}

void TileMapBase::Load(const std::string& name) {
    const std::string fileName = "tilesets/" + name + ".tmx";
    std::string bytes;
    if (!engine::CCFileUtils::sharedFileUtils()->getFileContents(fileName, bytes)) {
        ReportErrorToPlatform(std::runtime_error("the file is missing or cannot be read"), "Loading tile map: " + fileName,
                              "TileMapBase::Load", __LINE__);
        m_name = name;
        return;
    }
    LoadFromMemory(name, bytes.data(), bytes.size(), fileName);
}

void TileMapBase::LoadFromMemory(const std::string& name, const char* data, size_t size, const std::string& fileName) {
    TmxMap map;
    TmxReader::Parse(data, size, fileName, ScreenUtils::ResourceScale, map);
    TakeModel(name, std::move(map));
}

void TileMapBase::TakeModel(const std::string& name, TmxMap&& map) {
    // This clears m_name as well, so the name passed in must not be a reference to it.
    Reset();
    m_name = name;
    m_width = map.width;
    m_height = map.height;
    m_tileWidth = map.tileWidth;
    m_tileHeight = map.tileHeight;
    m_properties = std::move(map.properties);
    m_objectGroups = std::move(map.objectGroups);
}

// A missing property and an empty one look the same to the caller.
std::string TileMapBase::GetProperty(const std::string& name) const {
    auto it = m_properties.find(name);
    return it != m_properties.end() ? it->second : std::string();
}

// The group stays owned by the map, and the pointer is good only until the model is reset or
// replaced.
const TileMapObjectGroup* TileMapBase::GetObjectGroup(const std::string& name) const {
    auto it = m_objectGroups.find(name);
    return it != m_objectGroups.end() ? it->second.get() : nullptr;
}

}  // namespace game
