// The electric eye ahead of the hero: it comes in through its boss segment's placeholder and
// hovers in its phase's band; its feelers fire homing stars, its ray passes the hero's block, every
// blow wears the feeler pool down until a feeler dies, a feelerless eye dives and bites, and it is
// killed once, its kill and rewards counted; in a second run the hero is too slow, it rises away
// ignoring every blow, and goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "BossFixture.h"
#include "Game/Characters/ICharacterWorld.h"
#include "Game/Utils/ScreenUtils.h"
#include "Game/Bosses/ElectricEye.h"
#include "Game/Bosses/Feeler.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/LevelFramework/ProjectileDef.h"

using namespace game;
using bosstest::BossLevelTest;
using bosstest::Drawn;
using bosstest::FixedBlow;
using bosstest::DrawnBox;

namespace {

int LiveFeelers(const ElectricEye& eye) {
    int live = 0;
    for (const Feeler* feeler : eye.GetFeelers()) live += feeler->IsDead() ? 0 : 1;
    return live;
}

// The ground's height under a point of the level, found from well above it.
float GroundUnder(float x, float y) {
    const engine::CCPoint from = ScreenUtils::ScreenToPhysics(engine::CCPoint(x, y + 300.0f));
    float distance = 0.0f;
    if (!ICharacterWorld::Current().RayCastGround(b2Vec2(from.x, from.y), b2Vec2(from.x, from.y - 40.0f), distance))
        return std::numeric_limits<float>::lowest();
    return y + 300.0f - (ScreenUtils::PhysicsToScreen(engine::CCPoint(0.0f, distance)) -
                         ScreenUtils::PhysicsToScreen(engine::CCPoint(0.0f, 0.0f))).y;
}

using ElectricEyeTest = BossLevelTest;

TEST_F(ElectricEyeTest, StandsAboveTheGroundWhereItFliesLowestAndItsFeelersRiseFromItsHead) {
    Boss* boss = BringBoss(BossElectricEye, 250.0f);
    ASSERT_NE(boss, nullptr);
    auto* eye = dynamic_cast<ElectricEye*>(boss);
    ASSERT_NE(eye, nullptr);
    hero->SetState(CharStateBattleIdle);
    // The ray phase keeps its top lowest, 50 to 70 above the ground: the ray is fired (and the
    // eye flinches at blows) there too.
    eye->SetPhase(ElectricEye::Ray, 100.0f);
    float lowest = std::numeric_limits<float>::max();
    int looked = 0;
    for (int frame = 0; frame < 600; ++frame) {
        Steps(1);
        if (frame % 90 == 0) boss->OnAttacked(hero, HeroBlow(boss));
        KeepHeroAlive();
        if (frame < 240) continue;  // on its way down
        const DrawnBox body = Drawn(*eye);
        ASSERT_FALSE(body.Empty());
        const float ground = GroundUnder(boss->getPositionX(), boss->getPositionY());
        lowest = std::min(lowest, body.bottom - ground);
        ++looked;
        // Each feeler stands on the head's upper part, clear of its face, and rises well above it.
        for (const Feeler* feeler : eye->GetFeelers()) {
            if (feeler->IsDead()) continue;
            const DrawnBox stalk = Drawn(*feeler);
            ASSERT_FALSE(stalk.Empty());
            EXPECT_GE(stalk.bottom, body.bottom + 0.6f * (body.top - body.bottom)) << "frame " << frame;
            EXPECT_LE(stalk.bottom, body.top + 2.0f) << "frame " << frame << ": it floats above the eye";
            EXPECT_GT(stalk.top, body.top + 20.0f) << "frame " << frame;
            EXPECT_GT(stalk.left, body.left) << "frame " << frame << ": its root is off the head";
            EXPECT_LT(stalk.left, body.right) << "frame " << frame << ": its root is off the head";
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(looked, 0);
    EXPECT_GE(lowest, 0.0f) << "its lowest drawn point went into the ground";
    EXPECT_LT(lowest, 30.0f) << "it flies low in its ray phase";
}

TEST_F(ElectricEyeTest, HoversFiresStarsAndItsRayLosesFeelersToItsPoolBitesAndDiesOnce) {
    Boss* boss = MeetBoss(BossElectricEye, 300.0f);
    ASSERT_NE(boss, nullptr) << "hero at " << hero->getPositionX();
    auto* eye = dynamic_cast<ElectricEye*>(boss);
    ASSERT_NE(eye, nullptr);
    GameController& controller = GameController::Instance();
    RunStatistics& stats = RunStatistics::Instance();
    EXPECT_EQ(boss->GetName(), "Boss::ElectrictEye");
    EXPECT_FALSE(boss->ShowsAlertIcon());
    EXPECT_FALSE(boss->AllowsAirAttack());
    ASSERT_EQ(eye->GetFeelers().size(), 3u);
    for (Feeler* feeler : eye->GetFeelers()) {
        EXPECT_EQ(feeler->GetName(), "Boss::Feeler");
        EXPECT_FALSE(feeler->IsTargetable());
        EXPECT_EQ(feeler->GetDamage(), 75);
    }
    EXPECT_EQ(eye->GetFeelerPoolMax(), std::min(200, 180 + 25 * boss->GetLevel()));

    // It flies ahead of the waiting hero, within its phase's band and above the ground; the
    // feelers hang from it.
    hero->SetState(CharStateBattleIdle);
    Steps(240);
    KeepHeroAlive();
    const float gap = boss->getPositionX() - hero->getPositionX();
    EXPECT_GT(gap, 60.0f);
    EXPECT_LT(gap, 400.0f);
    EXPECT_GT(eye->GetHeight(), 40.0f);
    EXPECT_EQ(eye->GetLiveFeelers(), 3);
    const Feeler* first = eye->GetFeelers().front();
    EXPECT_NEAR(first->getPositionX(), boss->getPositionX() + first->GetOffset().x, 30.0f);

    // A feeler fires a homing star at the hero; the star lives at most 1.5 s (and a pop).
    eye->SetPhase(ElectricEye::Hover, 100.0f);
    eye->HurryFeelers();
    const auto starsInFlight = [&] {
        size_t count = 0;
        for (Feeler* feeler : eye->GetFeelers())
            if (RangedAttackType* stars = feeler->GetStarAttack()) count += stars->GetProjectiles().size();
        return count;
    };
    ASSERT_TRUE(StepUntil([&] { return starsInFlight() > 0; }, 300)) << "gap " << boss->getPositionX() - hero->getPositionX();
    EXPECT_TRUE(StepUntil([&] { return starsInFlight() == 0; }, 120));

    // The ray: in its ray phase it sinks, fires, and the hero's block does not stop it.
    eye->SetPhase(ElectricEye::Ray, 100.0f);
    ASSERT_TRUE(StepUntil([&] { return eye->IsRayFiring(); }, 900))
        << "gap " << boss->getPositionX() - hero->getPositionX() << " height " << eye->GetHeight();
    hero->SetState(CharStateBattleIdle);
    ASSERT_TRUE(hero->SetState(CharStateBlock));
    ASSERT_TRUE(StepUntil([&] { return eye->IsBlastVisible(); }, 300));
    EXPECT_TRUE(boss->IgnoresBlock());
    EXPECT_EQ(boss->GetDamage(), std::min(500, 120 + 25 * boss->GetLevel())) << "the ray's damage";
    ASSERT_NE(eye->GetRayEntity(), nullptr);
    EXPECT_TRUE(eye->GetRayEntity()->IsActive()) << "it points at the hero";
    ASSERT_TRUE(StepUntil([&] { return !eye->IsRayFiring(); }, 300));
    EXPECT_TRUE(eye->IsRayCooling());
    EXPECT_FALSE(eye->GetRayEntity()->IsActive());
    EXPECT_EQ(boss->GetDamage(), std::min(300, 50 + 25 * boss->GetLevel())) << "its own damage once the blast is gone";
    hero->SetState(CharStateBattleIdle);
    ASSERT_TRUE(StepUntil([&] { return !eye->IsRayCooling(); }, 90)) << "a one-second pause after the ray";

    // Blows wear the pool down: the first live feeler flinches, and a blow of twice the pool and
    // one kills two feelers and leaves the third's pool one short.
    const int pool = eye->GetFeelerPoolMax();
    const int hp = boss->GetHitPoints();
    FixedBlow small(hero, 5);
    auto blow = HeroBlow(boss);
    boss->OnAttacked(&small, blow);
    EXPECT_EQ(boss->GetHitPoints(), hp - 5);
    EXPECT_EQ(eye->GetFeelerPool(), pool - 5);
    EXPECT_EQ(LiveFeelers(*eye), 3);
    eye->SetPhase(ElectricEye::Hover, 100.0f);
    // Fill the pool again first: one blow of exactly what is left kills the first feeler.
    FixedBlow rest(hero, pool - 5);
    boss->OnAttacked(&rest, HeroBlow(boss));
    EXPECT_EQ(LiveFeelers(*eye), 2);
    EXPECT_EQ(eye->GetFeelerPool(), pool);
    EXPECT_TRUE(eye->GetFeelers().front()->IsDead());
    Steps(2);
    EXPECT_EQ(eye->GetLiveFeelers(), 2);

    // With a feeler gone it dives at the hero and bites once; its jaws stay bloodied.
    eye->SetPhase(ElectricEye::Hover, 100.0f);
    eye->HurryJaw();
    KeepHeroAlive();
    ASSERT_TRUE(StepUntil([&] { return eye->GetPhase() == ElectricEye::JawDive; }, 900))
        << "gap " << boss->getPositionX() - hero->getPositionX();
    int health = stats.GetHealth();
    ASSERT_TRUE(StepUntil([&] { return eye->HasJawHit(); }, 900))
        << "gap " << boss->getPositionX() - hero->getPositionX() << " dy " << boss->getPositionY() - hero->getPositionY();
    EXPECT_LT(stats.GetHealth(), health);
    EXPECT_TRUE(eye->HasBitten());
    ASSERT_TRUE(StepUntil([&] { return eye->GetPhase() == ElectricEye::Hover; }, 300));
    // It flies off to its hovering band again.
    hero->SetState(CharStateBattleIdle);
    ASSERT_TRUE(StepUntil([&] { return boss->getPositionX() - hero->getPositionX() > 150.0f; }, 600));

    // Twice the pool and one more: two feelers die at once, the rest of the blow stays in the pool.
    FixedBlow big(hero, 2 * pool + 1);
    boss->OnAttacked(&big, HeroBlow(boss));
    EXPECT_EQ(LiveFeelers(*eye), 0);

    // Killed: counted once with its rewards, and the countdown stops.
    const int kills = stats.GetBossKillCount(BossElectricEye);
    const int crystals = stats.GetCrystals();
    FixedBlow fatal(hero, boss->GetHitPoints());
    boss->OnAttacked(&fatal, HeroBlow(boss));
    ASSERT_TRUE(boss->IsDead());
    boss->OnAttacked(&fatal, HeroBlow(boss));
    EXPECT_EQ(stats.GetBossKillCount(BossElectricEye), kills + 1);
    EXPECT_GT(stats.GetCrystals(), crystals);
    EXPECT_TRUE(controller.GetBossCountdown().IsKilled());
    EXPECT_TRUE(boss->IsFinished());
    for (const Feeler* feeler : eye->GetFeelers()) EXPECT_TRUE(feeler->IsDead());
}

TEST_F(ElectricEyeTest, ChoosesItsPhasesByItsFeelersAndHits) {
    Boss* boss = BringBoss(BossElectricEye, 250.0f);
    ASSERT_NE(boss, nullptr);
    auto* eye = dynamic_cast<ElectricEye*>(boss);
    ASSERT_NE(eye, nullptr);
    // From the ray phase it hovers again unless three blows earned another ray.
    eye->SetPhase(ElectricEye::Ray, 100.0f);
    EXPECT_EQ(eye->ChoosePhase(), ElectricEye::Hover);
    FixedBlow tap(hero, 1);
    for (int i = 0; i < 3; ++i) boss->OnAttacked(&tap, HeroBlow(boss));
    EXPECT_EQ(eye->GetHitCount(), 3);
    EXPECT_EQ(eye->ChoosePhase(), ElectricEye::Ray);
    EXPECT_EQ(eye->GetHitCount(), 0);
    // From hovering, three blows make the ray certain (closing in starts its count afresh).
    eye->SetPhase(ElectricEye::Hover, 100.0f);
    for (int i = 0; i < 3; ++i) boss->OnAttacked(&tap, HeroBlow(boss));
    EXPECT_EQ(eye->ChoosePhase(), ElectricEye::Ray);
    // The dive and the leave keep their phase.
    for (int phase : {int(ElectricEye::JawDive), int(ElectricEye::LeavePhase)}) {
        eye->SetPhase(phase, 100.0f);
        EXPECT_EQ(eye->ChoosePhase(), phase);
    }
    // With all three feelers alive it never dives.
    eye->SetPhase(ElectricEye::Hover, 100.0f);
    eye->HurryJaw();
    Steps(120);
    EXPECT_NE(eye->GetPhase(), ElectricEye::JawDive);
}

// The step whose phase runs out picks the next phase, but its height is still steered by the band
// it began in: hovering inside the hover band, the step that picks the ray phase does not yet pull
// it down towards the ray's band.
TEST_F(ElectricEyeTest, TheStepThatPicksANewPhaseSteersItsHeightByTheBandItBeganIn) {
    Boss* boss = BringBoss(BossElectricEye, 250.0f);
    ASSERT_NE(boss, nullptr);
    auto* eye = dynamic_cast<ElectricEye*>(boss);
    ASSERT_NE(eye, nullptr);
    hero->SetState(CharStateBattleIdle);
    const ElectricEyePhase hover = eye->GetPhases().at(ElectricEye::Hover);
    const ElectricEyePhase ray = eye->GetPhases().at(ElectricEye::Ray);
    eye->SetPhase(ElectricEye::Hover, 100.0f);
    ASSERT_TRUE(StepUntil(
        [&] {
            KeepHeroAlive();
            return eye->GetHeight() > ray.maxHeight + 40.0f && eye->GetHeight() > hover.minHeight + 10.0f &&
                   eye->GetHeight() < hover.maxHeight - 10.0f;
        },
        600))
        << "height " << eye->GetHeight();
    ASSERT_GT(eye->getPositionX(), hero->getPositionX());
    ASSERT_GT(eye->getPositionY(), hero->getPositionY());
    // Three blows make the ray the next phase; the hover phase ends at the next step.
    FixedBlow tap(hero, 1);
    for (int i = 0; i < 3; ++i) boss->OnAttacked(&tap, HeroBlow(boss));
    eye->SetPhase(ElectricEye::Hover, 0.0f);
    Steps(1);
    ASSERT_EQ(eye->GetPhase(), ElectricEye::Ray);
    EXPECT_EQ(eye->GetAcceleration().y, 0.0f) << "height " << eye->GetHeight();
    // From the next step on it sinks towards the ray's band.
    Steps(1);
    EXPECT_LT(eye->GetAcceleration().y, 0.0f) << "height " << eye->GetHeight();
}

TEST_F(ElectricEyeTest, TooSlowAHeroLetsItRiseAwayUntouchableAndNothingOfItStays) {
    const int kills = RunStatistics::Instance().GetBossKillCount(BossElectricEye);
    Boss* boss = MeetBoss(BossElectricEye, 320.0f);
    ASSERT_NE(boss, nullptr);
    auto* eye = dynamic_cast<ElectricEye*>(boss);
    ASSERT_NE(eye, nullptr);
    GameController& controller = GameController::Instance();
    hero->SetState(CharStateBattleIdle);
    Steps(30);
    RunFurther(260.0f);
    Steps(2);
    EXPECT_TRUE(controller.GetBossCountdown().IsTimedOut());
    EXPECT_EQ(eye->GetPhase(), ElectricEye::LeavePhase);
    // Blows are ignored entirely: no hit points and no pool lost.
    const int hp = boss->GetHitPoints();
    const int pool = eye->GetFeelerPool();
    boss->OnAttacked(hero, HeroBlow(boss));
    EXPECT_EQ(boss->GetHitPoints(), hp);
    EXPECT_EQ(eye->GetFeelerPool(), pool);
    const float y = boss->getPositionY();
    Steps(60);
    EXPECT_GT(boss->getPositionY(), y) << "it rises away";
    hero->SetState(CharStateMove);
    ASSERT_TRUE(StepUntil([&] { return IsGone(boss); }, 3000));
    EXPECT_EQ(RunStatistics::Instance().GetBossKillCount(BossElectricEye), kills);
}

}  // namespace
