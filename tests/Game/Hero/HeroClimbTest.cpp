// The hero's climb: the height classes, the low-climb toggle, the travel of the body, the jump
// near the top, and the requests that pass straight on to the run.
#include <cmath>

#include "Game/Hero/HeroClimb.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/TriggerUserData.h"
#include "LiveStateFixture.h"

using namespace game;
using namespace livestatetest;

namespace {

// Each test puts the hero in the run, stands a trigger ahead of him and asks for a climb with a
// request that points at it. The run is a scripted state here, so the tests can count its entries
// and events and read the start frame it was given.
class HeroClimbTest : public LiveStateTest {
protected:
    void SetUp() override {
        LiveStateTest::SetUp();
        // The numbers are frame counts. One step shows one more frame, so they also fix how many
        // steps each climb lasts.
        hero->GiveFigure({{"running_climb_2a", 10}, {"running_climb_2b", 12}, {"running_climb_3a", 20},
                          {"running_climb_4a", 30}, {"running_climb_5a", 40}});
        if (WithAnimations()) {
            hero->AddAnimation(AnimClimbLowA, "running_climb_2a");
            hero->AddAnimation(AnimClimbLowB, "running_climb_2b");
            hero->AddAnimation(AnimClimb3, "running_climb_3a");
            hero->AddAnimation(AnimClimb4, "running_climb_4a");
            hero->AddAnimation(AnimClimb5, "running_climb_5a");
        }
        BuildMachine({CharStateClimb}, CharStateMove);
        Body()->SetTransform(b2Vec2(2.0f, 1.0f), 0.0f);
        trigger = std::make_unique<PhxEntity>(PhxKindTrigger, nullptr);
        PhxCharacterTrigger description(b2Vec2(0.5f, 1.0f), b2Vec2(0.0f, 0.0f), false);
        trigger->CreateBody(description);
    }
    void TearDown() override {
        // The trigger goes before the base fixture is torn down, because its body was created
        // after the base SetUp and must not outlast what that set up.
        trigger.reset();
        LiveStateTest::TearDown();
    }
    // Puts the trigger ahead of the hero with its upper corner `tiles` tiles above his feet.
    void PlaceTrigger(float tiles, float ahead = 1.5f) {
        b2Body* body = trigger->GetBody();
        const b2Vec2 feet = Body()->GetPosition();
        // The first move brings the body level with the feet, so that the top measured next is
        // relative to them wherever the last case left the trigger. The second move shifts it by
        // the difference: with a top 1 m above the feet and a wish for 3 tiles of 1 m, the body
        // rises 2 m.
        body->SetTransform(b2Vec2(feet.x + ahead, feet.y), 0.0f);
        const float top = PhysicsWorld::FixtureBounds(body->GetFixtureList()).upperBound.y;
        body->SetTransform(b2Vec2(feet.x + ahead, feet.y + tiles * TileMap::TileSizeInMetres.height - (top - feet.y)),
                           0.0f);
    }
    std::shared_ptr<ClimbData> Request(bool withTrigger = true) {
        auto data = std::make_shared<ClimbData>();
        // The request only borrows the entity; the fixture keeps ownership, so a request must not
        // be used after the trigger is reset.
        if (withTrigger) data->trigger = trigger.get();
        return data;
    }
    // SetUp asks this rather than a constructor, so the override in a derived fixture already
    // takes effect.
    virtual bool WithAnimations() const { return true; }
    HeroClimb* Climb() { return State<HeroClimb>(CharStateClimb); }
    // Plays the climb until it hands over to the run (at most `limit` steps).
    void ClimbToTheEnd(int limit = 100) {
        // The limit keeps a climb that never ends from hanging the test. Nothing is reported when
        // it is reached, so callers check the state themselves.
        for (int i = 0; i < limit && Current() == CharStateClimb; ++i) Step();
    }

