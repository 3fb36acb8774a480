// What every enemy kind, boss and boss part answers to the yes/no questions the hero, the registry
// and the other enemies ask of it, read from the real classes made by their factories in a running
// level; and the running hero asking them through the registry: an orc in reach stops him, a ranged
// wasp in reach does not.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BossFixture.h"
#include "Game/Bosses/BossSpawner.h"
#include "Game/Bosses/CarriageGoblinAttacker.h"
#include "Game/Bosses/CarriageGoblinCoach.h"
#include "Game/Bosses/ElectricEye.h"
#include "Game/Bosses/Feeler.h"
#include "Game/Bosses/GoblinCarriage.h"
#include "Game/Bosses/Scorpion.h"
#include "Game/Bosses/ScorpionLegs.h"
#include "Game/Foundation/GameEnums.h"

using namespace game;
using bosstest::BossLevelTest;

namespace {

struct Answers {
    bool stopsHero, airAttack, targetable, staggered, skipsBlock, blocksOthers, solid, canFall, countsKill, alertIcon,
        frozen;
};

// What an ordinary enemy answers.
constexpr Answers Plain{true, true, true, true, false, true, true, true, true, true, false};

void ExpectAnswers(Enemy* enemy, const Answers& want) {
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->StopsHero(), want.stopsHero) << "stops the hero";
    EXPECT_EQ(enemy->AllowsAirAttack(), want.airAttack) << "fought from the air";
    EXPECT_EQ(enemy->IsTargetable(), want.targetable) << "targetable";
    EXPECT_EQ(enemy->CanBeStaggered(), want.staggered) << "staggered";
    EXPECT_EQ(enemy->SkipsBlock(), want.skipsBlock) << "skips block";
    EXPECT_EQ(enemy->BlocksOtherEnemies(), want.blocksOthers) << "blocks other enemies";
    EXPECT_EQ(enemy->IsSolidToHero(), want.solid) << "solid to the hero";
    EXPECT_EQ(enemy->CanFall(), want.canFall) << "can fall";
    EXPECT_EQ(enemy->CountsAsKill(), want.countsKill) << "counts as a kill";
    EXPECT_EQ(enemy->ShowsAlertIcon(), want.alertIcon) << "shows the alert icon";
    EXPECT_EQ(enemy->IsFrozen(), want.frozen) << "frozen";
    // The hero asks through the registry; it must hand on the enemy's own answers.
    EXPECT_EQ(EnemyRegistry::Instance().StopsHero(enemy), want.stopsHero) << "stops the hero, asked of the registry";
    EXPECT_EQ(EnemyRegistry::Instance().AllowsAirAttack(enemy), want.airAttack) << "air attack, asked of the registry";
    EXPECT_EQ(EnemyRegistry::Instance().SkipsBlock(enemy), want.skipsBlock) << "skips block, asked of the registry";
    EXPECT_EQ(EnemyRegistry::Instance().IsSolidToHero(enemy), want.solid) << "solid, asked of the registry";
}

using EnemyAnswersTest = BossLevelTest;

