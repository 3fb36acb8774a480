/*
 * Builds one level segment from its tile-map model: black ground areas, collision outlines,
 * terrain columns, level objects and the surface tiles along the ground's edge. Create reuses a
 * cached map that has no parent, or copies a model already read, then sets the origin and runs
 * Build. The black and terrain steps only queue edge requests; the last step places those tiles
 * once the filled cells are known. Outlines and objects go to the two static generators, and both
 * steps are skipped while these are null. Object positions count y upwards from the map's bottom,
 * while grid rows count downwards from its top.
 */
#include "Game/Level/Tiles/TileMap.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Base/ProgramState.h"
#include "Game/Foundation/GraphicsSwitches.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Level/Tiles/GroundTiles.h"
#include "Game/LevelFramework/TileLayer.h"
#include "Game/Level/Tiles/TilePattern.h"
#include "Game/SvgLoader/PolygonShape.h"
#include "Game/Physics/SpriteGameObject.h"
#include "Game/Foundation/ErrorReport.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

// Shared by all maps and overwritten by each Build, so it holds the tile size of the segment built
// last. BuildObjects reads it for trigger points.
engine::CCSize TileMap::TileSize;
engine::CCSize TileMap::TileSizeInMetres;
// Neither generator is owned here: ResetGenerators only nulls the pointers, and every use tests
// for null first.
ICollisionGenerator* TileMap::s_collisionGenerator = nullptr;
IGroundObjectGenerator* TileMap::s_objectGenerator = nullptr;
// Holds one retained reference per entry. A cached map may itself be placed in the scene, so
// Create checks its parent before building it again.
std::map<std::string, TileMap*> TileMap::s_cache;
// Holds one retained reference per entry as well, but CreateFresh only copies from these maps and
// does not hand them out.
std::map<std::string, TileMap*> TileMap::s_readModels;

namespace {

// The generators are the level's parts, gone with a level its test did not end; the ground's
// tile groups with them (a level installs its own).
const bool kResetRegistered = engine::ProgramState::AddReset("tiles: segment generators", engine::StateScope::kProcess, [] {
    TileMap::ResetGenerators();
    GroundTiles::SetTileGroups(nullptr);
});

// What a property of a level object is: one handed on under its id, the trigger point, or one
// of the kinds (by its place in the order an object is handed over once per kind it has).
struct ObjectProperty {
    std::string_view name;
    enum Role { Copied, Trigger, Kind } role;
    int id;  // Copied: the id it is handed on under; Kind: the kind
    int order;  // Kind: its place in the hand-over order
};

// Sizes the array kindValues in BuildObjects, which is indexed by the order column, so it must be
// greater than the largest order in the table (6).
constexpr int kKindCount = 7;
// Copied ids leave out 0, 8, 9 and 18, because BuildObjects writes those itself: the kind's value,
// the trigger point within the map, the same point with the segment's corner added, and the size
// in cells. A new Copied row must not take them. The Kind rows stand in ascending order, since
// BuildObjects walks the table from top to bottom to hand an object over.
constexpr ObjectProperty kObjectProperties[] = {
    {"spawn", ObjectProperty::Copied, 1, 0},    {"spawnAlign", ObjectProperty::Copied, 2, 0},
    {"segment", ObjectProperty::Copied, 3, 0},  {"prob", ObjectProperty::Copied, 4, 0},
    {"size", ObjectProperty::Copied, 5, 0},     {"from", ObjectProperty::Copied, 6, 0},
    {"to", ObjectProperty::Copied, 7, 0},       {"flipX", ObjectProperty::Copied, 12, 0},
    {"flipY", ObjectProperty::Copied, 13, 0},   {"level", ObjectProperty::Copied, 14, 0},
    {"set", ObjectProperty::Copied, 15, 0},     {"member", ObjectProperty::Copied, 16, 0},
    {"switch", ObjectProperty::Copied, 17, 0},  {"triggers", ObjectProperty::Copied, 10, 0},
    {"code", ObjectProperty::Copied, 11, 0},    {"props", ObjectProperty::Copied, 19, 0},
    {"trigger", ObjectProperty::Trigger, 0, 0}, {"trap", ObjectProperty::Kind, 1, 0},
    {"pick", ObjectProperty::Kind, 0, 1},       {"pickfunc", ObjectProperty::Kind, 6, 2},
    {"enemy", ObjectProperty::Kind, 2, 3},      {"character", ObjectProperty::Kind, 3, 4},
    {"obstacle", ObjectProperty::Kind, 4, 5},   {"decor", ObjectProperty::Kind, 5, 6},
};

// The table by name, so that each property of an object is looked up once.
const std::vector<const ObjectProperty*>& ObjectPropertiesByName() {
    // Sorted once, on the first call. The pointers stay valid because the table they point into is
    // a constant with static lifetime.
    static const std::vector<const ObjectProperty*> sorted = [] {
        std::vector<const ObjectProperty*> list;
        for (const ObjectProperty& p : kObjectProperties) list.push_back(&p);
        std::sort(list.begin(), list.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
        return list;
    }();
    return sorted;
}

const ObjectProperty* FindObjectProperty(std::string_view name) {
    const auto& sorted = ObjectPropertiesByName();
    // The search gives the first entry not less than the name, which for an unknown name is a
    // neighbour or the end; the equality test below turns both into null.
    auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                               [](const ObjectProperty* p, std::string_view n) { return p->name < n; });
    return it != sorted.end() && (*it)->name == name ? *it : nullptr;
}

constexpr int kEdgeDecorationSwitch = 4;  // graphics switch: decorations on the ground's edge
constexpr int kDecorationLayerZ = 1;      // batch depth of edge decorations on the tile layer
constexpr float kSwayDegrees = 10.f;

// The property names each built group reads; any other is a typing slip in the map.
const std::set<std::string> kTriggerProperties = [] {
    // Taken from the table, so that a property added there is not reported as unknown.
    std::set<std::string> names;
    for (const ObjectProperty& p : kObjectProperties) names.emplace(p.name);
    return names;
}();
const std::set<std::string> kTerrainProperties = {"name", "flipX"};
const std::set<std::string> kBlackProperties = {"extrude"};

// "%g" of the value. Most values are whole numbers of fewer than seven digits (cells, tile
// corners), which "%g" writes as the plain integer: those skip the general float formatting.
char* WriteShortFloat(char* at, char* end, float value) {
    // One million is excluded because "%g" writes it as "1e+06", while 999999 stays "999999".
    // Negative zero is excluded because "%g" keeps its sign and the integer would lose it. NaN and
    // infinity fail the first comparison, so the cast below only sees values that fit an int32_t.
    if (std::fabs(value) < 1e6f && value == std::trunc(value) && !(value == 0.f && std::signbit(value)))
        return std::to_chars(at, end, static_cast<int32_t>(value)).ptr;
    return std::to_chars(at, end, value, std::chars_format::general, 6).ptr;
}

// A cheap first test: callers build the text naming the object's place only when this finds
// something to report.
bool HasUnknownProperty(const TileMapObject& item, const std::set<std::string>& known) {
    for (const auto& entry : item.properties)
        if (known.count(entry.first) == 0) return true;
    return false;
}


}  // namespace

