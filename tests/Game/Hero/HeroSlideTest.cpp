// The hero's slide: its body, its length and the swipe that lengthens it, the strike out of it,
// hits, and the enemy or drop that ends it early.
#include "Game/Assets/SoundManager.h"
#include "Game/Hero/HeroSlide.h"
#include "Game/Physics/PhxEntity.h"
#include "LiveStateFixture.h"

using namespace game;
using namespace livestatetest;

namespace {

// Tests the slide by its two bodies and by counting steps. The hero runs on the body of physics
// entity 0 and slides on that of entity 1, and the state switches between them on entry and exit.
// Each test enters the slide from the run, feeds it taps, swipes, hits or a moved body, and steps
// until it stays or leaves as expected. The step is 0.0166 s, and the step counts in the tests
// rest on it.
class HeroSlideTest : public LiveStateTest {
protected:
    void SetUp() override {
        LiveStateTest::SetUp();
        // The strike's 90 frames outlast the slide's 1.1 s, so an end by the strike can be told
        // from an end by time.
        hero->GiveFigure({{"running_slide", 40}, {"running_slide_hit", 10}, {"running_move", 40},
                          {"running_move_attack_a", 90}});
        hero->AddAnimation(AnimSlide, "running_slide");
        hero->AddAnimation(AnimSlideHit, "running_slide_hit");
        hero->AddAnimation(AnimRun, "running_move");
        hero->AddAnimation(AnimRunAttackA, "running_move_attack_a", 1, 50);
        BuildMachine({CharStateSlide}, CharStateMove);
        runBody = hero->GetPhysicsEntity(0)->GetBody();
        slideBody = hero->GetPhysicsEntity(1)->GetBody();
    }
    HeroSlide* Slide() { return State<HeroSlide>(CharStateSlide); }
    bool SlideSoundPlays() const {
        const auto& owned = SoundManager::Instance().GetOwnedEffects();
        // No entry under the key counts as silence, and so does an entry without this sound.
        auto it = owned.find(SoundManager::kHeroSlideKey);
        return it != owned.end() && it->second.count("hero_slide") != 0;
    }

    b2Body* runBody = nullptr;
    b2Body* slideBody = nullptr;
};

TEST_F(HeroSlideTest, ASlideWithoutInputRunsOnItsLowBodyForItsLengthAndLeavesUprightAndSilent) {
    runBody->SetTransform(b2Vec2(3.0f, 2.0f), 0.0f);
    runBody->SetLinearVelocity(b2Vec2(2.0f, 0.0f));
    ASSERT_TRUE(hero->SetState(CharStateSlide));
    EXPECT_EQ(Body(), slideBody);
    EXPECT_FALSE(runBody->IsEnabled());
    // The place is carried over from the run body but the speed is not: 2 m/s went in, and the
    // slide sets the run speed.
    EXPECT_FLOAT_EQ(slideBody->GetPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(slideBody->GetLinearVelocity().x, Character::RunSpeed);
    EXPECT_EQ(hero->Playing(), "running_slide");
    EXPECT_EQ(Events(CharStateMove, CharacterEvents::Interrupted), 1);

    // 66 steps make 1.0956 s; the 67th passes 1.1 s.
    for (int i = 0; i < 66; ++i) {
        slideBody->SetLinearVelocity(b2Vec2(0.5f, 0.0f));  // whatever it meets, it keeps the run speed
        Step();
        ASSERT_EQ(Current(), CharStateSlide) << i;
        ASSERT_FLOAT_EQ(slideBody->GetLinearVelocity().x, Character::RunSpeed) << i;
    }
    // With sound switched off the slide must stay silent, so the expected value follows the
    // setting.
    EXPECT_EQ(SlideSoundPlays(), SoundManager::Instance().IsEnabled());
    // Tilts the low body just before the end, to show that the tilt is not handed on to the run
    // body.
    slideBody->SetTransform(slideBody->GetPosition(), 0.3f);
    Step();
    EXPECT_EQ(Current(), CharStateMove);
    EXPECT_EQ(RunStartFrame(), -1);
    EXPECT_EQ(Body(), runBody);
    EXPECT_FALSE(slideBody->IsEnabled());
    EXPECT_FLOAT_EQ(runBody->GetAngle(), 0.0f);
    EXPECT_FALSE(SlideSoundPlays());
}

TEST_F(HeroSlideTest, ASwipeDownLengthensTheSlideWithoutRestartingItsAnimation) {
    ASSERT_TRUE(hero->SetState(CharStateSlide));
    Step(60);  // about 1.0 s
    const int frame = hero->Figure()->GetState().currentFrame;
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::SwipeDown));
    EXPECT_EQ(hero->Playing(), "running_slide");
    EXPECT_EQ(hero->Figure()->GetState().currentFrame, frame);
    // The swipe sets the slide's time back to zero and leaves the animation alone. The slide
    // therefore lasts 60 + 67 = 127 steps in all, about 2.1 s.
    EXPECT_EQ(Slide()->GetSlideTime(), 0.0f);
    Step(66);
    EXPECT_EQ(Current(), CharStateSlide);
    Step();
    EXPECT_EQ(Current(), CharStateMove);
}

TEST_F(HeroSlideTest, AnAttackTapDuringTheCooldownIsRefusedAndTheSlideEndsByTime) {
    hero->FinishAttack();  // the cooldown runs
    ASSERT_FALSE(hero->CanAttack());
    ASSERT_TRUE(hero->SetState(CharStateSlide));
    EXPECT_FALSE(hero->SetEvent(CharacterEvents::Attack));
    // A refused tap is not remembered, so no strike starts once the cooldown is over and the slide
    // ends on its usual 67th step.
    EXPECT_FALSE(Slide()->IsAttackRequested());
    EXPECT_EQ(hero->Playing(), "running_slide");
    Step(67);
    EXPECT_EQ(Current(), CharStateMove);
}

