#pragma once
// The live form of one level segment: Build turns the loaded model's object groups into ground
// outlines for the level's collision builder and level objects for its spawner, placed where the
// streamer put the segment. Built maps are kept in a name-keyed cache so that a level reuses the
// models read at menu time.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/LevelFramework/ICollisionGenerator.h"
#include "Game/LevelFramework/IGroundObjectGenerator.h"
#include "Game/Level/Tiles/TileMapBase.h"

namespace engine {
class CCSprite;
}

namespace game {
class GameObject;
class TileLayer;
}

namespace game {

// One cell of a segment that may receive edge tiles: a surface tile in the cell above when that
// cell is empty, and, with `bottom`, an underside tile in the empty cell below.
struct EdgeRequest {
    int col = 0;
    int row = 0;
    int rowKey = 0;  // the line of the edge memory: row + trunc(origin y / tile height)
    int cols = 0;    // size of the area the cell belongs to
    int rows = 0;
    bool bottom = false;
    engine::CCSprite* owner = nullptr;  // the terrain piece that asked (not retained), null for black areas
};

class TileMap : public TileMapBase {
public:
    // Tile size of the segment built last, in design points and in metres.
    static engine::CCSize TileSize;
    static engine::CCSize TileSizeInMetres;

    explicit TileMap(const std::string& name) : TileMapBase(name) {}
    TileMap(const std::string& name, TmxMap&& model, std::vector<std::string> problems = {})
        : TileMapBase(name, std::move(model), std::move(problems)) {}
    ~TileMap() override;

    // Reads the file; autoreleased, null when the node cannot be made.
    static TileMap* CreateUncached(const std::string& name);
    // The same from a model already read, reporting what its parse could not read.
    static TileMap* CreateFromModel(const std::string& name, TmxMap&& model, std::vector<std::string> problems = {});
    // The cached map when it is not in the scene, otherwise a fresh one; placed at `origin` (left
    // edge, ground height at the left end) and built. A fresh map is a copy of the cached model or
    // of the model read the first time an uncached segment (the connection piece) was asked for,
    // and tells what a fresh read of its file would tell.
    static TileMap* Create(const std::string& name, const engine::CCPoint& origin);
    // Keeps `map` (one retain) under `name`, dropping the map kept before under it.
    static void AddToCache(const std::string& name, TileMap* map);
    // Clears the built content of every cached map, in name order; the models stay. The models of
    // uncached segments go: their files are read again when next asked for. The spare tiles of
    // the tile layers go too.
    static void ReleaseCached();
    // Releases every cached segment and the models of uncached ones (the director's end does it).
    static void ClearCache();
    // The cached map or null.
    static TileMap* FindCached(const std::string& name);
    // Reads the model of an uncached segment (the connection piece) now when it is not read yet, so
    // that its first Create, inside a level step, copies it instead of reading the file.
    static void ReadModelAhead(const std::string& name);

    static void ResetGenerators();
    static void SetCollisionGenerator(ICollisionGenerator* generator) { s_collisionGenerator = generator; }
    static void SetGroundObjectGenerator(IGroundObjectGenerator* generator) { s_objectGenerator = generator; }
    static ICollisionGenerator* GetCollisionGenerator() { return s_collisionGenerator; }
    static IGroundObjectGenerator* GetGroundObjectGenerator() { return s_objectGenerator; }
    static bool CanReleaseSegment(TileMap* segment);

    void Build() override;
    int Clear() override;
    // Drops what the segment gave the level; called before the streamer takes it out of the scene.
    void Release();

    // One of the segment's objects is an enemy placeholder with exactly these tags ("boss").
    bool HasEnemyPlaceholder(const std::string& tags) const;

    // The segment's drawing layer (null before the first build and after Clear).
    TileLayer* GetTileLayer() const { return m_tileLayer; }

    // "{x,y}" with the default float format, the form of the point properties.
    static std::string PointText(float x, float y);

    // Queues a cell for edge tiles (placed at the end of the build).
    void AddEdgeRequest(int col, int row, int cols, int rows, bool bottom, engine::CCSprite* owner);
    // Places the edge tiles of every queued cell, left to right.
    void PlaceEdgeTiles();
    // The next edge tile of the line: side 0 the surface, 1 the underside; empty when the installed
    // tile set has no group for that side.
    static std::string ChooseEdgeTile(int rowKey, int side);
    // May stand one decoration of the line's current surface group on a surface tile just placed.
    void AddEdgeDecoration(int rowKey, engine::CCSprite* tile);

    const std::vector<EdgeRequest>& GetEdgeRequests() const { return m_edgeRequests; }
    const std::vector<GameObject*>& GetDecorations() const { return m_decorations; }
    float GetLastDecorationX() const { return m_lastDecorationX; }

private:
    // A map of its own from the model of `cached` (may be null), or of the segment's file.
    static TileMap* CreateFresh(const std::string& name, TileMap* cached);
    // Reads the file of `name` into a model kept until the models are cleared; null when unreadable.
    static TileMap* ReadModel(const std::string& name);
    static void ClearReadModels();
    static void AskForClearingAtEnd();

    // The object's bottom-left cell (row 0 at the top) and its size in whole tiles.
    void Cells(const TileMapObject& object, int& col, int& row, int& cols, int& rows) const;
    void BuildBlackAreas();
    void BuildTerrain();
    void BuildOutlines(const engine::CCPoint& originMetres);
    void BuildObjects(const engine::CCPoint& bottomLeft);

    void ReleaseDecorations();
    // A map part the build cannot use as written, named with the map's file; once per map.
    void ReportObject(const std::string& object, const std::string& reason);
    void ReportUnknownProperties(const std::string& object, const TileMapObject& item, const std::set<std::string>& known);
    // The row number of an edge property ("firstTile", "lastTile"); 0 when it is not a number.
    float EdgeRow(const char* property, const std::string& text);

    TileLayer* m_tileLayer = nullptr;  // a child of the map
    float m_lastDecorationX = 0.f;     // x of the last surface tile that got a decoration; kept across builds
    std::vector<EdgeRequest> m_edgeRequests;  // by value: a segment asks for hundreds
    std::vector<GameObject*> m_decorations;  // one retain each, dropped by Release
    std::set<std::string> m_reportedFaults;  // what ReportObject has told

    static ICollisionGenerator* s_collisionGenerator;
    static IGroundObjectGenerator* s_objectGenerator;
    static std::map<std::string, TileMap*> s_cache;
    static std::map<std::string, TileMap*> s_readModels;  // never built, one retain each
};

}  // namespace game