    std::unique_ptr<PhxEntity> trigger;
};

TEST_F(HeroClimbTest, TheHeightPicksTheClassItsAnimationAndItsPush) {
    EXPECT_EQ(HeroClimb::ClassOfHeight(0.0f), 2);
    // NaN compares false with every limit, and the expected result is the tallest class, not the
    // low climb.
    EXPECT_EQ(HeroClimb::ClassOfHeight(std::nanf("")), 5);
    struct Case {
        float tiles;
        int climbClass;
        const char* animation;  // null for the low climbs, which alternate
        float push;
    };
    // The pairs sit on both sides of each limit: 2.15 tiles is still class 2 and 2.16 is class 3,
    // and likewise at 3.15 and 4.15. Only the low class keeps the run speed as its push.
    for (const Case& c : {Case{1.0f, 2, nullptr, Character::RunSpeed}, Case{2.15f, 2, nullptr, Character::RunSpeed},
                          Case{2.16f, 3, "running_climb_3a", 0.0f}, Case{3.15f, 3, "running_climb_3a", 0.0f},
                          Case{3.16f, 4, "running_climb_4a", 0.0f}, Case{4.15f, 4, "running_climb_4a", 0.0f},
                          Case{4.16f, 5, "running_climb_5a", 0.0f}, Case{7.0f, 5, "running_climb_5a", 0.0f}}) {
        PlaceTrigger(c.tiles);
        ASSERT_TRUE(hero->SetState(CharStateClimb, Request())) << c.tiles;
        ASSERT_EQ(Current(), CharStateClimb) << c.tiles;
        EXPECT_EQ(Climb()->GetClimbClass(), c.climbClass) << c.tiles;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Either low climb passes, as which one plays depends on the entries before it.
        if (c.animation != nullptr)
            EXPECT_EQ(hero->Playing(), c.animation) << c.tiles;
        else
            EXPECT_EQ(hero->Playing().rfind("running_climb_2", 0), 0u) << c.tiles;
        EXPECT_FLOAT_EQ(Climb()->GetPush().x, c.push) << c.tiles;
        // The rise is in metres and the case in tiles; they compare directly because a tile is 1 m
        // high.
        EXPECT_NEAR(Climb()->GetTarget().y - Climb()->GetStart().y, c.tiles, 1e-4f) << c.tiles;
        ASSERT_TRUE(hero->SetState(CharStateMove));
        Body()->SetTransform(b2Vec2(2.0f, 1.0f), 0.0f);
    }
}

TEST_F(HeroClimbTest, LowClimbsAlternateOnEveryEntryAndTheRunTakesUpAtTheirFrame) {
    struct Visit {
        bool pastTheTrigger;
        const char* animation;  // null: straight on to the run
        int runFrame;           // the start frame state 1 gets (-1: none)
    };
    // The order matters, since the toggle carries over between visits: a, b, then a's turn is
    // spent on the visit that is passed on, so the fourth visit plays b again and the fifth a. The
    // run starts at frame 20 after a and at 0 after b.
    const Visit visits[] = {{false, "running_climb_2a", 20},
                            {false, "running_climb_2b", 0},
                            {true, nullptr, -1},  // the toggle flips here as well
                            {false, "running_climb_2b", 0},
                            {false, "running_climb_2a", 20}};
    for (const Visit& v : visits) {
        Body()->SetTransform(b2Vec2(2.0f, 1.0f), 0.0f);
        // With no distance ahead the trigger stands at the hero's own x, which leaves nothing to
        // climb towards.
        PlaceTrigger(1.5f, v.pastTheTrigger ? 0.0f : 1.5f);
        // Drawn again before every visit, so that the check below shows the climb itself putting
        // the weapon away.
        hero->SetWeaponVisible(true);
        // Both counters run on through all visits, so only their growth since this point is
        // compared.
        const int moveEntries = scripted[CharStateMove]->entries;
        const int leftRun = Events(CharStateMove, CharacterEvents::Interrupted);
        ASSERT_TRUE(hero->SetState(CharStateClimb, Request()));
        EXPECT_FALSE(hero->IsWeaponVisible());
        EXPECT_FALSE(hero->IsGroundProbeActive());
        if (v.animation == nullptr) {
            EXPECT_EQ(Current(), CharStateMove);
            EXPECT_EQ(scripted[CharStateMove]->entries, moveEntries + 1);
            // The climb itself is the state just left then, and it ignores the news.
            EXPECT_EQ(Events(CharStateMove, CharacterEvents::Interrupted), leftRun);
        } else {
            // The run hears that it was left.
            EXPECT_EQ(Events(CharStateMove, CharacterEvents::Interrupted), leftRun + 1);
            EXPECT_EQ(hero->Playing(), v.animation);
            ClimbToTheEnd();
            EXPECT_EQ(Current(), CharStateMove);
        }
        // The passed-on visit follows one that gave frame 0, so its -1 also shows that no earlier
        // start frame is left over.
        EXPECT_EQ(RunStartFrame(), v.runFrame) << (v.animation ? v.animation : "passed on");
    }
}

TEST_F(HeroClimbTest, AJumpIsAllowedOnlyOnceTheClassJumpFrameHasPassed) {
    struct Case {
        float tiles;
        int lastRefusedFrame;
    };
    // The heights select classes 2, 3, 4 and 5 in turn. The bound is strict: in class 3 a jump is
    // refused at frame 12 and accepted one step later, at frame 13.
    for (const Case& c : {Case{1.0f, 5}, Case{3.0f, 12}, Case{4.0f, 22}, Case{5.0f, 25}}) {
        PlaceTrigger(c.tiles);
        ASSERT_TRUE(hero->SetState(CharStateClimb, Request()));
        Step(c.lastRefusedFrame);  // frame index lastRefusedFrame now shows
        EXPECT_EQ(hero->Figure()->GetState().currentFrame, c.lastRefusedFrame) << c.tiles;
        EXPECT_FALSE(hero->SetState(CharStateJump)) << c.tiles;
        // The swipe has to obey the same frame limit as the direct state change, or it would be a
        // way round it.
        EXPECT_FALSE(hero->SetEvent(CharacterEvents::SwipeUp)) << c.tiles;
        Step();
        EXPECT_TRUE(hero->SetState(CharStateJump)) << c.tiles;
        EXPECT_EQ(Current(), CharStateJump) << c.tiles;
        ASSERT_TRUE(hero->SetState(CharStateMove));
        Body()->SetTransform(b2Vec2(2.0f, 1.0f), 0.0f);
    }
}

TEST_F(HeroClimbTest, OnlyAHitDeathOrResurrectionInterruptsAClimb) {
    struct Case {
        CharacterStateId target;
        bool allowed;
    };
    // The run is allowed as well, because the climb ends by handing over to it.
    for (const Case& c : {Case{CharStateFall, false}, Case{CharStateBlock, false}, Case{CharStateSlide, false},
                          Case{CharStateRunningIdle, false}, Case{CharStateBattleIdle, false},
                          Case{CharStateRagdoll, false}, Case{CharStateClimb, false}, Case{CharStateHit, true},
                          Case{CharStateDeath, true}, Case{CharStateResurrection, true}, Case{CharStateMove, true}}) {
        PlaceTrigger(3.0f);
        ASSERT_TRUE(hero->SetState(CharStateClimb, Request()));
        // A second climb gets a proper request, so its refusal comes from the running climb and
        // not from a missing trigger.
        EXPECT_EQ(hero->SetState(c.target, c.target == CharStateClimb ? Request() : nullptr), c.allowed) << c.target;
        EXPECT_EQ(Current() == CharStateClimb, !c.allowed) << c.target;
        // A refused case leaves the hero climbing, and a climb cannot be entered from itself, so
        // the next case would fail at its entry.
        if (Current() == CharStateClimb) hero->SetState(CharStateMove);
        Body()->SetTransform(b2Vec2(2.0f, 1.0f), 0.0f);
    }
}

TEST_F(HeroClimbTest, TheBodyTravelsTheStraightLineUntilSeventyPercentThenSitsOnTheTarget) {
    PlaceTrigger(3.0f);  // class 3: 20 frames
    ASSERT_TRUE(hero->SetState(CharStateClimb, Request()));
    const b2Vec2 start = Climb()->GetStart();
    const b2Vec2 target = Climb()->GetTarget();
    const engine::CCPoint targetPoints = ScreenUtils::PhysicsToScreen(engine::CCPoint(target.x, target.y));
    // The loop stops at 19 so that the 20-frame climb is still running at each check.
    for (int step = 1; step <= 19; ++step) {
        Step();  // the machine places the body by the frame shown in the step before
        const float progress = static_cast<float>(step - 1) / 20.0f;
        // Step 15 places the body by frame 14: 14 / 20 is exactly the limit and still on the line,
        // 0.7 of the way. Step 16 gives 0.75 and puts the body on the target, where it stays.
        const b2Vec2 expected = progress > 0.7f ? target : progress * target + (1.0f - progress) * start;
        EXPECT_NEAR(Body()->GetPosition().x, expected.x, 1e-4f) << step;
        EXPECT_NEAR(Body()->GetPosition().y, expected.y, 1e-4f) << step;
        EXPECT_FLOAT_EQ(Body()->GetLinearVelocity().x, 0.0f) << step;
        // The figure stands at the target from the first step, while the body is still on its way;
        // the two positions agree only after the jump to the target.
        EXPECT_FLOAT_EQ(hero->getPosition().x, targetPoints.x) << step;
        EXPECT_FLOAT_EQ(hero->getPosition().y, targetPoints.y) << step;
    }
}

TEST_F(HeroClimbTest, ALowClimbStartsWithTheRunSpeedAndLosesIt) {
    PlaceTrigger(1.0f);
    ASSERT_TRUE(hero->SetState(CharStateClimb, Request()));
    // The push loses 180 m/s each second, before it is first applied. With a step of 0.0166 s that
    // is 2.988 a step: 8 becomes 5.012, then 2.024, and the third step would go below zero, so it
    // stops at 0 and the hero is never pushed backwards.
    const float expected[] = {8.0f - 180.0f * kStep, 8.0f - 2 * 180.0f * kStep, 0.0f, 0.0f};
    for (float push : expected) {
        Step();
        EXPECT_NEAR(Body()->GetLinearVelocity().x, push, 1e-4f);
        EXPECT_FLOAT_EQ(Body()->GetLinearVelocity().y, 0.0f);
    }
}

TEST_F(HeroClimbTest, ARequestWithoutALiveTriggerRunsOn) {
    // The change of state still counts as accepted, although the hero ends up in the run. The next
    // request goes further and brings no climb data at all.
    ASSERT_TRUE(hero->SetState(CharStateClimb, Request(false)));
    EXPECT_EQ(Current(), CharStateMove);
    ASSERT_TRUE(hero->SetState(CharStateClimb));
    EXPECT_EQ(Current(), CharStateMove);
    // The entity went with its segment: the trigger placer cleared the record's pointer.
    trigger.reset();
    ASSERT_TRUE(hero->SetState(CharStateClimb, Request(false)));
    EXPECT_EQ(Current(), CharStateMove);
    // None of the three requests may tell the run that it was left, since it simply carries on.
    EXPECT_EQ(Events(CharStateMove, CharacterEvents::Interrupted), 0);
}

// A figure without climb animations: the climb could never end, so the run goes on at once.
class HeroClimbWithoutAnimationsTest : public HeroClimbTest {
protected:
    bool WithAnimations() const override { return false; }
};

TEST_F(HeroClimbWithoutAnimationsTest, TheRunGoesOnAtOnce) {
    PlaceTrigger(3.0f);
    ASSERT_TRUE(hero->SetState(CharStateClimb, Request()));
    EXPECT_EQ(Current(), CharStateMove);
    // Unlike a climb passed on for lack of distance, this one has picked its class, and the run
    // still gets a start frame.
    EXPECT_EQ(RunStartFrame(), 20);
}

}  // namespace
