// The tutorial's movement lessons played in a headless run as a first-time player plays them: a
// player made of test code reads the HUD (the lesson's message and the hint it shows at the
// lesson's checkpoint) and answers with real touches through the application's input: a swipe
// up, two swipes up, a swipe down and a finger held (the desktop's two-finger hold). It lets the
// first jump lesson's hint pass: the hero runs into the ditch, the lesson fails there, he climbs
// out, and the lesson comes again; the second time he jumps, and jumps twice over the wide ditch,
// and slides. Before the smasher he stands but runs on too soon: its blow fails the lesson (and
// costs no health), and it comes again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Desktop/CCApplication.h"
#include "Engine/Desktop/DesktopInput.h"
#include "Game/Hero/Character.h"
#include "Game/Level/GameController.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Traps/Smasher.h"
#include "InLevelRun.h"

using namespace inlevel;
using engine::InputEvent;

namespace {

// Presses the screen through the application, as fingers would (frame pixels, y down).
class Fingers {
public:
    void SwipeUp(int frame) { Stroke(frame, 400, 240); }
    void SwipeDown(int frame) { Stroke(frame, 240, 400); }
    void Press(int frame) { Add(frame, InputEvent::TouchDown, 568, 500); }
    void Release(int frame) { Add(frame, InputEvent::TouchUp, 568, 500); }
    // Sends what is due at `frame`.
    void Play(int frame) {
        while (!m_events.empty() && m_events.front().first <= frame) {
            engine::CCApplication::sharedApplication()->handleInputEvent(m_events.front().second);
            m_events.pop_front();
        }
    }

private:
    void Stroke(int frame, float fromY, float toY) {
        Add(frame, InputEvent::TouchDown, 568, fromY);
        Add(frame + 1, InputEvent::TouchMove, 568, (fromY + toY) / 2);
        Add(frame + 2, InputEvent::TouchMove, 568, toY);
        Add(frame + 3, InputEvent::TouchUp, 568, toY);
    }
    void Add(int frame, InputEvent::Kind kind, float x, float y) {
        InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        auto at = m_events.begin();
        while (at != m_events.end() && at->first <= frame) ++at;
        m_events.insert(at, {frame, e});
    }
    std::deque<std::pair<int, InputEvent>> m_events;
};

class TutorialPlayRun : public InLevelRun {
public:
    void SetUp() override {
        InLevelRun::SetUp();
        m_startFlags = game::LevelSession::kFlagTutorial;
        game::GameSettings::Instance().SetTutorial(true);
    }
};

game::GameController& Controller() { return game::GameController::Instance(); }

// Points the hero runs from a jump lesson's hint to where he takes off: the first ditch begins six
// tiles after the checkpoint, the wider one five.
constexpr float kJumpAhead[2] = {180.f, 116.f};
// Points the hero runs from the stop lesson's hint before he stands, short of the smasher.
constexpr float kStopAhead = 150.f;

const game::Smasher* SmasherAhead(game::LevelBase* level, const game::Character* hero) {
    const game::Smasher* nearest = nullptr;
    for (game::GameObject* object : level->GetObjectsByType("GameObject")) {
        auto* smasher = dynamic_cast<const game::Smasher*>(object);
        if (smasher == nullptr || smasher->getPositionX() < hero->getPositionX()) continue;
        if (nearest == nullptr || smasher->getPositionX() < nearest->getPositionX()) nearest = smasher;
    }
    return nearest;
}


TEST_F(TutorialPlayRun, APlayerFollowsTheMovementLessonsAndALessonFailedComesAgain) {
    Fingers fingers;
    std::vector<int> messages;   // the lessons' messages in the order the HUD showed them
    std::vector<int> completed;  // lessons as they were done
    std::vector<int> failed;     // lessons as they failed
    std::vector<int> shownAgain; // and as they came again
    int lastIndex = 0, jumpHints = 0, quietUntil = 0;
    float jumpFrom = -1.f, stopFrom = -1.f;
    bool smasherRose = true;  // only a rise seen to begin lets him go
    bool doubleJump = false, holding = false, wasFailed = false, wasAnimating = false;
    engine::CCNode* lastHint = nullptr;
    size_t lastHintCount = 0;
    const bool trace = std::getenv("TUTORIAL_TRACE") != nullptr;
    ASSERT_EQ(Run(Script(), 2300,
                  [&](int frame) {
                      fingers.Play(frame);
                      game::LevelBase* level = Level();
                      game::Character* hero = Controller().GetHero();
                      if (level == nullptr || level->GetHud() == nullptr || hero == nullptr) return;
                      game::UserInterfaceLayer* hud = level->GetHud();
                      const game::TutorialDirector& tutorial = Controller().GetTutorial();
                      const int step = hud->GetMessageStep();
                      if (step != game::UserInterfaceLayer::kNoStep && (messages.empty() || messages.back() != step))
                          messages.push_back(step);
                      if (tutorial.IsStepFailed() && !wasFailed) failed.push_back(tutorial.GetStepIndex());
                      // A failed lesson shown anew by its segment's next copy.
                      if (!tutorial.IsStepFailed() && wasFailed) shownAgain.push_back(tutorial.GetStepIndex());
                      wasFailed = tutorial.IsStepFailed();
                      if (tutorial.GetStepIndex() != lastIndex) {
                          completed.push_back(lastIndex);
                          lastIndex = tutorial.GetStepIndex();
                          quietUntil = frame + 60;  // the done lesson's hints fade out meanwhile
                          if (holding) fingers.Release(frame + 1);
                          holding = false;
                      }
                      // A hint comes up at the lesson's checkpoint: a new marker, or an arrow that
                      // starts to play (the freed arrow's place may hold the next one).
                      const std::vector<engine::CCNode*>& hints = hud->GetHints();
                      engine::CCNode* front = hints.empty() ? nullptr : hints.front();
                      const bool animating = front != nullptr && front->numberOfRunningActions() > 0;
                      const bool newHint = frame >= quietUntil && front != nullptr &&
                                           (front != lastHint || hints.size() != lastHintCount || (animating && !wasAnimating));
                      lastHint = front;
                      lastHintCount = hints.size();
                      wasAnimating = animating;
                      if (trace && frame % 30 == 0)
                          std::printf("frame %d lesson %d failed %d hero x %.0f state %d\n", frame, tutorial.GetStepIndex(),
                                      tutorial.IsStepFailed(), hero->getPositionX(), hero->GetCurrentStateId());
                      if (newHint) {
                          const int type = tutorial.GetStepType();
                          // The first jump hint passes, as a new player's might.
                          if ((type == 0 && jumpHints++ > 0) || type == 1) {
                              jumpFrom = hero->getPositionX() + kJumpAhead[type];
                              doubleJump = type == 1;
                          }
                          if (type == 2) fingers.SwipeDown(frame + 1);
                          if (type == 3) stopFrom = hero->getPositionX() + kStopAhead;
                      }
                      // Before the smasher: he stands, and runs on as soon as it has struck and begins to
                      // rise, too soon: its ram strikes him.
                      if (stopFrom >= 0.f && hero->getPositionX() >= stopFrom) {
                          fingers.Press(frame + 1);
                          holding = true;
                          stopFrom = -1.f;
                          smasherRose = true;  // a rise under way is not his moment
                      }
                      if (holding && tutorial.GetStepType() == 3) {
                          const game::Smasher* smasher = SmasherAhead(level, hero);
                          const bool rising = smasher != nullptr && smasher->IsRising();
                          if (rising && !smasherRose) {
                              fingers.Release(frame + 1);
                              holding = false;
                          }
                          smasherRose = rising;

                      }
                      if (jumpFrom >= 0.f && hero->getPositionX() >= jumpFrom) {
                          fingers.SwipeUp(frame + 1);
                          if (doubleJump) fingers.SwipeUp(frame + 16);
                          jumpFrom = -1.f;
                      }
                  }),
              0);
    EXPECT_EQ(failed, (std::vector<int>{0, 3})) << "the missed jump, and the smasher's blow";
    EXPECT_EQ(shownAgain, (std::vector<int>{0, 3})) << "each lesson failed came again";
    EXPECT_EQ(completed, (std::vector<int>{0, 1, 2})) << "the second jump, the double jump and the slide passed";
    EXPECT_EQ(messages, (std::vector<int>{0, 1, 2, 3})) << "each lesson's message, in order";
    EXPECT_EQ(game::RunStatistics::Instance().GetHealth(), game::CharacterData::Instance().GetHealth())
        << "the blow cost no health";
    EXPECT_TRUE(Controller().GetTutorial().IsRunning());
    EXPECT_TRUE(game::GameSettings::Instance().GetTutorial()) << "set until the last lesson";
}

}  // namespace
