/*
 * Reads an object's properties into an ObstacleContext, has the factory make the obstacle from it,
 * and hands the result to the level's registry. Reset comes before the first Place of a level,
 * since it tells the factory which kinds the zone allows. Both ways of choosing a kind end in the
 * same steps: flip, position, register. When the factory makes nothing, the object is skipped.
 */
#include "Game/Level/Scene/LevelObjectPlacer.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Game/Foundation/ObstacleContext.h"
#include "Game/Foundation/ObstacleFactory.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Level/Streaming/GroundObjectSpawner.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Scene/LevelContent.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/LevelFramework/TileLayer.h"
#include "Game/Obstacles/Obstacle.h"
#include "Game/Obstacles/StaticObstacle.h"
#include "Game/Foundation/ErrorReport.h"

namespace game {
namespace {

const char* const kPlaceholder = "obstacleplaceholder";

// The names the game's obstacle kinds register under. A map may name one whose kind this level
// does not allow (or that is not part of the build); any other name is a mistake in the map.
const std::set<std::string>& KindNames() {
    static const std::set<std::string> names = {
        "static",     "boulder",     "smallboulder",   "statue",       "barrel",      "dragonhead",
        "brokenhouse", "house",      "bench",          "cage",         "gallows",     "carriage",
        "stonehenge", "flowerpot",   "brokentree",     "skeletalbridge", "bridge",    "woodenbridge",
        "steelbridge", "endtotem",   "simplehouse",    "stonebridge",  "cavecarriage", "swampwoodenbridge"};
    return names;
}

// Called when no obstacle came of the names. A name passes if the factory has ids for it or if it
// is one of KindNames, since such a kind may just be off in this level. The first name that fails
// both tests is reported and the search stops, so an object gives at most one report: of
// "barrel;barell" only "barell" is reported.
void ReportUnknownNames(const std::string& names, const GroundObject& object) {
    const ObstacleFactory* factory = ObstacleFactory::Instance();
    for (const std::string& name : StringUtils::Split(names, ";")) {
        if (!factory->IdsForName(name).empty() || KindNames().count(name) != 0) continue;
        ReportErrorToPlatform(std::runtime_error("no obstacle kind is called \"" + name + "\""),
                              "Placing level object: " + GroundObjectSpawner::Describe(object),
                              "LevelObjectPlacer::Place", __LINE__);
        return;
    }
}

}  // namespace

void LevelObjectPlacer::Reset() {
    // Without a level the zone counts as 0, here as in Place.
    ObstacleFactory::Instance()->RefreshEnabled(m_level != nullptr ? static_cast<int>(m_level->GetZone()) : 0);
}

void LevelObjectPlacer::Place(const std::shared_ptr<GroundObject>& object) {
    const std::string name = object->GetProperty(GroundObject::kValue, "");
    const bool fixed = object->GetProperty(GroundObject::kSize, "") == "fixed";
    // Triggers are on unless the property says "none"; an object without the property has them.
    const bool triggers = object->GetProperty(GroundObject::kTriggers, "") != "none";
    // Having the property is enough to flip the obstacle; its value is not read.
    const bool flipped = object->HasProperty(GroundObject::kFlipX);
    const std::string props = object->GetProperty(GroundObject::kProps, "");
    // Parsed for named obstacles as well as placeholders, and before anything is made, so a size
    // that throws leaves no half-placed obstacle behind.
    const engine::CCSize tiles = StringUtils::ParseSize(object->GetProperty(GroundObject::kTileSize, ""));
    const int zone = m_level != nullptr ? static_cast<int>(m_level->GetZone()) : 0;
    TileMap* segment = object->segment;
    TileLayer* layer = segment != nullptr ? segment->GetTileLayer() : nullptr;

    ObstacleFactory* factory = ObstacleFactory::Instance();
    Obstacle* obstacle = nullptr;
    if (name != kPlaceholder) {
        auto context = std::make_unique<ObstacleContext>(tiles, zone, fixed, triggers, props, layer,
                                                         object->segmentPosition, false);
        // Segment, world and origin are not constructor arguments; they have to be set before the
        // factory call, which works from the context.
        context->segment = segment;
        context->world = m_level != nullptr ? m_level->GetObstacleWorld() : nullptr;
        context->origin = GroundObjectSpawner::Describe(*object);
        obstacle = factory->CreateByNames(name, context);
        if (obstacle == nullptr) ReportUnknownNames(name, *object);
    } else {
        // The choice looks at the "size" flag; the obstacle itself always keeps the placeholder's size.
        const int kind = LevelContent::GetObstacleKinds(tiles, fixed, zone, StaticObstacle::GetVariantsForSize(tiles));
        // The third argument is true whatever the object says: a placeholder without "fixed"
        // passes false to GetObstacleKinds above, but its obstacle is still made as fixed.
        auto context = std::make_unique<ObstacleContext>(tiles, zone, true, triggers, props, layer,
                                                         object->segmentPosition, false);
        context->segment = segment;
        context->world = m_level != nullptr ? m_level->GetObstacleWorld() : nullptr;
        context->origin = GroundObjectSpawner::Describe(*object);
        obstacle = factory->CreateById(kind, context);
    }
    if (obstacle == nullptr) return;
    obstacle->SetFlipped(flipped);
    // The obstacle stands at the object's position; segmentPosition only went into the context.
    obstacle->setPosition(object->position);
    // Filed under the segment, so the obstacle goes when ReleaseSegment is called for it. The
    // registry takes its own references and adds the obstacle to its layer only if it has no
    // parent yet.
    if (m_level != nullptr) m_level->GetObjectRegistry().AddObject(segment, obstacle, 0);
}

}  // namespace game
