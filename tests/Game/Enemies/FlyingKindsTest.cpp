// The flying kinds and their flight: each flyer finds the hero from ahead (he runs on under it when
// nothing is within his reach) and strikes him, with its sting shot or from the air, is hit, knocked down and killed once
// with its rewards; the flight's bands, zone-free steps, missing sub-states and the body it leaves
// alone; the wasps' choices of sub-state and their buzz.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Enemies/Behaviours/FlyingMove.h"
#include "Game/Enemies/Kinds/Gargoyle.h"
#include "Game/Enemies/Kinds/MeleeWasp.h"
#include "Game/Enemies/Kinds/RangedWasp.h"
#include "Game/Enemies/MeleeAttackType.h"
#include "Game/Enemies/MeleeFromDistance.h"
#include "Game/Enemies/RangedAttackType.h"
#include "Game/Foundation/GameEnums.h"

using namespace game;
using enemytest::EnemyLevelTest;

namespace {

struct FlyerCase {
    int kind;
    float ahead;  // design points ahead of the hero where it appears
    float above;  // and above his feet
};

void PrintTo(const FlyerCase& c, std::ostream* os) { *os << "kind " << c.kind; }

class FlyingKindsTest : public EnemyLevelTest, public testing::WithParamInterface<FlyerCase> {};

TEST_P(FlyingKindsTest, ItFindsTheHeroStrikesHimIsHitKnockedDownAndKilledOnce) {
    const FlyerCase c = GetParam();
    hero->SetState(CharStateBattleIdle);
    Enemy* enemy = Spawn(c.kind, c.ahead);
    ASSERT_NE(enemy, nullptr);
    enemy->setPosition(enemy->getPosition() + engine::CCPoint(0.0f, c.above));
    enemy->SyncBodyToNode();
    ASSERT_NE(enemy->GetBody(), nullptr);
    EXPECT_EQ(enemy->GetBody()->GetType(), b2_dynamicBody);
    enemy->retain();  // read to the end, whatever the level does with it
    struct Release {
        Enemy* enemy;
        ~Release() { enemy->release(); }
    } release{enemy};
    enemy->SetAttackEnergy(enemy->GetDescriptor().energyMax);
    RunStatistics& stats = RunStatistics::Instance();
    const int kills = stats.GetKillCount(static_cast<EnemyType>(c.kind));
    const float counted = KillAchievementProgress(c.kind);

    // It flies to the hero and its own attack hurts him.
    const int health = stats.GetHealth();
    bool attacked = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            attacked = attacked || enemy->GetCurrentStateId() == CharStateAttack;
            const bool hurt = stats.GetHealth() < health;
            stats.RefreshHealth();  // keeps him standing through a thrown sting
            return hurt || (attacked && hero->GetCurrentStateId() == CharStateRagdoll);
        },
        1800))
        << "enemy at " << enemy->getPositionX() << ", " << enemy->getPositionY() << " state "
        << enemy->GetCurrentStateId() << "; hero at " << hero->getPositionX() << ", " << hero->getPositionY();
    EXPECT_TRUE(attacked);

    // A blow of the hero hurts it.
    stats.RefreshHealth();
    const int crystals = stats.GetCrystals();
    const int picked = stats.GetPickedCrystals();  // a hero who runs on picks up crystals too
    enemy->SetState(CharStateBattleIdle);
    const int before = enemy->GetHitPoints();
    enemy->OnAttacked(hero, HeroBlow(enemy));
    EXPECT_LT(enemy->GetHitPoints(), before);
    EXPECT_EQ(enemy->GetCurrentStateId(), CharStateHit);

    // A knock-down throws it into its ragdoll.
    Steps(30);
    enemy->SetState(CharStateBattleIdle);
    enemy->OnAttacked(hero, HeroBlow(enemy, TargetZoneTorso, 0.5f));
    ASSERT_TRUE(StepUntil([&] { return enemy->GetCurrentStateId() == CharStateRagdoll; }, 10));
    EXPECT_TRUE(enemy->IsRagdollActive());

    // Killed (the knock-down may have done it already): counted once with its rewards.
    auto fatal = HeroBlow(enemy);
    for (int i = 0; i < 40 && !enemy->IsDead(); ++i) enemy->OnAttacked(hero, fatal);
    ASSERT_TRUE(enemy->IsDead());
    enemy->OnAttacked(hero, fatal);
    EXPECT_EQ(stats.GetKillCount(static_cast<EnemyType>(c.kind)), kills + 1);
    if (counted >= 0.0f) {
        EXPECT_EQ(KillAchievementProgress(c.kind), counted + 1.0f);
    }
    EXPECT_EQ(stats.GetCrystals() - 2 * (stats.GetPickedCrystals() - picked),
              crystals + 2 * enemy->GetDescriptor().GetCrystalReward(enemy->GetLevel(), false));
    Steps(2);
    EXPECT_EQ(enemy->GetCurrentStateId(), CharStateRagdoll);
}