// The decorations carry a reference of their own besides any parent's, so removing the children
// alone would not free them.
TileMap::~TileMap() { ReleaseDecorations(); }

// The map returned is autoreleased, so whoever keeps it must retain it. When init fails it has not
// yet entered the autorelease pool, which is why it can be deleted directly.
TileMap* TileMap::CreateUncached(const std::string& name) {
    auto* map = new TileMap(name);
    if (!map->init()) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

// Works like CreateUncached, with the same ownership, but takes a model already in memory; the
// caller's model is moved from.
TileMap* TileMap::CreateFromModel(const std::string& name, TmxMap&& model, std::vector<std::string> problems) {
    auto* map = new TileMap(name, std::move(model), std::move(problems));
    if (!map->init()) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

TileMap* TileMap::Create(const std::string& name, const engine::CCPoint& origin) {
    TileMap* map = FindCached(name);
    // A map can have only one parent, so a cached one still in the scene cannot be used a second
    // time. Its model is then copied into a new map, which is not added to the cache here.
    if (map == nullptr || map->getParent() != nullptr) map = CreateFresh(name, map);
    if (map == nullptr) return nullptr;
    // The origin has to be set before Build, which derives the segment's bottom-left corner and
    // the row keys of the edge tiles from it.
    map->SetOrigin(origin);
    map->Build();
    return map;
}

// Looks for a model in the cached map first, then among the models already read, and reads the
// file only when both fail. The map returned is a copy in every case, so the stored model is left
// as it was.
TileMap* TileMap::CreateFresh(const std::string& name, TileMap* cached) {
    // A segment twice in the chain, or one streamed again and again (the connection piece, every
    // other segment) is read from its file once: a copy of the model is what a new read would give.
    TileMap* model = cached;
    if (model == nullptr) {
        auto it = s_readModels.find(name);
        if (it != s_readModels.end()) model = it->second;
    }
    if (model != nullptr) {
        model->ReportReadProblems();
    } else {
        model = ReadModel(name);
        if (model == nullptr) return nullptr;
    }
    return CreateFromModel(name, model->CopyModel());
}

// Both callers make sure that the name is not stored yet. Storing over an entry would lose the
// reference held on the old map. A failed read stores nothing, so the next request tries the file
// again.
TileMap* TileMap::ReadModel(const std::string& name) {
    TileMap* model = CreateUncached(name);
    if (model == nullptr) return nullptr;
    AskForClearingAtEnd();
    model->retain();
    s_readModels[name] = model;
    return model;
}

void TileMap::ReadModelAhead(const std::string& name) {
    if (FindCached(name) != nullptr || s_readModels.count(name) != 0) return;
    ReadModel(name);
}

void TileMap::AskForClearingAtEnd() {
    // The cached segments go when the director ends, with the other caches; the map itself would
    // only forget them at exit.
    engine::CCDirector::addEndHook("segment maps", [] { TileMap::ClearCache(); });
}

void TileMap::ClearReadModels() {
    std::map<std::string, TileMap*> models;
    // The static map is emptied before the first release, so code run by a map's destruction finds
    // no entry that points to a map already gone.
    models.swap(s_readModels);
    for (auto& entry : models) entry.second->release();
}

void TileMap::AddToCache(const std::string& name, TileMap* map) {
    AskForClearingAtEnd();
    // The new map is retained before the old entry is released. If the same map is added again and
    // the cache holds its only reference, the count goes from 1 to 2 and back to 1; the other way
    // round it would be destroyed in between. A null map just removes the entry.
    if (map != nullptr) map->retain();
    auto it = s_cache.find(name);
    if (it != s_cache.end()) {
        it->second->release();
        s_cache.erase(it);
    }
    if (map != nullptr) s_cache[name] = map;
}

void TileMap::ClearCache() {
    std::map<std::string, TileMap*> cached;
    cached.swap(s_cache);
    for (auto& entry : cached) entry.second->release();
    ClearReadModels();
    TileLayer::DropSpareTiles();
}

// Unlike ClearCache, this keeps the cached maps with their models and drops only their children;
// the next Build makes a new tile layer.
void TileMap::ReleaseCached() {
    for (auto& entry : s_cache) entry.second->Clear();
    ClearReadModels();
    // The tiles kept for the next segments hold this level's sheets.
    TileLayer::DropSpareTiles();
}

TileMap* TileMap::FindCached(const std::string& name) {
    auto it = s_cache.find(name);
    return it != s_cache.end() ? it->second : nullptr;
}

void TileMap::ResetGenerators() {
    s_collisionGenerator = nullptr;
    s_objectGenerator = nullptr;
    GroundTiles::ResetGenerators();  // a new level starts every edge line afresh
}

// With no object generator there is nothing to object, so any segment may go.
bool TileMap::CanReleaseSegment(TileMap* segment) {
    return s_objectGenerator == nullptr || s_objectGenerator->CanReleaseSegment(segment);
}

std::string TileMap::PointText(float x, float y) {
    // What a stream in the classic locale writes ("%g", six digits), without making a stream: every
    // object of every segment built gets one or more of these.
    char text[64];
    // PointText(1.5, -32) gives "{1.5,-32}". The end positions passed to the two calls leave room
    // for the comma and the closing brace whatever the first number's length.
    char* end = text;
    *end++ = '{';
    end = WriteShortFloat(end, text + 30, x);  // "%g" of a float takes at most 13 characters
    *end++ = ',';
    end = WriteShortFloat(end, text + 60, y);
    *end++ = '}';
    return std::string(text, end);
}

void TileMap::Build() {
    TileSize = engine::CCSize(m_tileWidth, m_tileHeight);
    TileSizeInMetres = ScreenUtils::ScreenToPhysicsVector(TileSize);
    m_edgeRequests.clear();

    // After Release the layer is still there, emptied, and is filled again. After Clear, or on the
    // first build, the pointer is null and a new layer is made.
    if (m_tileLayer != nullptr) {
        m_tileLayer->Clear();
    } else {
        m_tileLayer = TileLayer::create("tile_base.png", m_width, m_height, m_tileWidth, m_tileHeight);
        if (m_tileLayer != nullptr) addChild(m_tileLayer);
    }

    const float mapHeight = static_cast<float>(m_height);
    setContentSize(engine::CCSize(static_cast<float>(m_width) * m_tileWidth, mapHeight * m_tileHeight));

    // "firstTile"/"lastTile" name the rows (counted from the top) whose tops are the ground surface.
    const std::string firstTile = GetProperty("firstTile");
    // With 20 rows of height 32, a "firstTile" of 15 gives (20 - 15) * 32 = 160: the left-end
    // ground lies 160 above the map's bottom. Without the property the height keeps its earlier
    // value.
    if (!firstTile.empty()) m_firstEdgeHeight = (mapHeight - EdgeRow("firstTile", firstTile)) * m_tileHeight;
    const std::string lastTile = GetProperty("lastTile");
    if (!lastTile.empty()) m_lastEdgeHeight = (mapHeight - EdgeRow("lastTile", lastTile)) * m_tileHeight;

    for (const auto& [name, group] : GetObjectGroups())
        if (name != "black" && name != "phx" && name != "terrain" && name != "triggers")
            ReportObject("the object group \"" + name + "\"", "no such group, its objects are ignored");

    // The segment's bottom-left corner, so that its left-end ground meets the origin asked for.
    const engine::CCPoint bottomLeft(m_origin.x, m_origin.y - m_firstEdgeHeight);
    // The order matters. Black areas fill their cells first, because a terrain column ends at the
    // first filled cell. Edge tiles come last, because they go only into cells that are still
    // empty after both.
    BuildBlackAreas();
    BuildOutlines(ScreenUtils::ScreenToPhysics(bottomLeft));
    BuildTerrain();
    BuildObjects(bottomLeft);
    PlaceEdgeTiles();
}

float TileMap::EdgeRow(const char* property, const std::string& text) {
    // A text that cannot be read is reported and the build goes on.
    float row = 0.f;
    if (!StringUtils::FromString(row, text))
        ReportObject("the map property \"" + std::string(property) + "\"",
                     "\"" + text + "\" is not a row number, row 0 is taken");
    return row;
}

void TileMap::BuildOutlines(const engine::CCPoint& originMetres) {
    const TileMapObjectGroup* group = GetObjectGroup("phx");
    if (s_collisionGenerator == nullptr || group == nullptr) return;
    for (const auto& object : group->objects) {
        std::vector<engine::CCPoint> corners;
        if (object->points.empty()) {
            // A rectangle's corners run counter-clockwise from the bottom left, so only drawn
            // polygons need the closing-point and winding steps further down.
            corners = {{object->x, object->y},
                       {object->x + object->width, object->y},
                       {object->x + object->width, object->y + object->height},
                       {object->x, object->y + object->height}};
        } else {
            // Polygon points are offsets from the object's position with y counted downwards,
            // hence the minus sign.
            for (const engine::CCPoint& p : object->points) corners.emplace_back(object->x + p.x, object->y - p.y);
        }
        std::vector<b2Vec2> points;
        for (const engine::CCPoint& corner : corners) {
            const engine::CCPoint m = ScreenUtils::ScreenToPhysics(corner);
            points.emplace_back(m.x, m.y);
        }
        if (!object->points.empty() && points.size() >= 3) {
            // A polygon closed by repeating its first corner would count one corner too many: four
            // points with the last equal to the first are a triangle. Both ends went through the
            // same conversion, so equal corners compare exactly equal.
            if (points.back().x == points.front().x && points.back().y == points.front().y) points.pop_back();
            if (points.size() >= 3) {
                const b2Vec2 &p0 = points[0], &p1 = points[1], &p2 = points[2];
                // The cross product of the first two edges is negative when they turn clockwise.
                // For (0,0), (0,1), (1,1) it is 0 * 0 - 1 * 1 = -1, so the list is reversed to run
                // counter-clockwise like the rectangles.
                if ((p1.x - p0.x) * (p2.y - p1.y) - (p1.y - p0.y) * (p2.x - p1.x) < 0.f)
                    std::reverse(points.begin(), points.end());
            }
        }
        // Each outline becomes one polygon shape: anything else would be refused or hulled by the
        // physics layer, giving ground where the map has none.
        if (!Phx::IsConvexOutline(points.data(), static_cast<int>(points.size()))) {
            ReportObject("the ground outline at " + PointText(object->x, object->y),
                         "it has " + StringUtils::IntToString(static_cast<int>(points.size())) +
                             " corners, a ground outline is a convex polygon of 3 to 8 corners; it is left out");
            continue;
        }
        // The outline is moved to the segment's place only after the check, since moving it does
        // not change its shape.
        for (b2Vec2& p : points) {
            p.x += originMetres.x;
            p.y += originMetres.y;
        }
        // The map itself is passed as the owner; Release names the same owner to have the outlines
        // removed.
        s_collisionGenerator->AddCollision(false, points, this);
    }
}

// Compares the whole text of each object's "enemy" property, so a placeholder listing the same
// tags in another order or with extra ones does not match.
bool TileMap::HasEnemyPlaceholder(const std::string& tags) const {
    const TileMapObjectGroup* group = GetObjectGroup("triggers");
    if (group == nullptr) return false;
    std::string value;
    for (const auto& object : group->objects)
        if (object->TryGetProperty("enemy", value) && value == tags) return true;
    return false;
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
        const std::string* trigger = nullptr;
        const std::string* kindValues[kKindCount] = {};
        bool unknown = false;
        // Sorts the properties by role in one pass. The pointers kept for the trigger and the
        // kinds point into the object's own property map, which is not changed during the build.
        for (const auto& [name, text] : object->properties) {
            const ObjectProperty* known = FindObjectProperty(name);
            if (known == nullptr) {
                unknown = true;
            } else if (known->role == ObjectProperty::Copied) {
                props.emplace(known->id, text);
            } else if (known->role == ObjectProperty::Trigger) {
                trigger = &text;
            } else {
                kindValues[known->order] = &text;
            }
        }
        // An unknown property is only reported; the object is still handed over with the rest.
        if (unknown)
            ReportUnknownProperties("the object at " + PointText(object->x, object->y), *object, kTriggerProperties);
        if (trigger != nullptr) {
            engine::CCPoint p;
            try {
                // A malformed point is thrown as a C string, the only type caught here. The object
                // is then left out altogether, whatever its kinds.
                p = StringUtils::ParsePoint(*trigger);
            } catch (const char* message) {
                ReportObject("the object at " + PointText(object->x, object->y),
                             "its \"trigger\" \"" + *trigger + "\" is not a point (" + message + "); it is left out");
                continue;
            }
            const float tx = s * p.x;
            // The trigger's y is counted downwards from the map's top in unscaled units, so it is
            // scaled and subtracted. With a map top of 640, a scale of 1, a y of 100 and tiles 32
            // high it becomes 640 - 100 - 32 = 508. Entry 8 is relative to the map, entry 9 adds
            // the segment's corner.
            const float ty = mapTop - s * p.y - TileSize.height;
            props[8] = PointText(tx, ty);
            props[9] = PointText(tx + bottomLeft.x, ty + bottomLeft.y);
        }
        // Rounded to whole cells, so a width of 95 with tiles 32 wide (2.97) counts as 3 columns.
        // A tile size of zero gives 0 instead of a division by zero.
        const float cols = m_tileWidth > 0.f ? std::round(object->width / m_tileWidth) : 0.f;
        const float rows = m_tileHeight > 0.f ? std::round(object->height / m_tileHeight) : 0.f;
        props[18] = PointText(cols, rows);
        // An object of several kinds is handed once for each; the last takes the properties.
        const ObjectProperty* last = nullptr;
        // The last kind has to be known before the first hand-over: only there may the properties
        // be moved, as each earlier call still needs them for the next one.
        for (const ObjectProperty& p : kObjectProperties)
            if (p.role == ObjectProperty::Kind && kindValues[p.order] != nullptr) last = &p;
        for (const ObjectProperty& p : kObjectProperties) {
            if (p.role != ObjectProperty::Kind || kindValues[p.order] == nullptr) continue;
            props.emplace(0, *kindValues[p.order]);  // the first kind's value stays
            if (&p == last) {
                s_objectGenerator->AddGroundObject(p.id, world, local, this, std::move(props));
                break;
            }
            s_objectGenerator->AddGroundObject(p.id, world, local, this, props);
        }
        if (last == nullptr)
            ReportObject("the object at " + PointText(object->x, object->y),
                         "it has none of the kinds trap, pick, pickfunc, enemy, character, obstacle, decor; it is left out");
    }
    // Called once, after all objects of the segment are handed over, and also when the group
    // turned out to be empty.
    s_objectGenerator->SpawnGroundObjects();
}

// Removing the children takes the tile layer off the map, so the pointer is nulled at once and the
// next Build does not touch the old layer.
int TileMap::Clear() {
    removeAllChildrenWithCleanup(true);
    m_tileLayer = nullptr;
    return 0;
}

// Undoes a build but keeps the map usable: the tile layer stays as an emptied child for the next
// Build. The generators are tested because ResetGenerators may have run since the segment was
// built.
void TileMap::Release() {
    if (s_collisionGenerator != nullptr) s_collisionGenerator->RemoveCollisions(this);
    if (s_objectGenerator != nullptr) s_objectGenerator->ReleaseSegment(this);
    ReleaseDecorations();
    m_edgeRequests.clear();
    if (m_tileLayer != nullptr) m_tileLayer->Clear();
}

// Gives back the one reference AddEdgeDecoration took for each entry. Emptying the list keeps a
// second call, such as the destructor's after Release, from releasing them again.
void TileMap::ReleaseDecorations() {
    for (GameObject* decoration : m_decorations) decoration->release();
    m_decorations.clear();
}

void TileMap::BuildBlackAreas() {
    const TileMapObjectGroup* group = GetObjectGroup("black");
    if (group == nullptr || m_tileLayer == nullptr) return;
    const float g = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    for (const auto& object : group->objects) {
        int col, row, cols, rows;
        Cells(*object, col, row, cols, rows);
        // An extruded area reaches 20 tile heights below the map's bottom.
        const bool extruded = object->GetProperty("extrude") != "none";
        if (HasUnknownProperty(*object, kBlackProperties))
            ReportUnknownProperties("the black area at " + PointText(object->x, object->y), *object, kBlackProperties);
        const float drop = extruded ? object->y + 20.f * m_tileHeight : 0.f;
        // One stretched sprite covers the whole area instead of one sprite per cell;
        // CoverEmptyCells then ties the cells to it.
        engine::CCSprite* sprite = m_tileLayer->CreateTile("tile_base.png", col, row);
        if (sprite == nullptr) continue;
        const engine::CCSize size = sprite->getContentSize();
        if (size.width > 0.f && size.height > 0.f) {
            // The sprite is widened by g on both sides, which is why its x is also moved left by
            // g. For the height, take y 96, height 64 and tiles 32 high: the drop is 96 + 640 =
            // 736, the sprite starts at -640 and is 800 high, so its top still lies at 160, where
            // the area ends.
            sprite->setScaleX((object->width + 2.f * g) / size.width);
            sprite->setScaleY((drop + object->height) / size.height);
        }
        sprite->setAnchorPoint(engine::CCPoint(0, 0));
        sprite->setPosition(object->x - g, object->y - drop);
        sprite->setColor(engine::ccColor3B{0, 0, 0});
        // Only cells inside the grid: an area drawn past the map's edge covers no more than that.
        m_tileLayer->CoverEmptyCells(sprite, col, row, cols, rows);
    }

    // Every cell of every area asks for edge tiles; only the cells with an empty neighbour above (or,
    // for an area that is not extruded, below) get one. Cells that cannot reach the grid are left
    // out: a cell more than one row off the grid or outside its columns has no neighbour in it.
    const int layerCols = m_tileLayer->GetCols();
    const int layerRows = m_tileLayer->GetRows();
    for (const auto& object : group->objects) {
        int col, row, cols, rows;
        Cells(*object, col, row, cols, rows);
        const bool bottom = object->GetProperty("extrude") == "none";
        for (int j = 0; j < rows; ++j) {
            // The object's own row is its bottom one, so j climbs towards row 0. Rows still below
            // the grid are therefore skipped with continue, while a row above -1 ends the loop. In
            // a layer of 20 rows, rows -1 to 20 pass.
            const int cellRow = row - j;
            if (cellRow > layerRows) continue;
            if (cellRow < -1) break;
            // Starts at the first column inside the grid: an area at column -3 begins with i = 3.
            for (int i = std::max(0, -col); i < cols && col + i < layerCols; ++i)
                AddEdgeRequest(col + i, cellRow, cols, rows, bottom, nullptr);
        }
    }
}

// Each object draws one random variant of its pattern and lays the pieces downwards from its own
// cell.
void TileMap::BuildTerrain() {
    const TileMapObjectGroup* group = GetObjectGroup("terrain");
    if (group == nullptr || m_tileLayer == nullptr) return;
    for (const auto& object : group->objects) {
        int col, row, cols, rows;
        Cells(*object, col, row, cols, rows);
        const bool flipped = object->properties.count("flipX") != 0;
        // An unknown pattern would end the level from inside its step; the column is left out instead.
        const std::string name = object->GetProperty("name");
        const TilePattern* pattern = TilePatterns::Find(name);
        if (pattern == nullptr) {
            ReportObject("the terrain object \"" + name + "\" at " + PointText(object->x, object->y),
                         "no such pattern (Cannot find ending type.); it is left out");
            continue;
        }
        if (HasUnknownProperty(*object, kTerrainProperties))
            ReportUnknownProperties("the terrain object \"" + name + "\" at " + PointText(object->x, object->y),
                                    *object, kTerrainProperties);
        const auto& variants = pattern->GetVariants();
        if (variants.empty()) continue;
        // The upper bound of the random draw is exclusive, so the size itself is never an index;
        // the empty list was left out just above, before an element could be taken.
        const TileSequence& sequence =
            variants[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(variants.size())))];
        for (size_t i = 0; i < sequence.size(); ++i) {
            const int cellRow = row + static_cast<int>(i);
            // The column ends at the grid's edge or at the first filled cell, such as the top of a
            // black area, so a sequence longer than the gap is cut short.
            if (!m_tileLayer->Contains(col, cellRow) || m_tileLayer->GetTile(col, cellRow) != nullptr) break;
            const TileDesc& piece = sequence[i];
            // Three sprites for "A_30_" draw a number from 1 to 3 and give, for example,
            // "A_30_02.png".
            const std::string image =
                piece.name + StringUtils::IntToStringPadded(Random::Int(1, piece.spriteCount + 1), 2) + ".png";
            engine::CCSprite* sprite = m_tileLayer->CreateTile(image, col, cellRow);
            if (sprite != nullptr) {
                const engine::CCSize size = sprite->getContentSize();
                sprite->setFlipX(flipped);
                sprite->setScaleX(1.f);
                // Stretches the piece by one unit of height. For an image 32 high the factor is
                // 33/32, and the first piece's y below changes by 0.25 - 16.5 = -16.25. The small
                // sideways shift changes its sign with the flip.
                if (size.height > 0.f) sprite->setScaleY((size.height + 1.f) / size.height);
                const float dx = (i == 0 ? 0.8f : 0.5f) * (flipped ? 1.f : -1.f);
                const float dy = i == 0 ? 0.25f : 0.6f;
                const engine::CCPoint at = sprite->getPosition();
                sprite->setPosition(at.x + size.width / 2.f + dx, at.y + dy - (size.height + 1.f) / 2.f);
                // The surface tile goes on the object's own cell, whichever piece asks for it.
                if (piece.ground) AddEdgeRequest(col, row, 1, 1, false, sprite);
            }
            if (cellRow + 1 >= m_tileLayer->GetRows()) break;
        }
    }
}

