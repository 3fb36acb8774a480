// The yeti's and the dark knight's counter against a hero who jumps over them from their left: when
// it starts, the one hit it deals within its reach with its own push, and its end. Also the yeti's
// second blow, which knocks the hero down.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "Game/Enemies/Kinds/DarkKnight.h"
#include "Game/Enemies/Kinds/JumpCounter.h"
#include "Game/Enemies/Kinds/Yeti.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Physics/PhxEntity.h"

using namespace game;
using enemytest::EnemyLevelTest;

namespace {

class JumpCounterTest : public EnemyLevelTest {
protected:
    // The hero in the state, dx and dy points from the enemy, rising or not.
    void PlaceHero(Enemy* enemy, CharacterStateId state, float dx, float dy, float verticalSpeed) {
        hero->SetState(CharStateMove);
        hero->SetState(state);
        ASSERT_EQ(hero->GetCurrentStateId(), state);
        hero->setPosition(engine::CCPoint(enemy->getPositionX() + dx, enemy->getPositionY() + dy));
        hero->SyncBodyToNode();
        if (b2Body* body = hero->GetBody()) body->SetLinearVelocity(b2Vec2(0.0f, verticalSpeed));
    }
    static JumpCounter& CounterOf(Enemy* enemy) {
        if (auto* yeti = dynamic_cast<Yeti*>(enemy)) return yeti->GetCounter();
        return dynamic_cast<DarkKnight*>(enemy)->GetCounter();
    }
};

struct StartCase {
    int kind;
    CharacterStateId heroState;
    float dx, dy, verticalSpeed;
    bool starts;
};

TEST_F(JumpCounterTest, OnlyAJumpingHeroOnItsLeftAndHighEnoughStartsIt) {
    const StartCase cases[] = {
        {EnemyYeti, CharStateJump, -30.0f, 90.0f, 0.0f, true},
        {EnemyYeti, CharStateJump, -30.0f, 70.0f, 0.0f, false},   // not rising: more than 80 up
        {EnemyYeti, CharStateJump, -30.0f, 5.0f, 3.0f, true},     // rising: any height above
        {EnemyYeti, CharStateJump, -30.0f, -5.0f, 3.0f, false},
        {EnemyYeti, CharStateFall, -30.0f, 90.0f, 0.0f, false},
        {EnemyYeti, CharStateJump, 30.0f, 90.0f, 0.0f, false},    // on its right
        {EnemyYeti, CharStateJump, 0.0f, 90.0f, 0.0f, false},     // right above it
        {EnemyDarkKnight, CharStateJump, -30.0f, 70.0f, 0.0f, true},  // the knight: more than 60
        {EnemyDarkKnight, CharStateJump, -30.0f, 50.0f, 0.0f, false},
    };
    for (const StartCase& c : cases) {
        Enemy* enemy = Spawn(c.kind, 300.0f);
        ASSERT_NE(enemy, nullptr);
        JumpCounter& counter = CounterOf(enemy);
        ASSERT_NE(counter.GetSensor(), nullptr);
        ASSERT_NE(counter.GetSensor()->GetBody(), nullptr);
        PlaceHero(enemy, c.heroState, c.dx, c.dy, c.verticalSpeed);
        counter.OnHeroContact();
        EXPECT_EQ(counter.IsActive(), c.starts) << "kind " << c.kind << " dx " << c.dx << " dy " << c.dy;
        EXPECT_EQ(enemy->IsFrozen(), c.starts);
        EXPECT_EQ(enemy->IsBumpEnabled(), !c.starts);
        level->GetObjectRegistry().RemoveObject(enemy);
        Steps(2);
    }
}

struct HitCase {
    int kind;
    b2Vec2 pushOnLeft;  // the push of a hero still on its left when struck
};

class JumpCounterHitTest : public JumpCounterTest, public testing::WithParamInterface<HitCase> {};

TEST_P(JumpCounterHitTest, ItStrikesOnceWithItsPushWhileItRunsAndThenLetsGo) {
    Enemy* enemy = Spawn(GetParam().kind, 200.0f);
    ASSERT_NE(enemy, nullptr);
    JumpCounter& counter = CounterOf(enemy);
    EXPECT_FALSE(enemy->GetPushVelocity(AttackData()).has_value());
    PlaceHero(enemy, CharStateJump, -20.0f, 100.0f, 0.0f);
    // He hangs there until the blow: only the counter is looked at.
    if (b2Body* body = hero->GetBody()) body->SetGravityScale(0.0f);
    counter.OnHeroContact();
    ASSERT_TRUE(counter.IsActive());
    EXPECT_EQ(enemy->GetCurrentStateId(), CharStateBattleIdle);
    EXPECT_FALSE(enemy->IsFlipped());  // it faces the hero on its left

    // A second contact while it runs starts nothing new.
    counter.OnHeroContact();
    RunStatistics& stats = RunStatistics::Instance();
    const int health = stats.GetHealth();
    ASSERT_TRUE(StepUntil([&] { return counter.IsHitDone(); }, 120));
    EXPECT_LT(stats.GetHealth(), health);
    // Pushed away from the side he was on when struck (the jump carries him on over it).
    const bool onRight = hero->getPositionX() > enemy->getPositionX();
    const std::optional<b2Vec2> push = enemy->GetPushVelocity(AttackData());
    ASSERT_TRUE(push.has_value());
    EXPECT_FLOAT_EQ(push->x, onRight ? -GetParam().pushOnLeft.x : GetParam().pushOnLeft.x) << "on the right " << onRight;
    EXPECT_FLOAT_EQ(push->y, GetParam().pushOnLeft.y);
    EXPECT_TRUE(StepUntil([&] { return hero->GetCurrentStateId() == CharStateRagdoll; }, 10));
    const int hurt = stats.GetHealth();

    ASSERT_TRUE(StepUntil([&] { return !counter.IsActive(); }, 90));  // at its end or the time-out
    EXPECT_EQ(stats.GetHealth(), hurt);
    EXPECT_FALSE(enemy->GetPushVelocity(AttackData()).has_value());
    EXPECT_TRUE(enemy->IsBumpEnabled());
    EXPECT_FALSE(enemy->IsFrozen());
}

TEST_P(JumpCounterHitTest, AHeroBeyondItsReachAtTheBlowIsNotHitAndTheCounterStillEnds) {
    Enemy* enemy = Spawn(GetParam().kind, 200.0f);
    ASSERT_NE(enemy, nullptr);
    JumpCounter& counter = CounterOf(enemy);
    PlaceHero(enemy, CharStateJump, -20.0f, enemy->getContentSize().height + 60.0f, 0.0f);
    if (b2Body* body = hero->GetBody()) body->SetGravityScale(0.0f);
    counter.OnHeroContact();
    ASSERT_TRUE(counter.IsActive());
    const int health = RunStatistics::Instance().GetHealth();
    ASSERT_TRUE(StepUntil([&] { return !counter.IsActive(); }, 90));
    EXPECT_FALSE(counter.IsHitDone());
    EXPECT_EQ(RunStatistics::Instance().GetHealth(), health);
}

INSTANTIATE_TEST_SUITE_P(Kinds, JumpCounterHitTest,
                         testing::Values(HitCase{EnemyYeti, b2Vec2(16.0f, 0.0f)},
                                         HitCase{EnemyDarkKnight, b2Vec2(-2.0f, 4.0f)}),
                         [](const testing::TestParamInfo<HitCase>& info) {
                             return info.param.kind == EnemyYeti ? std::string("Yeti") : std::string("DarkKnight");
                         });

TEST_F(JumpCounterTest, TheYetisSecondBlowKnocksDownAndItsFirstDoesNot) {
    Enemy* yeti = Spawn(EnemyYeti, 300.0f);
    ASSERT_NE(yeti, nullptr);
    for (CharacterAnimationId animation : {AnimAttackHead, AnimAttackTorso}) {
        TargetZone zone;
        zone.zone = TargetZoneTorso;
        zone.attackerAnimationId = animation;
        auto attack = std::make_shared<AttackData>();
        attack->zone = &zone;
        yeti->SetAttackEnergy(5.0f);
        yeti->ConsumeAttackEnergy(attack);
        EXPECT_EQ(yeti->GetAttackEnergy(), 0.0f);
        EXPECT_FLOAT_EQ(attack->knockDown, animation == AnimAttackTorso ? Yeti::KnockDownOfSecondBlow : 0.0f);
    }
}

}  // namespace
