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

// The name a pick value asks of the factory; empty when nothing is to be placed.
std::string NameOf(const std::string& value, int r) {
    if (value == "1") return "crystal";
    if (value == "2") return r > 74 ? "ultra" : "crystal";
    if (value == "3") return r > 49 ? "ultra" : "crystal";
    if (value == "4") return r > 24 ? "ultra" : "crystal";
    return value;
}

// The loader whose Reset filled the pools: a level destroyed after the next one loaded leaves the
// new level's pools alone.
const PickableLoader* g_poolOwner = nullptr;

}  // namespace

PickableLoader::~PickableLoader() {
    if (g_poolOwner != this) return;
    PickableFactory::Instance()->ClearPools();
    g_poolOwner = nullptr;
}

void PickableLoader::CreatePickable(const std::shared_ptr<GroundObject>& object) {
    std::string name = object->GetProperty(GroundObject::kValue, "crystal");
    const int r = Random::Int(0, 100);
    if (name == "5") {
        name = "ultra";
        const float d = RunStatistics::ToDistanceUnits(object->position.x);
        if (d - m_lastUltraDistance <= kUltraSpacing) return;
        m_lastUltraDistance = d;
    } else {
        name = NameOf(name, r);
    }
    if (name == "crystal")
        name = Crystal::PickCrystalTier(object->GetProperty(GroundObject::kSegmentName, "") == "start");

    PickableFactory* factory = PickableFactory::Instance();
    for (size_t i = 0, pieces = PickableFactory::CountPieces(name); i < pieces; ++i) {
        const std::string piece = PickableFactory::PieceOf(name, i);
        if (factory->IdsForName(piece).empty()) throw std::runtime_error("no pickable kind is called \"" + piece + "\"");
    }
    auto context = std::make_unique<PickableContext>();
    context->layer = m_host != nullptr ? m_host->GetSegmentLayer(object->segment) : nullptr;
    context->point = object->segmentPosition;
    Pickable* pickable = factory->Create(name, std::move(context));
    if (pickable == nullptr) return;
    pickable->setPosition(object->position);
    if (m_host != nullptr) m_host->AddLevelObject(object->segment, pickable, 0);
}

void PickableLoader::CreatePattern(const std::shared_ptr<GroundObject>& object) {
    const float tileHeight = m_host != nullptr ? m_host->GetTileSize().height : 0.0f;
    const PickablePattern pattern(object, tileHeight);
    for (const std::shared_ptr<GroundObject>& crystal : pattern.GetGenerated()) CreatePickable(crystal);
}

void PickableLoader::Reset() {
    PickableFactory* factory = PickableFactory::Instance();
    factory->ClearPools();
    g_poolOwner = this;
    m_poolContext = std::make_unique<PickableContext>();
    m_poolContext->layer = m_host != nullptr ? m_host->GetObjectLayer() : nullptr;
    for (int kind = 1; kind <= 9; ++kind)
        factory->Prefill(kind, *m_poolContext, kind < 5 ? kCrystalStock : kPowerUpStock);
}

void PickableLoader::Preload() {
    auto context = std::make_unique<PickableContext>();
    context->preloadOnly = true;
    BatchNodeLayer* layer = BatchNodeLayer::create();
    context->layer = layer;
    // A crystal caches its animation and then refuses a preload context: nothing is left.
    PickableFactory::Instance()->CreateById(1, context);
}

}  // namespace game