INSTANTIATE_TEST_SUITE_P(Air, FlyingKindsTest,
                         testing::Values(FlyerCase{EnemyRangedWasp, 220.0f, 100.0f}, FlyerCase{EnemyGargoyle, 200.0f, 100.0f},
                                         FlyerCase{EnemyMeleeWasp, 220.0f, 100.0f}));

using FlightTest = EnemyLevelTest;

enum TestState : int { First = 0, Second = 1, Unlisted = 7 };

TEST_F(FlightTest, ASubStateWithoutARecordHoldsTheOwnerStillAndIsLeftAtOnce) {
    Enemy* gargoyle = Spawn(EnemyGargoyle, 200.0f);
    ASSERT_NE(gargoyle, nullptr);
    using Move = FlyingMove<TestState>;
    Move::Params first;
    first.id = First;
    first.farBound = engine::CCPoint(1000.0f, 1000.0f);
    first.minDuration = first.maxDuration = 0.5f;
    first.minVelocity = b2Vec2(-5.0f, -5.0f);
    first.maxVelocity = b2Vec2(5.0f, 5.0f);
    int asked = 0;
    Move move(gargoyle, {first}, [&](TestState s) {
        ++asked;
        return s == First ? Unlisted : First;
    }, true);
    EXPECT_EQ(move.current, First);
    // The first step already asks: the smallest id is only where the flight starts.
    move.Step(1.0f / 60.0f);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(move.current, Unlisted);
    // The empty record: no velocity, and no time in it.
    move.Step(1.0f / 60.0f);
    EXPECT_EQ(move.GetVelocity().x, 0.0f);
    EXPECT_EQ(move.GetVelocity().y, 0.0f);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(move.current, First);
    // A record with equal bounds lasts exactly that long.
    int steps = 0;
    while (asked == 2 && steps < 100) {
        move.Step(0.1f);
        ++steps;
    }
    EXPECT_EQ(steps, 6);  // more than 0.5 s
}

TEST_F(FlightTest, BehindTheHeroItChasesAndLyingItsBodyIsLeftAlone) {
    Enemy* gargoyle = Spawn(EnemyGargoyle, -150.0f);
    ASSERT_NE(gargoyle, nullptr);
    using Move = FlyingMove<TestState>;
    Move::Params band;
    band.id = First;
    band.nearBound = engine::CCPoint(100.0f, 0.0f);
    band.farBound = engine::CCPoint(200.0f, 5000.0f);
    band.minDuration = band.maxDuration = 100.0f;
    band.minVelocity = b2Vec2(-10.0f, -10.0f);
    band.maxVelocity = b2Vec2(10.0f, 10.0f);
    band.approach = b2Vec2(-15.0f, -15.0f);
    band.retreat = b2Vec2(10.0f, 10.0f);
    Move move(gargoyle, {band}, [](TestState s) { return s; }, true);
    const float before = move.GetVelocity().x;
    move.Step(0.1f);
    // 150 points behind: inside the distance band, but behind him it is pushed forward.
    EXPECT_NEAR(move.GetVelocity().x, before + 2.5f, 1e-3f);
    EXPECT_TRUE(gargoyle->IsFlipped());

    gargoyle->GetBody()->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    move.Update(0.1f);
    EXPECT_NE(gargoyle->GetBody()->GetLinearVelocity().x, 0.0f);
    gargoyle->OnAttacked(hero, HeroBlow(gargoyle, TargetZoneTorso, 0.5f));
    ASSERT_TRUE(StepUntil([&] { return gargoyle->GetCurrentStateId() == CharStateRagdoll; }, 10));
    gargoyle->GetBody()->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    move.Update(0.1f);
    EXPECT_EQ(gargoyle->GetBody()->GetLinearVelocity().x, 0.0f);
}

