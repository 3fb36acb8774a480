/*
 * Chooses a pickable for each level object, takes it from the factory and gives it to the host at
 * its world position. Plain picks choose a name first, while pattern rows go straight to crystals;
 * both paths end in Put. The context carries the segment's layer and the point inside it, and the
 * world position is set separately. Reset must run before the level places anything if the pools
 * are to be stocked, and it makes this loader the one whose destruction clears them.
 */
#include "Game/Pickables/PickableLoader.h"

#include <stdexcept>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Foundation/Random.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Pickables/Crystal.h"
#include "Game/Pickables/Pickable.h"
#include "Game/Pickables/PickableFactory.h"
#include "Game/Pickables/PickablePattern.h"
#include "Game/Progress/RunStatistics.h"

namespace game {
namespace {

const std::string kCrystal = "crystal";
const std::string kUltra = "ultra";

// The name a pick value asks of the factory.
const std::string& NameOf(const std::string& value, int r) {
    // With r from 0 to 99, "2" gives a power-up for 75 to 99 (25 in 100), "3" for 50 to 99 and "4"
    // for 25 to 99.
    if (value == "1") return kCrystal;
    if (value == "2") return r > 74 ? kUltra : kCrystal;
    if (value == "3") return r > 49 ? kUltra : kCrystal;
    if (value == "4") return r > 24 ? kUltra : kCrystal;
    // Returned by reference, so the result lives only as long as the caller's string.
    return value;
}

// The loader whose Reset filled the pools: a level destroyed after the next one loaded leaves the
// new level's pools alone.
const PickableLoader* g_poolOwner = nullptr;

}  // namespace

PickableLoader::~PickableLoader() {
    // A loader that never ran Reset leaves the pools alone too.
    if (g_poolOwner != this) return;
    PickableFactory::Instance()->ClearPools();
    g_poolOwner = nullptr;
}

void PickableLoader::CreatePickable(const std::shared_ptr<GroundObject>& object) {
    auto value = object->properties.find(GroundObject::kValue);
    const std::string& text = value != object->properties.end() ? value->second : kCrystal;
    // Drawn before the value is looked at, so every pick spends this draw, even a "5" that is then
    // dropped.
    const int r = Random::Int(0, 100);
    const std::string* name = &kUltra;
    if (text == "5") {
        const float d = RunStatistics::ToDistanceUnits(object->position.x);
        // The gap must exceed 50: after one at 60, an object at 110 is dropped and one at 111 is
        // placed. A dropped one does not move the mark, and as the mark starts at 0, the first
        // must lie beyond 50.
        if (d - m_lastUltraDistance <= kUltraSpacing) return;
        m_lastUltraDistance = d;
    } else {
        name = &NameOf(text, r);
    }
    // Compared by content, so an object whose value is literally "crystal" takes this path as
    // well.
    if (*name == kCrystal) {
        PlaceCrystal(object->GetPropertyText(GroundObject::kSegmentName) == "start", object->position,
                     object->segmentPosition, object->segment);
        return;
    }
    Place(*name, object->position, object->segmentPosition, object->segment);
}

void PickableLoader::CreatePattern(const std::shared_ptr<GroundObject>& object) {
    const float tileHeight = m_host != nullptr ? m_host->GetTileSize().height : 0.0f;
    // Each crystal of the row is placed as a "pick" object of value "crystal" would be, without
    // making that object.
    PickablePattern::ForEachCrystal(*object, tileHeight, [&](const engine::CCPoint& offset, bool first) {
        (void)Random::Int(0, 100);  // the draw every pick makes, of no use to a crystal
        // The same offset goes to both positions, which keeps the world place and the point in the
        // segment in step.
        PlaceCrystal(first, object->position + offset, object->segmentPosition + offset, object->segment);
    });
}

void PickableLoader::PlaceCrystal(bool firstOfGroup, const engine::CCPoint& position,
                                  const engine::CCPoint& segmentPosition, TileMap* segment) {
    const int tier = Crystal::PickTier(firstOfGroup);
    PickableFactory* factory = PickableFactory::Instance();
    // The tier indexes a four-entry array, so it must be 0 to 3. The entry is filled only after a
    // successful lookup; a name that threw is looked up again next time.
    const std::vector<int>*& kinds = m_tierKinds[tier];
    if (kinds == nullptr) {
        const std::string& name = Crystal::TierName(tier);
        const std::vector<int>& found = factory->IdsInIdOrder(name);
        if (found.empty()) throw std::runtime_error("no pickable kind is called \"" + name + "\"");
        kinds = &found;
    }
    Put(factory->CreateOneOf(*kinds, ContextFor(segment, segmentPosition)), position, segment);
}

void PickableLoader::Place(const std::string& names, const engine::CCPoint& position,
                           const engine::CCPoint& segmentPosition, TileMap* segment) {
    PickableFactory* factory = PickableFactory::Instance();
    // The whole list is checked before a piece is drawn, so an unknown name throws at once and not
    // just on the runs that happen to draw it.
    if (std::string unknown; factory->FindUnknownPiece(names, unknown))
        throw std::runtime_error("no pickable kind is called \"" + unknown + "\"");
    Put(factory->Create(names, ContextFor(segment, segmentPosition)), position, segment);
}

const PickableContext& PickableLoader::ContextFor(TileMap* segment, const engine::CCPoint& segmentPosition) {
    // The one member is overwritten by each placement, so the returned reference must be used
    // before the next call.
    m_placeContext.layer = m_host != nullptr ? m_host->GetSegmentLayer(segment) : nullptr;
    m_placeContext.point = segmentPosition;
    return m_placeContext;
}

void PickableLoader::Put(Pickable* pickable, const engine::CCPoint& position, TileMap* segment) {
    // Null means the kind could not build an object; the placement is then silently left out.
    if (pickable == nullptr) return;
    pickable->setPosition(position);
    if (m_host != nullptr) m_host->AddLevelObject(segment, pickable, 0);
}

void PickableLoader::Reset() {
    PickableFactory* factory = PickableFactory::Instance();
    // Prefill adds to what a pool holds, so the old stock has to go first.
    factory->ClearPools();
    g_poolOwner = this;
    m_poolContext = std::make_unique<PickableContext>();
    m_poolContext->layer = m_host != nullptr ? m_host->GetObjectLayer() : nullptr;
    // Kinds 1 to 4 get 30 each and 5 to 9 get 2 each: 130 objects when every build succeeds.
    for (int kind = 1; kind <= 9; ++kind)
        factory->Prefill(kind, *m_poolContext, kind < 5 ? kCrystalStock : kPowerUpStock);
}

void PickableLoader::Preload() {
    auto context = std::make_unique<PickableContext>();
    // The creator is called directly below because Prefill would clear this flag and pool the
    // result.
    context->preloadOnly = true;
    BatchNodeLayer* layer = BatchNodeLayer::create();
    context->layer = layer;
    // A crystal caches its animation and then refuses a preload context: nothing is left.
    PickableFactory::Instance()->CreateById(1, context);
}

}  // namespace game
