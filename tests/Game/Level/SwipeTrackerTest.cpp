/*
 * Feeds hand-made touches and fixed time steps to the shared SwipeTracker and checks which calls
 * reach the hero input registered with GameController. The recording input writes those calls as
 * strings into one list, so a test compares kind and order together. Tracker and controller are
 * singletons, so the fixture resets the tracker and swaps the input around each test. The last
 * test needs no touches and checks the controller's pause counter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/EngineFixture.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Input/SwipeTracker.h"
#include "Game/Utils/ScreenUtils.h"

using namespace game;

namespace {

// Moves are counted apart from the other calls, so that a list like "hold", "release" can be
// compared without a move entry for every finger movement.
class RecordingInput : public IHeroInput {
public:
    void Reset() override {}
    void Update(float) override {}
    void OnSwipe(SwipeDirection direction) override {
        // The text carries the enum's number: an upward move is expected as "swipe3" and a
        // downward one as "swipe4", so renumbering SwipeDirection breaks the expectations.
        calls.push_back("swipe" + std::to_string(static_cast<int>(direction)));
    }
    void OnTap(const engine::CCPoint&) override { calls.push_back("tap"); }
    void OnHoldBegan() override { calls.push_back("hold"); }
    void OnHoldEnded() override { calls.push_back("release"); }
    void OnTouchMoved(const engine::CCPoint&) override { ++moves; }
    std::vector<std::string> calls;
    int moves = 0;
};

class SwipeTrackerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ScreenUtils::ResetForTesting();
        ScreenUtils::Init();  // vertical scale 1: a swipe needs more than 30 points
        GameController::Instance().SetHeroInput(&m_input);
        m_tracker.SetEnabled(true);
        m_tracker.Reset();
        // Resetting the tracker can itself record a "release", so the list is emptied last.
        m_input.calls.clear();
    }
    void TearDown() override {
        m_tracker.Reset();
        // The controller holds a pointer to a member of this fixture, which must be withdrawn
        // before the fixture is destroyed.
        GameController::Instance().SetHeroInput(nullptr);
        for (engine::CCTouch* t : m_touches) t->release();
        ScreenUtils::ResetForTesting();
        EngineTest::TearDown();
    }
    // The touch with `id` at (x, y) in design points, y up.
    engine::CCTouch* Touch(int id, float x, float y) {
        for (engine::CCTouch* t : m_touches)
            if (t->getID() == id) {
                // A known id moves the existing object, so one finger stays one CCTouch through
                // began, moved and ended. The y axis is flipped on the way in: 100 becomes 220,
                // and 131 becomes 189.
                t->setTouchInfo(id, x, 320.f - y);
                return t;
            }
        auto* t = new engine::CCTouch();
        t->setTouchInfo(id, x, 320.f - y);
        // The list owns the reference from new; TearDown releases it.
        m_touches.push_back(t);
        return t;
    }
    engine::CCSet* Set(std::initializer_list<engine::CCTouch*> touches) {
        engine::CCSet* set = engine::CCSet::create();
        for (engine::CCTouch* t : touches) set->addObject(t);
        return set;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) m_tracker.Update(0.0166f);
    }

    SwipeTracker& m_tracker = SwipeTracker::Instance();
    RecordingInput m_input;
    std::vector<engine::CCTouch*> m_touches;
};

TEST_F(SwipeTrackerTest, VerticalMovesBeyondTheThresholdSwipeOncePerTouch) {
    struct Case {
        float dx, dy;
        std::vector<std::string> calls;
    };
    // The threshold is exclusive, 30 points do nothing and 31 swipe, and a sideways move of 300 is
    // no swipe at all.
    const Case cases[] = {{0, 30, {}}, {0, 31, {"swipe3"}}, {0, -31, {"swipe4"}}, {300, 0, {}}};
    for (const Case& c : cases) {
        m_input.calls.clear();
        m_tracker.TouchesBegan(Set({Touch(1, 100, 100)}));
        Steps(20);  // held too long to tap
        m_tracker.TouchesMoved(Set({Touch(1, 100 + c.dx, 100 + c.dy)}));
        m_tracker.TouchesMoved(Set({Touch(1, 100 + c.dx, 100 + c.dy)}));  // would swipe again if tested
        m_tracker.TouchesEnded(Set({Touch(1, 100 + c.dx, 100 + c.dy)}));
        EXPECT_EQ(m_input.calls, c.calls) << c.dx << "," << c.dy;
    }
    // Four cases with two moves each; the loop clears the calls but not this counter.
    EXPECT_EQ(m_input.moves, 8);  // every move of a single finger is reported
}

TEST_F(SwipeTrackerTest, ATapIsAQuickReleaseOfOneFinger) {
    // Twelve steps of 0.0166 add up to 0.1992 seconds and still tap, thirteen add up to 0.2158 and
    // do not, so the limit lies between them.
    const struct {
        int steps;
        bool taps;
    } cases[] = {{5, true}, {12, true}, {13, false}, {20, false}};
    for (const auto& c : cases) {
        m_input.calls.clear();
        m_tracker.TouchesBegan(Set({Touch(1, 100, 100)}));
        Steps(c.steps);
        m_tracker.TouchesEnded(Set({Touch(1, 100, 100)}));
        EXPECT_EQ(m_input.calls, c.taps ? std::vector<std::string>{"tap"} : std::vector<std::string>{}) << c.steps;
    }
}

TEST_F(SwipeTrackerTest, TwoFingersHoldAndTheRemainingFingerSwipesFromWhereItWas) {
    m_tracker.TouchesBegan(Set({Touch(1, 100, 100)}));
    m_tracker.TouchesBegan(Set({Touch(2, 200, 100)}));
    // This move while both fingers are down sets the height, 120, from which the remaining finger
    // is measured after the release.
    m_tracker.TouchesMoved(Set({Touch(1, 100, 120)}));
    m_tracker.TouchesEnded(Set({Touch(2, 200, 100)}));
    EXPECT_EQ(m_input.calls, (std::vector<std::string>{"hold", "release"}));
    m_tracker.TouchesMoved(Set({Touch(1, 100, 145)}));  // 25 from where it was: no swipe
    // 152 is 32 above 120 and swipes. Measured from the first contact at 100, the earlier move to
    // 145 would already have swiped.
    m_tracker.TouchesMoved(Set({Touch(1, 100, 152)}));
    m_tracker.TouchesEnded(Set({Touch(1, 100, 152)}));  // no tap after a hold
    EXPECT_EQ(m_input.calls, (std::vector<std::string>{"hold", "release", "swipe3"}));
}

TEST_F(SwipeTrackerTest, DisabledOrUnknownTouchesCallNothingButAReset) {
    m_tracker.SetEnabled(false);
    m_tracker.TouchesBegan(Set({Touch(1, 100, 100)}));
    m_tracker.TouchesMoved(Set({Touch(1, 100, 200)}));
    m_tracker.TouchesEnded(Set({Touch(1, 100, 200)}));
    m_tracker.TouchesCancelled(Set({Touch(1, 100, 200)}));
    EXPECT_TRUE(m_input.calls.empty());
    EXPECT_EQ(m_input.moves, 0);

    m_tracker.SetEnabled(true);
    m_tracker.TouchesEnded(Set({Touch(3, 0, 0)}));  // never began: the tracker resets
    // The reset ends a hold even though none had begun, so the input must accept a release without
    // a hold.
    EXPECT_EQ(m_input.calls, (std::vector<std::string>{"release"}));
    EXPECT_EQ(m_tracker.GetState(), SwipeTracker::kIdle);
}

TEST(GameControllerPause, ResumeNeverGoesBelowZero) {
    GameController& c = GameController::Instance();
    c.Pause();
    c.Pause();
    // Two pauses need two resumes: the counter goes 2, 1, 0, and the third resume leaves it at 0.
    c.Resume();
    c.Resume();
    c.Resume();
    EXPECT_EQ(c.GetPauseCounter(), 0);
    EXPECT_FALSE(c.IsPaused());
    EXPECT_TRUE(c.IsSurvival());  // survival until a session says otherwise
}

}  // namespace