TEST_F(FlightTest, ASentAwayGargoyleClimbsOutOfItsZoneForGood) {
    auto* gargoyle = dynamic_cast<Gargoyle*>(Spawn(EnemyGargoyle, 200.0f, 1));
    ASSERT_NE(gargoyle, nullptr);
    ASSERT_NE(gargoyle->GetFlight(), nullptr);
    EXPECT_FALSE(gargoyle->GetFlight()->zoneFree);
    gargoyle->ResetToIdle();
    EXPECT_EQ(gargoyle->GetFlight()->current, GargoyleLeave);
    EXPECT_TRUE(gargoyle->GetFlight()->zoneFree);
    EXPECT_EQ(Gargoyle::Next(GargoyleLeave), GargoyleLeave);
    EXPECT_EQ(Gargoyle::Next(GargoyleWideHover), GargoyleCloseHover);
    EXPECT_EQ(Gargoyle::Next(GargoyleCloseHover), GargoyleWideHover);
    EXPECT_EQ(Gargoyle::Next(static_cast<GargoyleStateId>(9)), GargoyleWideHover);
    const float y = gargoyle->getPositionY();
    ASSERT_TRUE(StepUntil([&] { return gargoyle->getPositionY() > y + 150.0f; }, 600))
        << "state " << gargoyle->GetCurrentStateId() << " at " << gargoyle->getPositionY();
}

using WaspTest = EnemyLevelTest;

struct WaspStep {
    WaspStateId from;
    float dx, dy;  // the wasp from the hero
    WaspStateId to;
};

TEST_F(WaspTest, TheMeleeWaspWaitsClosesInStrikesChasesAndLeaves) {
    auto* wasp = dynamic_cast<MeleeWasp*>(Spawn(EnemyMeleeWasp, 400.0f));
    ASSERT_NE(wasp, nullptr);
    const engine::CCPoint heroAt = hero->getPosition();
    // Its flight first chose where it appeared.
    const float start = wasp->getPositionX() - heroAt.x;
    auto at = [&](float dx, float dy) { wasp->setPosition(heroAt + engine::CCPoint(dx, dy)); };
    const WaspStep steps[] = {
        {WaspWait, 400.0f, 100.0f, WaspWait},     {WaspWait, 250.0f, 100.0f, WaspClose},
        {WaspClose, 90.0f, 50.0f, WaspStrike},    {WaspClose, 90.0f, 20.0f, WaspClose},
        {WaspStrike, 120.0f, 50.0f, WaspClose},   {WaspStrike, 60.0f, 160.0f, WaspClose},
        {WaspStrike, 60.0f, 60.0f, WaspStrike},   {WaspClose, -10.0f, 20.0f, WaspBehind},
        {WaspBehind, 60.0f, 50.0f, WaspWait},     {WaspBehind, 40.0f, 50.0f, WaspBehind},
        {WaspLeave, 60.0f, 50.0f, WaspLeave},
    };
    for (const WaspStep& s : steps) {
        at(s.dx, s.dy);
        EXPECT_EQ(wasp->Next(s.from), s.to) << "from " << s.from << " at " << s.dx << ", " << s.dy;
    }
    // A living enemy between the hero and the wasp sends it back to wait.
    at(250.0f, 60.0f);
    Enemy* orc = Spawn(EnemyOrc, 100.0f);
    ASSERT_NE(orc, nullptr);
    EXPECT_EQ(wasp->Next(WaspStrike), WaspWait);
    orc->OnAttacked(hero, HeroBlow(orc, TargetZoneHead));
    while (!orc->IsDead()) orc->OnAttacked(hero, HeroBlow(orc, TargetZoneHead));
    EXPECT_EQ(wasp->Next(WaspStrike), WaspClose);
    // Far to the right of where it first chose, it leaves for good; and when sent away.
    at(start + 1250.0f, 60.0f);
    EXPECT_EQ(wasp->Next(WaspWait), WaspLeave);
    at(250.0f, 60.0f);
    wasp->ResetToIdle();
    EXPECT_EQ(wasp->Next(WaspWait), WaspLeave);
}