TEST_F(HeroSlideTest, AnAcceptedTapStrikesAfterTheDelayAndTheStrikeEndsTheSlideIntoTheRunsSecondHalf) {
    ASSERT_TRUE(hero->SetState(CharStateSlide));
    ASSERT_TRUE(hero->SetEvent(CharacterEvents::Attack));
    EXPECT_EQ(hero->Playing(), "running_move");  // he rises into the run pose
    // The wait passes 0.1 s after 7 steps; the strike starts on the 8th.
    Step(7);
    // Six steps make 0.0996 s, just short of the wait, and the seventh makes 0.1162 s. The strike
    // begins only on the step that finds the wait already over.
    EXPECT_FALSE(hero->IsAttacking());
    Step();
    EXPECT_TRUE(hero->IsAttacking());
    EXPECT_TRUE(Slide()->IsAttackRunning());
    EXPECT_EQ(hero->Playing(), "running_move_attack_a");
    // No end by time while the strike runs (90 frames, well past 1.1 s).
    Step(80);
    EXPECT_EQ(Current(), CharStateSlide);
    // The strike has some frames left here; the loop stops on the step that leaves the slide, and
    // its limit keeps a strike that never ends from hanging the test.
    for (int i = 0; i < 20 && Current() == CharStateSlide; ++i) Step();
    EXPECT_EQ(Current(), CharStateMove);
    EXPECT_EQ(RunStartFrame(), HeroSlide::StrikeEndRunFrame);
    EXPECT_EQ(Body(), runBody);
}

TEST_F(HeroSlideTest, AHitPlaysTheSlideHitOnceFinishesTheStrikeAndKeepsTheRequest) {
    ASSERT_TRUE(hero->SetState(CharStateSlide));
    ASSERT_TRUE(hero->SetEvent(CharacterEvents::Attack));
    Step(8);
    ASSERT_TRUE(hero->IsAttacking());
    EXPECT_TRUE(hero->SetEvent(CharacterEvents::Hit));
    EXPECT_FALSE(hero->IsAttacking());
    EXPECT_FALSE(Slide()->IsAttackRunning());
    // The request outlives the strike it started, which is why a second strike can follow below
    // without a new tap.
    EXPECT_TRUE(Slide()->IsAttackRequested());
    EXPECT_EQ(hero->Playing(), "running_slide_hit");
    // The hit plays once and the looping slide is queued behind it, so he is back in the slide
    // pose without a further call.
    EXPECT_EQ(hero->Figure()->GetState().queuedName, "running_slide");
    EXPECT_TRUE(hero->Figure()->GetState().queuedLoop);
    // A new strike as soon as the cooldown allows it.
    for (int i = 0; i < 60 && !hero->IsAttacking(); ++i) Step();
    EXPECT_TRUE(hero->IsAttacking());
    EXPECT_EQ(Current(), CharStateSlide);
}

TEST_F(HeroSlideTest, AnEnemyInRangeAheadOrADropEndsTheSlideEarly) {
    struct Case {
        const char* what;
        bool enemyAhead;
        bool inRange;
        float drop;  // metres
        CharacterStateId after;
    };
    // The drops of 0.19 and 0.21 m lie on either side of the limit for a fall. In the last case
    // both reasons to leave hold at once, and the enemy wins over the drop.
    for (const Case& c : {Case{"nothing", false, false, 0.0f, CharStateSlide},
                          Case{"enemy out of range", true, false, 0.0f, CharStateSlide},
                          Case{"enemy in range", true, true, 0.0f, CharStateMove},
                          Case{"small step down", false, false, 0.19f, CharStateSlide},
                          Case{"drop", false, false, 0.21f, CharStateFall},
                          Case{"enemy in range over a drop", true, true, 0.5f, CharStateMove}}) {
        ASSERT_TRUE(hero->SetState(CharStateSlide)) << c.what;
        enemies.enemyAhead = c.enemyAhead ? hero.get() : nullptr;  // any character will do
        enemies.enemyInRange = c.inRange;
        // Remembered so that the body can be put back after the case; otherwise the drops would
        // add up from one case to the next.
        const b2Vec2 at = Body()->GetPosition();
        Body()->SetTransform(b2Vec2(at.x, at.y - c.drop), 0.0f);
        Step();
        EXPECT_EQ(Current(), c.after) << c.what;
        enemies.enemyAhead = nullptr;
        // Some cases leave him in the slide and one in the fall; going back to the run makes the
        // next slide a fresh entry. This comes before the body is put back, because the change
        // also decides which body is in use.
        hero->SetState(CharStateMove);
        Body()->SetTransform(b2Vec2(at.x, at.y), 0.0f);
    }
}

TEST_F(HeroSlideTest, LeavingDuringAStrikeFinishesItAndASwipeUpAsksForTheJump) {
    ASSERT_TRUE(hero->SetState(CharStateSlide));
    ASSERT_TRUE(hero->SetEvent(CharacterEvents::Attack));
    Step(8);
    ASSERT_TRUE(hero->IsAttacking());
    // The swipe is reported as not taken even though it has just changed the state, so the result
    // alone does not tell whether the slide goes on.
    EXPECT_FALSE(hero->SetEvent(CharacterEvents::SwipeUp));
    EXPECT_EQ(Current(), CharStateJump);
    EXPECT_FALSE(hero->IsAttacking());
    // Nothing but the exit ended this strike, and ending it that way must start the cooldown as
    // well.
    EXPECT_GT(hero->GetAttackCooldown(), 0.0f);
    EXPECT_EQ(Body(), runBody);
}

}  // namespace