void TileMap::AddEdgeRequest(int col, int row, int cols, int rows, bool bottom, engine::CCSprite* owner) {
    EdgeRequest request;
    request.col = col;
    request.row = row;
    // GroundTiles keeps one running choice per key, so requests with equal keys continue the same
    // run of tiles, also from one segment to the next. The origin counts in whole tiles with the
    // fraction cut off: row 5 with an origin y of 330 and tiles 32 high gives 5 + 10 = 15.
    request.rowKey = row + static_cast<int>(m_tileHeight > 0.f ? m_origin.y / m_tileHeight : 0.f);
    request.cols = cols;
    request.rows = rows;
    request.bottom = bottom;
    request.owner = owner;
    m_edgeRequests.push_back(request);
}

std::string TileMap::ChooseEdgeTile(int rowKey, int side) { return GroundTiles::ChooseGroundTile(rowKey, side != 0); }

void TileMap::PlaceEdgeTiles() {
    if (m_tileLayer == nullptr) return;
    // Each choice advances the state of its line, so the requests are served from left to right to
    // make the runs of a group follow each other along the ground. The stable sort keeps requests
    // in one column in the order they were made, black areas before terrain.
    std::stable_sort(m_edgeRequests.begin(), m_edgeRequests.end(),
                     [](const EdgeRequest& a, const EdgeRequest& b) { return a.col < b.col; });
    for (const EdgeRequest& request : m_edgeRequests) {
        const int col = request.col;
        const int row = request.row;
        // The cell is tested before a name is chosen, because choosing already counts as a tile of
        // the line. An empty name means that the installed groups have none for this layer, and
        // the cell stays empty.
        if (row >= 1 && m_tileLayer->GetTile(col, row - 1) == nullptr) {
            const std::string name = ChooseEdgeTile(request.rowKey - 1, 0);
            engine::CCSprite* tile = name.empty() ? nullptr : m_tileLayer->CreateTile(name, col, row - 1);
            if (tile != nullptr) {
                // It fills the cell above but stands on the surface: its bottom-left on the cell's top.
                m_tileLayer->PlaceAtCell(tile, col, row);
                tile->setAnchorPoint(engine::CCPoint(0.f, 0.f));
                tile->setScaleX(1.1f);
                engine::CCPoint at = tile->getPosition();
                at.y -= 0.25f;
                // A tile above a terrain column is shifted by 2.5 to the side that column leans
                // to, which depends on its flip.
                if (request.owner != nullptr) at.x += request.owner->isFlipX() ? 2.5f : -2.5f;
                tile->setPosition(at);
                // Only tiles above black areas, which have no owner sprite, may carry a
                // decoration. The key is the one the tile was chosen with, so the decoration comes
                // from that line's group.
                if (request.owner == nullptr) AddEdgeDecoration(request.rowKey - 1, tile);
            }
        }
        // Only areas that are not extruded ask for this. The underside uses the key of the row
        // below and its own set of lines, so it does not disturb the surface's runs.
        if (request.bottom && row + 1 < m_tileLayer->GetRows() && m_tileLayer->GetTile(col, row + 1) == nullptr) {
            const std::string name = ChooseEdgeTile(request.rowKey + 1, 1);
            engine::CCSprite* tile = name.empty() ? nullptr : m_tileLayer->CreateTile(name, col, row + 1);
            if (tile != nullptr) {
                m_tileLayer->PlaceAtCell(tile, col, row + 1);
                tile->setAnchorPoint(engine::CCPoint(0.f, 1.f));  // hangs below the area
            }
        }
    }
}