TEST_F(EnemyAnswersTest, EveryKindBossAndBossPartAnswersAsItsKindShould) {
    struct Kind {
        int type;
        const char* name;
        Answers want;
    };
    Answers rangedWasp = Plain;
    rangedWasp.stopsHero = false;
    rangedWasp.airAttack = false;
    rangedWasp.skipsBlock = true;
    const Kind kinds[] = {
        {EnemyOrc, "orc", Plain},
        {EnemyOgre, "ogre", Plain},
        {EnemyGoblin, "goblin", Plain},
        {EnemyGargoyle, "gargoyle", Plain},
        {EnemySkeleton, "skeleton", Plain},
        {EnemyTroll, "troll", Plain},
        {EnemySkeletalOgre, "skeletal ogre", Plain},
        {EnemyZombie, "zombie", Plain},
        {EnemyYeti, "yeti", Plain},
        {EnemyDarkKnight, "dark knight", Plain},
        {EnemyDarkEldar, "dark eldar", Plain},
        {EnemyMeleeWasp, "melee wasp", Plain},
        {EnemyRangedWasp, "ranged wasp", rangedWasp},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ExpectAnswers(Spawn(kind.type, 400.0f), kind.want);
    }

    // The bosses, each made as the countdown makes it, and the enemies they are built of.
    auto* carriage = dynamic_cast<GoblinCarriage*>(BossSpawner::Spawn(BossGoblinCarriage));
    auto* eye = dynamic_cast<ElectricEye*>(BossSpawner::Spawn(BossElectricEye));
    Boss* minotaur = BossSpawner::Spawn(BossMinotaurus);
    auto* scorpion = dynamic_cast<Scorpion*>(BossSpawner::Spawn(BossScorpion));
    ASSERT_NE(carriage, nullptr);
    ASSERT_NE(eye, nullptr);
    ASSERT_NE(minotaur, nullptr);
    ASSERT_NE(scorpion, nullptr);
    ASSERT_FALSE(eye->GetFeelers().empty());

    struct Part {
        const char* name;
        std::function<Enemy*()> get;
        Answers want;
    };
    // stops, air, targetable, staggered, skips block, blocks others, solid, falls, kill, icon, frozen
    const Part parts[] = {
        {"goblin carriage, driving", [&] { return carriage; },
         {false, false, true, true, false, false, true, true, true, false, true}},
        {"its bomb goblin", [&] { return carriage->GetAttacker(); },
         {false, false, true, true, true, false, true, false, false, false, true}},
        {"its coachman", [&] { return carriage->GetCoach(); },
         {true, true, true, false, true, false, true, true, false, false, true}},
        {"electric eye", [&] { return eye; }, {false, false, true, true, false, true, true, true, true, false, true}},
        {"a feeler", [&] { return eye->GetFeelers().front(); },
         {true, true, false, true, false, false, true, true, true, false, true}},
        {"minotaur, not charging", [&] { return minotaur; },
         {true, true, true, true, false, true, true, true, true, false, false}},
        {"scorpion", [&] { return scorpion; }, {true, true, true, true, false, true, true, true, true, false, false}},
        {"its legs", [&] { return scorpion->GetLegs(); },
         {true, true, true, true, false, false, true, true, false, false, true}},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        ExpectAnswers(part.get(), part.want);
    }

    // A blow on the ogre puts him on his feet: from then on he is fought where he stands.
    carriage->OnAnimationStart(carriage->GetSkeleton(), "ogre_battle_hit");
    SCOPED_TRACE("goblin carriage, the ogre on foot");
    ExpectAnswers(carriage, {true, true, true, true, false, false, true, true, true, false, false});
}

// The two big ground bosses may lie two metres from their own body before it is brought back to
// their ragdoll when they get up; every other kind keeps the ragdoll's one metre.
TEST_F(EnemyAnswersTest, TheMinotaurAndTheScorpionGetUpFromTwiceTheUsualDistance) {
    struct Case {
        const char* name;
        std::function<CharacterBase*()> make;
        float metres;
    };
    const Case cases[] = {
        {"orc", [&] { return Spawn(EnemyOrc, 400.0f); }, 1.0f},
        {"goblin carriage", [] { return BossSpawner::Spawn(BossGoblinCarriage); }, 1.0f},
        {"electric eye", [] { return BossSpawner::Spawn(BossElectricEye); }, 1.0f},
        {"minotaur", [] { return BossSpawner::Spawn(BossMinotaurus); }, 2.0f},
        {"scorpion", [] { return BossSpawner::Spawn(BossScorpion); }, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterBase* character = c.make();
        ASSERT_NE(character, nullptr);
        ASSERT_NE(character->GetRagdoll(), nullptr);
        EXPECT_EQ(character->GetRagdoll()->GetStandUpDistance(), c.metres);
    }
}

TEST_F(EnemyAnswersTest, TheRunningHeroStopsForAnOrcInReachButRunsOnUnderARangedWasp) {
    struct Case {
        int type;
        const char* name;
        bool stops;
    } cases[] = {{EnemyOrc, "orc", true}, {EnemyRangedWasp, "ranged wasp", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeepHeroAlive();
        hero->SetState(CharStateMove);
        ASSERT_EQ(hero->GetCurrentStateId(), CharStateMove);
        Enemy* enemy = Spawn(c.type, 60.0f);
        ASSERT_NE(enemy, nullptr);
        bool metInReach = false, stopped = false;
        for (int i = 0; i < 30 && !stopped; ++i) {
            // Kept in front of him on his height, so that it is in his reach as he comes on.
            enemy->setPosition(engine::CCPoint(enemy->getPositionX(), hero->getPositionY()));
            enemy->SyncBodyToNode();
            metInReach = metInReach || EnemyRegistry::Instance().IsInAttackRange(hero, enemy, 0.0f);
            Steps(1);
            stopped = hero->GetCurrentStateId() == CharStateBattleIdle;
        }
        EXPECT_TRUE(metInReach);
        EXPECT_EQ(stopped, c.stops) << "hero " << hero->GetCurrentStateId();
        // Out of the way of the next case.
        auto blow = HeroBlow(enemy, TargetZoneHead);
        for (int n = 0; n < 50 && !enemy->IsDead(); ++n) enemy->OnAttacked(hero, blow);
        Steps(2);
    }
}

}  // namespace
