#pragma once
// The live form of one level segment: Build turns the loaded model's object groups into ground
// outlines for the level's collision builder and level objects for its spawner, placed where the
// streamer put the segment. Built maps are kept in a name-keyed cache so that a level reuses the
// models read at menu time.
#include <map>
#include <string>

#include "Game/Level/ICollisionGenerator.h"
#include "Game/Level/IGroundObjectGenerator.h"
#include "Game/Level/TileMapBase.h"

namespace game {
class TileLayer;
}

namespace game {

class TileMap : public TileMapBase {
public:
    // Tile size of the segment built last, in design points and in metres.
    static engine::CCSize TileSize;
    static engine::CCSize TileSizeInMetres;

    explicit TileMap(const std::string& name) : TileMapBase(name) {}

    // Reads the file; autoreleased, null when the node cannot be made.
    static TileMap* CreateUncached(const std::string& name);
    // The cached map when it is not in the scene, otherwise a fresh one read again; placed at
    // `origin` (left edge, ground height at the left end) and built.
    static TileMap* Create(const std::string& name, const engine::CCPoint& origin);
    // Keeps `map` (one retain) under `name`, dropping the map kept before under it.
    static void AddToCache(const std::string& name, TileMap* map);
    // Clears the built content of every cached map, in name order; the models stay.
    static void ReleaseCached();
    // The cached map or null.
    static TileMap* FindCached(const std::string& name);

    static void ResetGenerators();
    static void SetCollisionGenerator(ICollisionGenerator* generator) { s_collisionGenerator = generator; }
    static void SetGroundObjectGenerator(IGroundObjectGenerator* generator) { s_objectGenerator = generator; }
    static bool CanReleaseSegment(TileMap* segment);

    void Build() override;
    int Clear() override;
    // Drops what the segment gave the level; called before the streamer takes it out of the scene.
    void Release();

    // The segment's drawing layer (null before the first build and after Clear).
    TileLayer* GetTileLayer() const { return m_tileLayer; }

    // "{x,y}" with the default float format, the form of the point properties.
    static std::string PointText(float x, float y);

private:
    // The object's bottom-left cell (row 0 at the top) and its size in whole tiles.
    void Cells(const TileMapObject& object, int& col, int& row, int& cols, int& rows) const;
    void BuildBlackAreas();
    void BuildTerrain();
    void BuildOutlines(const engine::CCPoint& originMetres);
    void BuildObjects(const engine::CCPoint& bottomLeft);

    TileLayer* m_tileLayer = nullptr;  // a child of the map

    static ICollisionGenerator* s_collisionGenerator;
    static IGroundObjectGenerator* s_objectGenerator;
    static std::map<std::string, TileMap*> s_cache;
};

}  // namespace game
