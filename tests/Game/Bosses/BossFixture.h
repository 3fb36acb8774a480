#pragma once
// A survival level with the enemy figures loaded (the enemy fixture) whose countdown brings in the
// boss of a given type: it is made through the boss factory by the game controller and placed by a
// segment's "boss" placeholder in front of the hero.
#include <gtest/gtest.h>

#include "Game/Bosses/Boss.h"
#include "Game/Bosses/BossSpawner.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Enemies/EnemyFixture.h"
#include "Game/Level/GameController.h"
#include "Game/Progress/RunStatistics.h"

namespace bosstest {

class BossLevelTest : public enemytest::EnemyLevelTest {
protected:
    void TearDown() override {
        game::GameController::Instance().SetBossSpawner(nullptr);
        EnemyLevelTest::TearDown();
    }
    // The countdown's boss of the type, placed `dx` points ahead of the hero on his height.
    game::Boss* BringBoss(int type, float dx) {
        game::GameController& controller = game::GameController::Instance();
        controller.SetBossSpawner([type](int) { return game::BossSpawner::Spawn(type); });
        game::EnemyPlaceholder placeholder;
        placeholder.value = "boss";
        placeholder.position = engine::CCPoint(hero->getPositionX() + dx, hero->getPositionY());
        game::EnemySpawner::Instance()->SpawnAt(placeholder);
        KeepHeroAlive();
        return controller.GetBoss();
    }
    // Health far above the hero's own, so that a long fight never kills him (a negative loss).
    static void KeepHeroAlive() { game::RunStatistics::Instance().TakeDamage(-100000); }
    // The run comes `distance` units further at once (the hero's own running adds to it).
    static void RunFurther(float distance) {
        game::RunStatistics& stats = game::RunStatistics::Instance();
        stats.SetDistance(distance * 100.0f);
        stats.CarryOverDistance();
    }
    // Nothing of the boss is left: not in the registry, not held by the countdown.
    static bool IsGone(const game::Boss* boss) {
        return !game::EnemyRegistry::Instance().Contains(boss) && game::GameController::Instance().GetBoss() == nullptr;
    }
};

}  // namespace bosstest
