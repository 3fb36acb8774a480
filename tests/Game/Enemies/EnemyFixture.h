#pragma once
// A survival level on the level fixture bundle with the generated pack's figures on the search
// path, so the enemy kinds load their real figures; helpers to put an enemy of a kind in front of
// the hero and to step the level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Enemies/Behaviours/StandardAttack.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/States/EnemyState.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Enemies/IEnemyWorld.h"
#include "Game/Foundation/Random.h"
#include "Game/Hero/Character.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/RunStatistics.h"
#include "Support/SurvivalLevelFixture.h"

namespace enemytest {

class EnemyLevelTest : public leveltest::SurvivalLevelTest {
protected:
    void TearDown() override {
        SurvivalLevelTest::TearDown();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        game::FTCPrototypeCache::Clear();
        game::FTCSettings::ClearCache();
    }
    void SetUp() override {
        SurvivalLevelTest::SetUp();
        // The enemies' choices (energy, pushes, flight) draw on the game's random numbers: the same
        // fight every run.
        game::Random::SeedForTesting(5);
        // Figures and settings read before the pack was on the search path are read again.
        game::FTCPrototypeCache::Clear();
        game::FTCSettings::ClearCache();
        engine::CCFileUtils::sharedFileUtils()->addSearchPath(std::string(QUILL_RESOURCES_DIR) + "/ipad");
        // The sheet the enemy figures and their bars are cut from.
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("characters.plist");
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("ui.plist");
        level = StartLevel();
        ASSERT_NE(level, nullptr);
        hero = game::GameController::Instance().GetHero();
        ASSERT_NE(hero, nullptr);
        // The run starts: the fixture's figures have no sheets to fade in with, so the hero is sent
        // running once his teleport has begun.
        Steps(40);
        hero->SetState(game::CharStateMove);
        ASSERT_EQ(hero->GetCurrentStateId(), game::CharStateMove);
        // The hero's health and damage of a new character.
        game::CharacterData::Instance().UpdateHealth();
        game::CharacterData::Instance().UpdateDamage();
        game::RunStatistics::Instance().RefreshCharacterStats();
    }

    // An enemy of the kind `dx` design points ahead of the hero, on his height, added to the level.
    game::Enemy* Spawn(int kind, float dx, int enemyLevel = 1) {
        auto context = std::make_unique<game::EnemyContext>();
        context->layer = game::IEnemyWorld::Instance().GetGameLayer();
        context->level = enemyLevel;
        game::Enemy* enemy = game::EnemyFactory::Instance().Create(kind, context);
        if (enemy == nullptr) return nullptr;
        enemy->setPosition(engine::CCPoint(hero->getPositionX() + dx, hero->getPositionY()));
        // Under the segment it stands on, so that it goes with that segment.
        game::TileMap* segment = nullptr;
        for (game::TileMap* live : game::LevelSegmentStreamer::Instance().GetLiveSegments())
            if (live->getPositionX() <= enemy->getPositionX()) segment = live;
        game::IEnemyWorld::Instance().AddObject(segment, enemy, 0);
        enemy->SyncBodyToNode();
        enemy->SetState(game::CharStateBattleIdle);
        return enemy;
    }
    // Level steps (one frame each).
    void Steps(int count) {
        for (int i = 0; i < count; ++i) step();
    }
    // Steps until the condition holds or the frames run out; true when it held.
    template <typename Condition>
    bool StepUntil(Condition condition, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            step();
        }
        return condition();
    }
    // The hero runs on until the condition holds or the frames run out; the enemies that the level's
    // own segments place in his way (all but `keep`) are struck down as a player would.
    template <typename Condition>
    bool RunOnUntil(Condition condition, int frames, game::Enemy* keep) {
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            for (game::Enemy* other : std::vector<game::Enemy*>(game::EnemyRegistry::Instance().GetEnemies())) {
                if (other == keep || other->IsDead()) continue;
                if (other->getPositionX() < hero->getPositionX() || other->getPositionX() > hero->getPositionX() + 300.0f)
                    continue;
                auto blow = HeroBlow(other, game::TargetZoneHead);
                for (int n = 0; n < 50 && !other->IsDead(); ++n) other->OnAttacked(hero, blow);
            }
            if (hero->GetCurrentStateId() == game::CharStateBattleIdle) hero->SetState(game::CharStateMove);
            step();
        }
        return condition();
    }
    // The progress of the first achievement not yet complete that counts kills of the kind, or -1.
    static float KillAchievementProgress(int kind) {
        const int counter = game::EnemyFactory::Instance().GetDescriptor(kind).killAchievementId;
        game::GameAchievements& achievements = game::GameAchievements::Instance();
        for (const game::AchievementDesc* entry : achievements.GetSortedList())
            if (entry->kind == counter && !achievements.IsComplete(*entry)) return achievements.GetProgress(entry->id);
        return -1.0f;
    }
    // A blow of the hero on the enemy's zone, as his strike deals it.
    std::shared_ptr<game::AttackData> HeroBlow(game::Enemy* enemy, int zone = game::TargetZoneTorso,
                                               float knockDown = 0.0f) {
        auto data = std::make_shared<game::AttackData>();
        data->target = enemy;
        data->attacker = hero;
        for (const auto& z : enemy->GetTargetZones())
            if (z->zone == zone) data->zone = z.get();
        data->knockDown = knockDown;
        return data;
    }

    // The attack behaviour of the enemy's attack state, with its attack types.
    static game::StandardAttack* AttackBehaviour(game::Enemy* enemy) {
        auto* state = dynamic_cast<game::EnemyStateBehaviours*>(enemy->GetStateMachine().GetState(game::CharStateAttack));
        if (state == nullptr) return nullptr;
        for (const auto& behaviour : state->GetBehaviours())
            if (auto* attack = dynamic_cast<game::StandardAttack*>(behaviour.get())) return attack;
        return nullptr;
    }
    // The enemy's attack types of the class.
    template <typename Type>
    static std::vector<Type*> AttackTypesOf(game::Enemy* enemy) {
        std::vector<Type*> found;
        if (game::StandardAttack* attack = AttackBehaviour(enemy))
            for (const auto& type : attack->GetAttackTypes())
                if (auto* typed = dynamic_cast<Type*>(type.get())) found.push_back(typed);
        return found;
    }

    game::LevelBase* level = nullptr;
    game::Character* hero = nullptr;
};

}  // namespace enemytest
