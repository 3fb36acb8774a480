/*
 * Makes bosses through the factory for two purposes. Spawn builds the run's boss, parks it and
 * adds it to the running world, while PreloadAll builds the types one after another just to load
 * their assets. The context tells the two apart by its preload flag, layer and level.
 */
#include "Game/Bosses/BossSpawner.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Bosses/Boss.h"
#include "Game/Bosses/BossFactory.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Enemies/IEnemyWorld.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/ErrorReport.h"

namespace game {

Boss* BossSpawner::Spawn(int bossType) {
    BossFactory& factory = BossFactory::Instance();
    IEnemyWorld& world = IEnemyWorld::Instance();
    // Reported apart from the failure below, so a report tells a missing maker or row from a boss
    // that failed while being made.
    if (!factory.IsRegistered(bossType) || !factory.HasDescriptor(bossType)) {
        ReportErrorToPlatform(std::runtime_error("no boss of the type " + std::to_string(bossType) + " can be made"),
                              "Spawning the boss", "BossSpawner::Spawn", __LINE__);
        return nullptr;
    }
    auto context = std::make_unique<BossContext>();
    context->preload = false;
    context->layer = world.GetGameLayer();
    context->level = EnemySpawner::GetBossLevel();
    Boss* boss = factory.Create(bossType, context);
    if (boss == nullptr) {
        ReportErrorToPlatform(std::runtime_error("the boss of the type " + std::to_string(bossType) + " could not be made"),
                              "Spawning the boss", "BossSpawner::Spawn", __LINE__);
        return nullptr;
    }
    // The body is brought to the parked place before the boss joins the level, so node and body
    // enter it together.
    boss->setPosition(engine::CCPoint(0.0f, kParkedY));
    boss->SyncBodyToNode();
    world.AddObject(nullptr, boss, kLayerZ);
    return boss;
}

void BossSpawner::PreloadAll() {
    BatchNodeLayer* layer = BatchNodeLayer::create();
    for (int type = 0; type < BossLast; ++type) {
        auto context = std::make_unique<BossContext>();
        context->preload = true;
        context->layer = layer;
        context->level = 1;
        // The result is dropped: the boss is autoreleased and goes with the pool, and a null does
        // not stop the remaining types.
        BossFactory::Instance().Create(type, context);
    }
}

}  // namespace game
