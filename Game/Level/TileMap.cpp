/*
 * Turns a loaded segment model into collision outlines and level objects at a given place in the
 * world. Create takes a cached map that is free or reads a new one, sets its origin and calls
 * Build, which works out the edge heights and then feeds the two generators shared by all maps.
 * Both generators are handed the map itself along with the content, and Release names that same
 * map to have the content taken back. While a generator is not set, its part of the build is
 * skipped.
 */
#include "Game/Level/TileMap.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <utility>

#include "Game/Foundation/StringUtils.h"
#include "Game/Level/GroundObject.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

engine::CCSize TileMap::TileSize;
engine::CCSize TileMap::TileSizeInMetres;
ICollisionGenerator* TileMap::s_collisionGenerator = nullptr;
IGroundObjectGenerator* TileMap::s_objectGenerator = nullptr;
std::map<std::string, TileMap*> TileMap::s_cache;

namespace {

// The object properties handed on with a level object, by id, in the order they are filled.
const std::pair<int, const char*> kCopiedFirst[] = {{1, "spawn"}, {2, "spawnAlign"}, {3, "segment"}, {4, "prob"},
                                                     {5, "size"},  {6, "from"},       {7, "to"},      {12, "flipX"},
                                                     {13, "flipY"}, {14, "level"}};
// Ids 0, 8, 9 and 18 are in neither table because BuildObjects works out their values itself.
const std::pair<int, const char*> kCopiedLast[] = {{15, "set"}, {16, "member"}, {17, "switch"},
                                                    {10, "triggers"}, {11, "code"}, {19, "props"}};
// The kind properties, in the order an object is handed over once per kind it has.
const std::pair<const char*, int> kKinds[] = {{"trap", 1},      {"pick", 0},     {"pickfunc", 6}, {"enemy", 2},
                                              {"character", 3}, {"obstacle", 4}, {"decor", 5}};

}  // namespace

