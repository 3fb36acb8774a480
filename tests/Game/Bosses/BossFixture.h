#pragma once
// A survival level with the enemy figures loaded (the enemy fixture) and the pack's boss segments
// registered: the level switches to the segments of a boss type, the hero runs into one, and its
// "boss" placeholder brings in the countdown's boss, made through the boss factory.
#include <gtest/gtest.h>

#include "Game/Bosses/Boss.h"
#include "Game/Bosses/BossSpawner.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Enemies/EnemyFixture.h"
#include "Game/Hero/HeroController.h"
#include "Game/Level/TilesetRegistry.h"
#include "Game/Level/GameController.h"
#include "Game/Progress/RunStatistics.h"

namespace bosstest {

class BossLevelTest : public enemytest::EnemyLevelTest {
protected:
    void SetUp() override {
        EnemyLevelTest::SetUp();
        game::TilesetRegistry& registry = game::TilesetRegistry::Instance();
        registry.AddSpecial("release", {"BEE001", "BGC001", "BM001", "BS001"});
        registry.Build();
    }
    void TearDown() override {
        Hold(false);
        game::GameController::Instance().SetBossSpawner(nullptr);
        EnemyLevelTest::TearDown();
    }
    // The level's boss segments of the type start; the hero runs until he is `gap` points before
    // the boss their placeholder brought in, and waits there. Null when no boss came.
    game::Boss* MeetBoss(int type, float gap, int frames = 3000) {
        game::GameController& controller = game::GameController::Instance();
        controller.SetBossSpawner([type](int) { return game::BossSpawner::Spawn(type); });
        level->StartBossSegments(type);
        hero->SetState(game::CharStateMove);
        const bool met = StepUntil(
            [&] {
                game::Boss* boss = controller.GetBoss();
                return boss != nullptr && game::EnemySpawner::Instance()->IsBossPlaced() &&
                       boss->getPositionX() - hero->getPositionX() < gap;
            },
            frames);
        if (!met) return nullptr;
        KeepHeroAlive();
        hero->SetState(game::CharStateBattleIdle);
        return controller.GetBoss();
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
    // The player holds the screen (the hero blocks, or stands when nothing is near) or lets go.
    static void Hold(bool held) {
        if (held)
            game::HeroController::Instance()->OnHoldBegan();
        else
            game::HeroController::Instance()->OnHoldEnded();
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