TEST_F(WaspTest, TheRangedWaspHoldsItsFireCloseUpUntilItHasBackedOff) {
    auto* wasp = dynamic_cast<RangedWasp*>(Spawn(EnemyRangedWasp, 400.0f));
    ASSERT_NE(wasp, nullptr);
    ASSERT_NE(wasp->GetSting(), nullptr);
    const float heroX = hero->getPositionX();
    const float start = wasp->getPositionX() - heroX;  // where its flight first chose
    auto at = [&](float dx) { wasp->setPosition(engine::CCPoint(heroX + dx, wasp->getPositionY())); };
    EXPECT_TRUE(wasp->GetSting()->IsEnabled());
    at(80.0f);
    EXPECT_EQ(wasp->Next(RangedWaspShoot), RangedWaspBackOff);
    EXPECT_FALSE(wasp->GetSting()->IsEnabled());
    at(160.0f);
    EXPECT_EQ(wasp->Next(RangedWaspShoot), RangedWaspShoot);
    EXPECT_FALSE(wasp->GetSting()->IsEnabled());  // back on only from backing off
    EXPECT_EQ(wasp->Next(RangedWaspBackOff), RangedWaspShoot);
    EXPECT_TRUE(wasp->GetSting()->IsEnabled());
    at(start + 1650.0f);
    EXPECT_EQ(wasp->Next(RangedWaspShoot), RangedWaspLeave);
    EXPECT_FALSE(wasp->GetSting()->IsEnabled());
    at(160.0f);
    EXPECT_EQ(wasp->Next(RangedWaspLeave), RangedWaspLeave);
}

TEST_F(WaspTest, EachKindBuzzesWhileOneOfItsWaspsIsNearTheHero) {
    hero->SetState(CharStateBattleIdle);
    Enemy* first = Spawn(EnemyMeleeWasp, 150.0f);
    Enemy* second = Spawn(EnemyMeleeWasp, 200.0f);
    Enemy* small = Spawn(EnemyRangedWasp, 1000.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(small, nullptr);
    Steps(1);
    EXPECT_EQ(MeleeWasp::NearHeroList().size(), 2u);
    EXPECT_TRUE(RangedWasp::NearHeroList().empty());
    for (Enemy* wasp : {first, second}) {
        while (!wasp->IsDead()) wasp->OnAttacked(hero, HeroBlow(wasp));
        Steps(1);
    }
    EXPECT_TRUE(MeleeWasp::NearHeroList().empty());
    // The level lets go of a wasp near the hero: it leaves the list.
    small->setPosition(hero->getPosition() + engine::CCPoint(150.0f, 100.0f));
    small->SyncBodyToNode();
    Steps(1);
    EXPECT_EQ(RangedWasp::NearHeroList().size(), 1u);
    level->GetObjectRegistry().RemoveObject(small);
    Steps(2);
    EXPECT_TRUE(RangedWasp::NearHeroList().empty());
}

}  // namespace
