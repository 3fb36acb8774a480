#pragma once
// The model of one segment map ("tilesets/" + name + ".tmx"): map size in tiles, tile size in
// design points, the map's properties and its object groups. Only the root's size attributes,
// its properties and its object groups are read; tile layers and tilesets inside the file are
// ignored. A file that is missing, not well-formed or not a map leaves the model empty (the
// segment builds as nothing) and is reported with its name, so the level goes on without it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/Level/Tiles/TileMapObject.h"
#include "Game/Level/Tiles/TmxReader.h"

namespace game {

class TileMapBase : public engine::CCNode {
public:
    explicit TileMapBase(const std::string& name);
    // From a model already read (the registry's reader ahead); `problems` are what its parse could
    // not read, reported now.
    TileMapBase(const std::string& name, TmxMap&& model, std::vector<std::string> problems = {});
    ~TileMapBase() override;

    virtual void Build() = 0;
    virtual int Clear() = 0;

    // Reads a map from text already in memory (the file reader and the fuzz target use it);
    // `fileName` names the source in reports. Replaces the model.
    void LoadFromMemory(const std::string& name, const char* data, size_t size, const std::string& fileName);

    // The map property, or the empty text when absent.
    std::string GetProperty(const std::string& name) const;
    // The named group, or null.
    const TileMapObjectGroup* GetObjectGroup(const std::string& name) const;
    // A deep copy of the model as read.
    TmxMap CopyModel() const;
    // Tells again what reading the file told: a copy of this map's model stands for a fresh read.
    void ReportReadProblems() const;

    const std::string& GetName() const { return m_name; }
    int GetMapWidth() const { return m_width; }    // in tiles
    int GetMapHeight() const { return m_height; }  // in tiles
    float GetTileWidth() const { return m_tileWidth; }    // design points
    float GetTileHeight() const { return m_tileHeight; }
    const std::map<std::string, std::string>& GetProperties() const { return m_properties; }
    const std::map<std::string, std::unique_ptr<TileMapObjectGroup>>& GetObjectGroups() const { return m_objectGroups; }

    const engine::CCPoint& GetOrigin() const { return m_origin; }
    void SetOrigin(const engine::CCPoint& origin) { m_origin = origin; }
    float GetFirstEdgeHeight() const { return m_firstEdgeHeight; }
    float GetLastEdgeHeight() const { return m_lastEdgeHeight; }

protected:
    void Reset();
    void Load(const std::string& name);
    void TakeModel(const std::string& name, TmxMap&& model);
    void ReportMissingFile() const;

    engine::CCPoint m_origin;        // left edge x and ground height at the left end, in the level
    std::string m_name;              // path below "tilesets/" without ".tmx"
    int m_width = 0;
    int m_height = 0;
    float m_tileWidth = 0.f;
    float m_tileHeight = 0.f;
    std::map<std::string, std::string> m_properties;
    std::map<std::string, std::unique_ptr<TileMapObjectGroup>> m_objectGroups;
    float m_firstEdgeHeight = 0.f;   // ground height above the map's bottom at the left end
    float m_lastEdgeHeight = 0.f;    // ... and at the right end
    bool m_fileMissing = false;                // the file could not be read
    std::vector<std::string> m_readProblems;   // what its parse could not read
};

}  // namespace game
