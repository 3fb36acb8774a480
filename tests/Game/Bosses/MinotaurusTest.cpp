// The minotaur in front of the running hero: it comes in through the countdown and a "boss"
// placeholder, strikes like a large melee enemy (the hero's block stops it), charges (runs off,
// prepares, passes through the hero striking once with its horns, turns and passes back), takes
// no frontal blow during a pass, is killed once with the run's boss kill and rewards and stops the
// countdown; in a second run the hero is too slow and it runs away. Either way nothing of it stays.
#include <gtest/gtest.h>

#include "BossFixture.h"
#include "Game/Bosses/BossFactory.h"
#include "Game/Bosses/Minotaurus.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;
using bosstest::BossLevelTest;

namespace {

TEST(BossTableTest, RowsGiveTheirValuesByLevelWithinTheirCaps) {
    const BossFactory& factory = BossFactory::Instance();
    for (int type = 0; type < BossLast; ++type) {
        ASSERT_TRUE(factory.HasDescriptor(type)) << type;
        const BossDescriptor& row = factory.GetDescriptor(type);
        EXPECT_EQ(row.kind, BossDescriptor::kBossKind);
        EXPECT_EQ(row.bossType, type);
        EXPECT_TRUE(row.chieftainVariants.empty());
        EXPECT_EQ(row.distanceBudget, type == BossScorpion ? 350 : 250);
    }
    struct Case {
        int type, level, hp, damage;
    } cases[] = {{BossMinotaurus, 5, 1250, 175}, {BossGoblinCarriage, 8, 1650, 275}, {BossGoblinCarriage, 20, 1650, 300},
                 {BossElectricEye, 7, 1500, 225}, {BossMinotaurus, 8, 1500, 250},      {BossScorpion, 11, 1500, 300}};
    for (const Case& c : cases) {
        const BossDescriptor& row = factory.GetDescriptor(c.type);
        EXPECT_EQ(static_cast<int>(row.HitPoints(c.level)), c.hp) << c.type << " at " << c.level;
        EXPECT_EQ(static_cast<int>(row.Damage(c.level)), c.damage) << c.type << " at " << c.level;
    }
    const BossDescriptor& minotaur = factory.GetDescriptor(BossMinotaurus);
    EXPECT_FLOAT_EQ(minotaur.AttackValue(0, 5), 225.0f);
    for (int level : {0, 5, 50}) EXPECT_FLOAT_EQ(minotaur.AttackValue(8, level), 1.5f);
    EXPECT_FLOAT_EQ(factory.GetDescriptor(BossGoblinCarriage).AttackValue(5, 5), 500.0f);
    EXPECT_FLOAT_EQ(factory.GetDescriptor(BossElectricEye).energyNeeded, 0.0f);
    // An id the row does not hold is worth nothing.
    EXPECT_FLOAT_EQ(minotaur.AttackValue(3, 5), 0.0f);
    EXPECT_THROW(factory.GetDescriptor(7), std::out_of_range);
    // Every boss is in the factory, and the enemies that belong to them in the enemy factory.
    for (int type = 0; type < BossLast; ++type) EXPECT_TRUE(factory.IsRegistered(type)) << type;
    for (int part : {16, 17, 18}) EXPECT_TRUE(EnemyFactory::Instance().IsRegistered(part)) << part;
}

using MinotaurusTest = BossLevelTest;

TEST_F(MinotaurusTest, ComesInChargesHornsTheHeroIgnoresFrontalBlowsAndDiesOnceStoppingTheCountdown) {
    Boss* boss = MeetBoss(BossMinotaurus, 220.0f);
    ASSERT_NE(boss, nullptr) << "hero at " << hero->getPositionX();
    auto* minotaur = dynamic_cast<Minotaurus*>(boss);
    ASSERT_NE(minotaur, nullptr);
    GameController& controller = GameController::Instance();
    RunStatistics& stats = RunStatistics::Instance();
    EXPECT_EQ(boss->GetName(), "Boss::Minotaurus");
    EXPECT_FALSE(boss->ShowsAlertIcon());
    // Its budget of 250, less what the hero ran since it came in.
    EXPECT_LE(controller.GetBossCountdown().GetBudget(), 250.0f);
    EXPECT_GT(controller.GetBossCountdown().GetBudget(), 200.0f);
    EXPECT_EQ(boss->GetLevel(), 1);
    EXPECT_EQ(boss->GetMaxHealth(), 850);
    EXPECT_EQ(boss->GetDamage(), 75);
    // A second placeholder moves nothing and makes no second boss.
    const float at = boss->getPositionX();
    BringBoss(BossMinotaurus, 600.0f);
    EXPECT_EQ(controller.GetBossCountdown().GetBoss(), boss);
    EXPECT_EQ(boss->getPositionX(), at);

    // It walks up to the waiting hero and strikes like a melee enemy; the hero's block stops the
    // next blow.
    hero->SetState(CharStateBattleIdle);
    boss->SetAttackEnergy(boss->GetDescriptor().energyMax);
    int health = stats.GetHealth();
    ASSERT_TRUE(StepUntil([&] { return stats.GetHealth() < health; }, 900))
        << "boss " << boss->GetCurrentStateId() << " hero " << hero->GetCurrentStateId()
        << " gap " << boss->getPositionX() - hero->getPositionX();
    // Its heavy blow throws him; he gets up.
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateId() == CharStateBattleIdle ||
                                       hero->GetCurrentStateId() == CharStateMove; }, 1500))
        << "hero " << hero->GetCurrentStateId() << " boss " << boss->GetCurrentStateId() << " health " << stats.GetHealth()
        << " paused " << controller.GetPauseCounter() << " hero dead " << hero->IsDead() << " gap "
        << boss->getPositionX() - hero->getPositionX();
    // His block stops its blow (and not the horns' unblockable one, below).
    hero->SetState(CharStateBattleIdle);
    ASSERT_TRUE(hero->SetState(CharStateBlock));
    health = stats.GetHealth();
    auto strike = std::make_shared<AttackData>();
    strike->target = hero;
    strike->attacker = boss;
    strike->zone = boss->SelectTargetZone(hero);
    hero->OnAttacked(boss, strike);
    EXPECT_EQ(stats.GetHealth(), health);
    hero->SetState(CharStateBattleIdle);

    // The charge: it runs off, waits, prepares and passes through the standing hero; the horns
    // strike once, unblockable, and the hero is thrown.
    minotaur->ForceChargeSoon();
    ASSERT_TRUE(StepUntil([&] { return minotaur->GetChargePhase() == Minotaurus::Retreat; }, 600))
        << "state " << boss->GetCurrentStateId() << " gap " << boss->getPositionX() - hero->getPositionX()
        << " paused " << controller.GetPauseCounter();
    EXPECT_TRUE(minotaur->IsCharging());
    // Blows while it turns away are ignored.
    const int hp = boss->GetHitPoints();
    boss->OnAttacked(hero, HeroBlow(boss));
    EXPECT_EQ(boss->GetHitPoints(), hp);
    ASSERT_TRUE(StepUntil([&] { return minotaur->GetChargePhase() == Minotaurus::Pass; }, 1200))
        << "phase " << minotaur->GetChargePhase() << " gap " << boss->getPositionX() - hero->getPositionX();
    EXPECT_GT(boss->getPositionX(), hero->getPositionX());
    // A frontal blow during the pass does nothing.
    boss->OnAttacked(hero, HeroBlow(boss));
    EXPECT_EQ(boss->GetHitPoints(), hp) << "scale " << boss->getScaleX() << " dy " << hero->getPositionY() - boss->getPositionY()
        << " phase " << minotaur->GetChargePhase() << " state " << boss->GetCurrentStateId();
    health = stats.GetHealth();
    ASSERT_TRUE(StepUntil([&] { return minotaur->HasHornsHit(); }, 600))
        << "gap " << boss->getPositionX() - hero->getPositionX();
    EXPECT_EQ(health - stats.GetHealth(), 125);  // the horns' value at level 1, through the block
    EXPECT_TRUE(StepUntil([&] { return hero->GetCurrentStateId() == CharStateRagdoll; }, 30));
    // It passes him, turns and charges back once, then the charge ends.
    ASSERT_TRUE(StepUntil([&] { return !minotaur->IsCharging(); }, 1200))
        << "phase " << minotaur->GetChargePhase() << " gap " << boss->getPositionX() - hero->getPositionX();
    EXPECT_FALSE(minotaur->IsHeroHeld());
    const auto standing = [&] {
        const CharacterStateId id = hero->GetCurrentStateId();
        return id != CharStateRagdoll && id != CharStateStandingUp && id != CharStateHit;
    };
    ASSERT_TRUE(StepUntil(standing, 1200)) << "hero " << hero->GetCurrentStateId();

    // The hero's blows hurt it outside a charge; killed, it counts once and ends the boss.
    boss->SetState(CharStateBattleIdle);
    const int kills = stats.GetBossKillCount(BossMinotaurus);
    const int crystals = stats.GetCrystals();
    auto blow = HeroBlow(boss, TargetZoneHead);
    boss->OnAttacked(hero, blow);
    EXPECT_LT(boss->GetHitPoints(), hp);
    for (int i = 0; i < 400 && !boss->IsDead(); ++i) {
        boss->SetState(CharStateBattleIdle);
        boss->OnAttacked(hero, HeroBlow(boss, TargetZoneHead));
    }
    ASSERT_TRUE(boss->IsDead());
    boss->OnAttacked(hero, blow);
    EXPECT_EQ(stats.GetBossKillCount(BossMinotaurus), kills + 1);
    EXPECT_GT(stats.GetCrystals(), crystals);
    EXPECT_TRUE(controller.GetBossCountdown().IsKilled());
    EXPECT_TRUE(boss->IsFinished());

    // The countdown has stopped: running on past the budget makes nothing leave.
    RunFurther(400.0f);
    Steps(2);
    EXPECT_FALSE(controller.GetBossCountdown().IsTimedOut());
    // The hero runs on and the boss goes once it is off screen.
    Hold(false);
    hero->SetState(CharStateMove);
    ASSERT_TRUE(StepUntil([&] { return IsGone(boss); }, 4000)) << "hero at " << hero->getPositionX();
}

