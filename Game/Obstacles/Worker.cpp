/*
 * Registers a decoration and builds its animated goblin figure. init fetches the figure through
 * the prototype cache, starts a randomly chosen job, then adds the eye overlay, tint and scale
 * before handing the sprite to the layer. From then on Update only passes the time step to the
 * figure.
 */
#include "Game/Obstacles/Worker.h"

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/DecorationFactory.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Foundation/IObstacleWorld.h"
#include "Game/Foundation/Random.h"

namespace game {
namespace {

const int g_registered = Worker::Register();

constexpr int kTintIndex = 2;
constexpr const char* kFigureKey = "goblin_worker";  // cache key of the worker's figure
constexpr const char* kFigureFile = "goblin";

}  // namespace

int Worker::Register() {
    return DecorationFactory::Instance()->Register(kKindId, Make<Worker>, {"worker", "goblinworker"}, {});
}

bool Worker::init() {
    if (!CCNode::init()) return false;
    auto settings = std::make_shared<FTCSettings>("Worker", 1.0f);
    m_character = FTCPrototypeCache::Create(kFigureKey, kFigureFile, FTCCharacter::kLoadBinary, settings);
    // A preload run stops here on purpose: the call above has already gone through the cache, and
    // false tells the caller that no decoration came of it.
    if (GetContext().preload || m_character == nullptr) return false;  // cached; nothing to build
    // Without a world the tint keeps its initial white.
    if (IObstacleWorld* world = GetContext().world) m_tint = world->GetLevelColor(kTintIndex, 0xffffff);
    SetSprite(m_character);
    // Needs m_character, which the check above has ensured.
    StartWork();
    auto overlays = std::make_shared<OverlaySettings>(0, "goblin_ragdoll", "");
    overlays->AddEntry(OverlayEntry("enemy_goblin_head", engine::CCPoint(0, 0), engine::CCPoint(0, 0), 0.0f, true,
                                    "Worker/enemy_goblin_head_eyes.png"));
    m_character->Overlays().Add(overlays);
    for (const auto& [name, part] : m_character->GetParts())
        if (part != nullptr) part->setColor(m_tint);
    m_character->setScale(kScale);
    if (BatchNodeLayer* layer = GetContext().layer) layer->AddSprite(m_character, 0, 0);
    return true;
}

void Worker::Update(float dt) {
    if (m_character != nullptr) m_character->Update(dt);
}

void Worker::StartWork() {
    if (Random::Int(0, 101) > 50) {
        m_character->PlayAnimation("goblin_jemming", kLoopFromRandomFrame, 0.0f, engine::CCPoint(0, 0), 0);
        m_character->Skin().SetPartFrame(kToolPart, kJemmy);
        return;
    }
    m_character->PlayAnimation("goblin_hammering", kLoopFromRandomFrame, 0.0f, engine::CCPoint(0, 0), 0);
    // A second, independent draw: results above 50 give the jemmy here too, so the hammering
    // animation does not imply the hammer.
    m_character->Skin().SetPartFrame(kToolPart, Random::Int(0, 101) > 50 ? kJemmy : kHammer);
}

}  // namespace game