TileMap* TileMap::CreateUncached(const std::string& name) {
    auto* map = new TileMap(name);
    if (!map->init()) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

TileMap* TileMap::Create(const std::string& name, const engine::CCPoint& origin) {
    TileMap* map = FindCached(name);
    // A node can have only one parent, so a cached map that is already in the scene cannot be
    // placed again. The map read in its place is not put into the cache.
    if (map == nullptr || map->getParent() != nullptr) map = CreateUncached(name);
    if (map == nullptr) return nullptr;
    // Build places everything relative to the origin, so the origin has to be set first.
    map->SetOrigin(origin);
    map->Build();
    return map;
}

void TileMap::AddToCache(const std::string& name, TileMap* map) {
    // Retained before the old entry is released, so that adding the map already kept under this
    // name does not destroy it. A null map only removes the entry.
    if (map != nullptr) map->retain();
    auto it = s_cache.find(name);
    if (it != s_cache.end()) {
        it->second->release();
        s_cache.erase(it);
    }
    if (map != nullptr) s_cache[name] = map;
}

void TileMap::ReleaseCached() {
    for (auto& entry : s_cache) entry.second->Clear();
}

TileMap* TileMap::FindCached(const std::string& name) {
    auto it = s_cache.find(name);
    return it != s_cache.end() ? it->second : nullptr;
}

// From here on builds create no outlines or objects, and CanReleaseSegment answers true, until new
// generators are set.
void TileMap::ResetGenerators() {
    s_collisionGenerator = nullptr;
    s_objectGenerator = nullptr;
}

bool TileMap::CanReleaseSegment(TileMap* segment) {
    return s_objectGenerator == nullptr || s_objectGenerator->CanReleaseSegment(segment);
}

std::string TileMap::PointText(float x, float y) {
    std::ostringstream out;
    // The classic locale keeps the decimal point a dot; a locale with a decimal comma would make
    // it look like the separator between x and y.
    out.imbue(std::locale::classic());
    out << '{' << x << ',' << y << '}';
    return out.str();
}

void TileMap::Build() {
    // Set before BuildObjects runs, which reads TileSize when it places trigger points.
    TileSize = engine::CCSize(m_tileWidth, m_tileHeight);
    TileSizeInMetres = ScreenUtils::ScreenToPhysicsVector(TileSize);

    const float mapHeight = static_cast<float>(m_height);
    setContentSize(engine::CCSize(static_cast<float>(m_width) * m_tileWidth, mapHeight * m_tileHeight));

    // "firstTile"/"lastTile" name the rows (counted from the top) whose tops are the ground surface.
    const std::string firstTile = GetProperty("firstTile");
    if (!firstTile.empty()) {
        float row = 0.f;
        StringUtils::FromString(row, firstTile);
        // Rows count down while heights count up: in a map 20 rows high with 32 point tiles, row
        // 15 gives (20 - 15) * 32 = 160. An origin at y 100 then puts the bottom of the segment at
        // y -60. Without the property the height stays as it was.
        m_firstEdgeHeight = (mapHeight - row) * m_tileHeight;
    }
    const std::string lastTile = GetProperty("lastTile");
    if (!lastTile.empty()) {
        float row = 0.f;
        StringUtils::FromString(row, lastTile);
        m_lastEdgeHeight = (mapHeight - row) * m_tileHeight;
    }

    // The segment's bottom-left corner, so that its left-end ground meets the origin asked for.
    const engine::CCPoint bottomLeft(m_origin.x, m_origin.y - m_firstEdgeHeight);
    BuildOutlines(ScreenUtils::ScreenToPhysics(bottomLeft));
    BuildObjects(bottomLeft);
}

void TileMap::BuildOutlines(const engine::CCPoint& originMetres) {
    const TileMapObjectGroup* group = GetObjectGroup("phx");
    if (s_collisionGenerator == nullptr || group == nullptr) return;
    for (const auto& object : group->objects) {
        std::vector<engine::CCPoint> corners;
        if (object->points.empty()) {
            corners = {{object->x, object->y},
                       {object->x + object->width, object->y},
                       {object->x + object->width, object->y + object->height},
                       {object->x, object->y + object->height}};
        } else {
            // Polygon points are offsets from the object with y pointing down, hence the minus: a
            // point at y 30 of an object at y 200 lands at 170.
            for (const engine::CCPoint& p : object->points) corners.emplace_back(object->x + p.x, object->y - p.y);
        }
        std::vector<b2Vec2> points;
        for (const engine::CCPoint& corner : corners) {
            const engine::CCPoint m = ScreenUtils::ScreenToPhysics(corner);
            points.emplace_back(m.x, m.y);
        }
        if (!object->points.empty() && points.size() >= 3) {
            // A polygon that repeats its first point at the end loses the repeat. Equal corners
            // stay exactly equal after the same conversion, so comparing floats with == works
            // here.
            if (points.back().x == points.front().x && points.back().y == points.front().y) points.pop_back();
            if (points.size() >= 3) {
                // The cross product of the first two edges tells the winding, and a negative one
                // means clockwise. For (0,0), (0,1), (1,1) it is 0 * 0 - 1 * 1 = -1, so the points
                // are reversed to run counterclockwise, as the rectangle corners above already do.
                const b2Vec2 &p0 = points[0], &p1 = points[1], &p2 = points[2];
                if ((p1.x - p0.x) * (p2.y - p1.y) - (p1.y - p0.y) * (p2.x - p1.x) < 0.f)
                    std::reverse(points.begin(), points.end());
            }
        }
        for (b2Vec2& p : points) {
            p.x += originMetres.x;
            p.y += originMetres.y;
        }
        s_collisionGenerator->AddCollision(false, points, this);
    }
}

void TileMap::BuildObjects(const engine::CCPoint& bottomLeft) {
    const TileMapObjectGroup* group = GetObjectGroup("triggers");
    if (s_objectGenerator == nullptr || group == nullptr) return;
    const float s = ScreenUtils::ResourceScale;
    const float mapTop = m_tileHeight * static_cast<float>(m_height);
    for (const auto& object : group->objects) {
        const engine::CCPoint world(object->x + bottomLeft.x, object->y + bottomLeft.y);
        const engine::CCPoint local(object->x, object->y);
        GroundObject::Properties props;
        std::string value;
        for (const auto& [id, name] : kCopiedFirst)
            if (object->TryGetProperty(name, value)) props[id] = value;
        if (object->TryGetProperty("trigger", value)) {
            const engine::CCPoint p = StringUtils::ParsePoint(value);
            // The trigger text is unscaled and measured from the top, so it is scaled and flipped
            // here, less one tile height. With scale 1, a map 320 points high and 32 point tiles,
            // (64,96) becomes (64,192) under id 8. Id 9 holds the same point moved by the
            // segment's corner.
            const float tx = s * p.x;
            const float ty = mapTop - s * p.y - TileSize.height;
            props[8] = PointText(tx, ty);
            props[9] = PointText(tx + bottomLeft.x, ty + bottomLeft.y);
        }
        for (const auto& [id, name] : kCopiedLast)
            if (object->TryGetProperty(name, value)) props[id] = value;
        // Sizes are rounded to whole tiles, so 70 points across 32 point tiles count as 2. A zero
        // tile size gives 0 instead of a division by zero.
        const float cols = m_tileWidth > 0.f ? std::round(object->width / m_tileWidth) : 0.f;
        const float rows = m_tileHeight > 0.f ? std::round(object->height / m_tileHeight) : 0.f;
        props[18] = PointText(cols, rows);
        // An object with both "trap" and "pick" is added twice, as kind 1 and then as kind 0, and
        // both times id 0 holds the "trap" value. An object with no kind property is not added.
        for (const auto& [name, kind] : kKinds) {
            if (!object->TryGetProperty(name, value)) continue;
            props.emplace(0, value);  // the first kind's value stays
            s_objectGenerator->AddGroundObject(kind, world, local, this, props);
        }
    }
    // Called once after the whole group has been added, even when the group is empty.
    s_objectGenerator->SpawnGroundObjects();
}

int TileMap::Clear() {
    removeAllChildrenWithCleanup(true);
    return 0;
}

void TileMap::Release() {
    if (s_collisionGenerator != nullptr) s_collisionGenerator->RemoveCollisions(this);
    if (s_objectGenerator != nullptr) s_objectGenerator->ReleaseSegment(this);
}

}  // namespace game