// Passes through several tests and gives up quietly at the first that fails. The position of the
// last decoration is updated only when one was really made, so a failed attempt does not push the
// next one away.
void TileMap::AddEdgeDecoration(int rowKey, engine::CCSprite* tile) {
    const auto& switches = GraphicsSwitches::Instance();
    auto graphics = switches.find(kEdgeDecorationSwitch);
    // A switch missing from the table counts as on.
    if (graphics != switches.end() && !graphics->second) return;
    // The draw gives 0 to 100, and 0 to 50 go on: 51 cases of 101, about half.
    if (Random::Int(0, 101) > 50) return;
    const float x = tile->getPositionX();
    // The least distance is drawn anew for each tile, from 200 to 499. With the last decoration at
    // 1000 and this tile at 1250, a draw of 300 refuses it and a draw of 220 lets it through.
    if (!(std::fabs(m_lastDecorationX - x) > static_cast<float>(Random::Int(200, 500)))) return;
    if (s_objectGenerator == nullptr) return;
    // If the tile just placed was an edge tile that handed over, this is already the group that
    // follows it.
    const TileGroup* group = GroundTiles::CurrentGroup(rowKey, false);
    if (group == nullptr || group->GetDecorations().empty()) return;
    const auto& decorations = group->GetDecorations();
    const TileDecoration& entry =
        decorations[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(decorations.size())))];

    SpriteGameObject* object = s_objectGenerator->CreateSprite(entry.name, kDecorationLayerZ, 0, this);
    if (object == nullptr) return;
    engine::CCPoint at = tile->getPosition();
    if (engine::CCSprite* sprite = object->GetSprite()) {
        sprite->setRotation(Random::Float(static_cast<float>(entry.minRotation), static_cast<float>(entry.maxRotation)));
        sprite->setScale(Random::Float(entry.minScale, entry.maxScale));
        sprite->setAnchorPoint(engine::CCPoint(0.5f, entry.centred ? 0.5f : 0.f));
        // The two offsets may be given in either order; the range is sorted before the draw.
        sprite->setPositionY(Random::Float(std::min(entry.offsetA, entry.offsetB), std::max(entry.offsetA, entry.offsetB)));
        if (entry.tinted) sprite->setColor(entry.tint);
        const float width = sprite->getContentSize().width;
        if (at.x < width) at.x += width;  // keeps it off the segment's left edge
        const engine::CCPoint own = sprite->getPosition();
        object->setPosition(engine::CCPoint(own.x + at.x, own.y + at.y));
        if (entry.randomFlip) object->SetFlipped(Random::Int(0, 101) < 51);
        if (entry.sway) {
            const float first = Random::Float(1.5f, 3.f);
            const float second = Random::Float(1.5f, 3.f);
            // The skews are relative, +10 degrees and then -10, so each round ends where it began
            // and the endless repeat does not drift. The two separately drawn durations keep
            // neighbouring decorations from swaying in step.
            sprite->runAction(engine::CCRepeatForever::create(engine::CCSequence::createWithTwoActions(
                engine::CCEaseSineIn::create(engine::CCSkewBy::create(first, kSwayDegrees, 0.f)),
                engine::CCEaseSineIn::create(engine::CCSkewBy::create(second, -kSwayDegrees, 0.f)))));
        }
    } else {
        object->setPosition(at);
    }
    // Stores the tile's own x, not the position after the shift off the left edge, so distances
    // are measured between tiles.
    m_lastDecorationX = x;
    // This reference keeps the pointer in the list valid even if the parent drops the object
    // first; ReleaseDecorations gives it back.
    object->retain();
    m_decorations.push_back(object);
}