TEST_F(MinotaurusTest, ChargesOnlyWithin100OfTheHeroAndInThePassFeelsOnlyBlowsFromAbove) {
    Boss* boss = MeetBoss(BossMinotaurus, 220.0f);
    ASSERT_NE(boss, nullptr);
    auto* minotaur = dynamic_cast<Minotaurus*>(boss);
    ASSERT_NE(minotaur, nullptr);
    const auto gap = [&] { return boss->getPositionX() - hero->getPositionX(); };
    // Its charge is due; it is kept from striking and held where it stands before the standing
    // hero. At 101 between the two middles (its blows reach him from there: he is the wider) it
    // does not charge; at 96 it does.
    hero->SetState(CharStateBattleIdle);
    ASSERT_TRUE(StepUntil([&] { return boss->GetCurrentStateId() == CharStateBattleIdle && gap() < 130.0f; }, 900))
        << "gap " << gap();
    minotaur->ForceChargeSoon();
    const engine::CCPoint heroAt = hero->getPosition();
    const auto place = [](CharacterBase* character, const engine::CCPoint& at) {
        const engine::CCPoint to = ScreenUtils::ScreenToPhysics(at);
        character->GetBody()->SetTransform(b2Vec2(to.x, to.y), 0.0f);
        character->GetBody()->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        character->SyncNodeToBody();
    };
    int idleSteps = 0;  // steps that ended with it standing in battle idle, as a charge needs
    const auto holdAt = [&](float distance, int frames) {
        for (int i = 0; i < frames && !minotaur->IsCharging(); ++i) {
            KeepHeroAlive();
            boss->SetAttackEnergy(0.0f);
            place(hero, heroAt);
            place(boss, engine::CCPoint(heroAt.x + distance, boss->getPositionY()));
            step();
            idleSteps += boss->GetCurrentStateId() == CharStateBattleIdle;
        }
        return minotaur->IsCharging();
    };
    EXPECT_FALSE(holdAt(101.0f, 120)) << "gap " << gap() << " hero " << hero->GetCurrentStateId();
    EXPECT_GT(idleSteps, 10);
    EXPECT_TRUE(holdAt(96.0f, 5)) << "state " << boss->GetCurrentStateId();

    // In the pass it comes at him face on: a blow from his ground, or less than 2 points above,
    // does nothing; one from higher lands on its back zone and throws it.
    ASSERT_TRUE(StepUntil([&] { return minotaur->GetChargePhase() == Minotaurus::Pass; }, 1500))
        << "phase " << minotaur->GetChargePhase() << " gap " << gap();
    ASSERT_GT(gap(), 0.0f);
    const float ground = boss->getPositionY();
    const int hp = boss->GetHitPoints();
    struct Case {
        float above;
        bool counts;
    } cases[] = {{0.0f, false}, {1.9f, false}, {2.0f, false}, {5.0f, true}};
    for (const Case& c : cases) {
        hero->setPositionY(ground + c.above);
        auto blow = HeroBlow(boss);
        boss->OnAttacked(hero, blow);
        EXPECT_EQ(boss->GetHitPoints() < hp, c.counts) << c.above << " above";
        if (c.counts) {
            ASSERT_NE(blow->zone, nullptr);
            EXPECT_EQ(blow->zone->zone, Minotaurus::kBackZone);
            EXPECT_FLOAT_EQ(blow->knockDown, 0.8f);
        }
    }
}

TEST_F(MinotaurusTest, TooSlowAHeroLetsItRunAwayAndNothingOfItStays) {
    const int kills = RunStatistics::Instance().GetBossKillCount(BossMinotaurus);
    Boss* boss = MeetBoss(BossMinotaurus, 300.0f);
    ASSERT_NE(boss, nullptr);
    GameController& controller = GameController::Instance();
    hero->SetState(CharStateBattleIdle);
    Steps(30);
    RunFurther(260.0f);
    Steps(2);
    EXPECT_TRUE(controller.GetBossCountdown().IsTimedOut());
    EXPECT_FALSE(controller.GetBossCountdown().IsKilled());
    auto* minotaur = dynamic_cast<Minotaurus*>(boss);
    ASSERT_NE(minotaur, nullptr);
    EXPECT_TRUE(minotaur->IsLeaving());
    // Blows no longer reach it.
    const int hp = boss->GetHitPoints();
    boss->OnAttacked(hero, HeroBlow(boss));
    EXPECT_EQ(boss->GetHitPoints(), hp);
    ASSERT_TRUE(StepUntil([&] { return IsGone(boss); }, 1200));
    EXPECT_EQ(RunStatistics::Instance().GetBossKillCount(BossMinotaurus), kills);
}

}  // namespace