void TileMap::ReportObject(const std::string& object, const std::string& reason) {
    // A cached map is built again for every visit of its segment: each fault is told once.
    const std::string text = object + ": " + reason;
    if (!m_reportedFaults.insert(text).second) return;
    // The exception is only built and passed on, not thrown, so the build continues after the
    // report.
    ReportErrorToPlatform(std::runtime_error(text), "Loading tile map: tilesets/" + GetName() + ".tmx",
                          "TileMap::Build", __LINE__);
}

void TileMap::ReportUnknownProperties(const std::string& object, const TileMapObject& item,
                                      const std::set<std::string>& known) {
    // Makes one report for each unknown name, so several slips in one object are all told.
    for (const auto& [name, value] : item.properties)
        if (known.count(name) == 0) ReportObject(object, "unknown property \"" + name + "\" is ignored");
}

// Turns an object's rectangle into grid cells, with row as its bottom row. In a map 20 rows high
// with tiles of 32, y 64 and height 64 give row 20 - 2 - 1 = 17 and 2 rows, so the area fills rows
// 17 and 16. The results may lie outside the grid; callers have to limit them.
void TileMap::Cells(const TileMapObject& object, int& col, int& row, int& cols, int& rows) const {
    // A tile size of zero counts as 1, which avoids the division by zero.
    const float tw = m_tileWidth > 0.f ? m_tileWidth : 1.f;
    const float th = m_tileHeight > 0.f ? m_tileHeight : 1.f;
    col = static_cast<int>(std::round(object.x / tw));
    row = static_cast<int>(std::round(static_cast<float>(m_height) - object.y / th - 1.f));
    cols = static_cast<int>(std::round(object.width / tw));
    rows = static_cast<int>(std::round(object.height / th));
}

}  // namespace game
