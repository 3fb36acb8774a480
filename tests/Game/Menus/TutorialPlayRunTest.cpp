// The whole tutorial played in a headless run as a first-time player plays it: a player made of
// test code reads the HUD (the lesson's message, the hint it shows at the lesson's checkpoint and
// the fight's prompts) and answers with real touches through the application's input: a swipe
// up, two swipes up, a swipe down, a finger held (the desktop's two-finger hold) and taps. It lets
// the first jump lesson's hint pass: the hero runs into the ditch, the lesson fails there, he
// climbs out, and the lesson comes again; the second time he jumps, and jumps twice over the wide
// ditch. He lets the first slide hint pass too: the saw hanging at head height strikes the running
// hero (the blow costs no health) and the lesson comes again; then he slides under it. Before the
// smasher he stands but runs on too soon: its blow fails the lesson, and it comes again; the second
// time he lets the ram rise high and runs under it. He taps the orc of the strike lesson; in the
// fight he holds when told to, and the hero guards against the orc's swing; then he taps until the
// orc falls, and the end-of-tutorial popup opens.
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
#include "Game/Level/Session/GameController.h"
#include "Game/Menus/EndTutorialPopup.h"
#include "Game/Menus/EndTutorialPopup.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Texts/TextManager.h"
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

// The lessons, by their type.
enum Lesson { kJump, kJumpHigher, kSlide, kStop, kStrike, kFight };

// Points the hero runs from a jump lesson's hint to where he takes off: the first ditch begins six
// tiles after the checkpoint, the wider one five.
constexpr float kJumpAhead[2] = {180.f, 116.f};
// Points the hero runs from the slide lesson's hint before he slides: one slide then lasts until he
// is past the saw, which strikes about 240 points after the hint.
constexpr float kSlideAhead = 100.f;
// Points the hero runs from the stop lesson's hint before he stands, short of the smasher.
constexpr float kStopAhead = 150.f;
// The share of its travel the ram has risen when the player, the second time, runs under it.
constexpr float kRamHighEnough = 0.8f;
// How near (points ahead of the hero) the player lets an orc come before he taps it.
constexpr float kStrikeReach = 90.f;
constexpr int kTapEvery = 20;  // frames between the player's taps while he strikes

// The HUD node the player saw last, held: a node freed when the HUD replaces a hint can hand its
// memory, and so its address, to the very next one, which would then pass for the old hint.
class SeenNode {
public:
    SeenNode() = default;
    SeenNode(const SeenNode&) = delete;
    SeenNode& operator=(const SeenNode&) = delete;
    ~SeenNode() { Forget(); }
    bool Is(const engine::CCNode* node) const { return node == m_node; }
    void Set(engine::CCNode* node) {
        if (node == m_node) return;
        if (node != nullptr) node->retain();
        Forget();
        m_node = node;
    }
    void Forget() {
        if (m_node != nullptr) m_node->release();
        m_node = nullptr;
    }

private:
    engine::CCNode* m_node = nullptr;
};

const game::Smasher* SmasherAhead(game::LevelBase* level, const game::Character* hero) {
    const game::Smasher* nearest = nullptr;
    for (game::GameObject* object : level->GetObjectRegistry().GetObjectsByType("GameObject")) {
        auto* smasher = dynamic_cast<const game::Smasher*>(object);
        if (smasher == nullptr || smasher->getPositionX() < hero->getPositionX()) continue;
        if (nearest == nullptr || smasher->getPositionX() < nearest->getPositionX()) nearest = smasher;
    }
    return nearest;
}

// The living orc nearest ahead of the hero (or just behind him, within a step), or null.
const game::Enemy* OrcAhead(game::LevelBase* level, const game::Character* hero) {
    const game::Enemy* nearest = nullptr;
    for (game::GameObject* object : level->GetObjectRegistry().GetObjectsByType("Enemy::Orc")) {
        auto* orc = dynamic_cast<const game::Enemy*>(object);
        if (orc == nullptr || orc->IsDead() || orc->getPositionX() < hero->getPositionX() - 20.f) continue;
        if (nearest == nullptr || orc->getPositionX() < nearest->getPositionX()) nearest = orc;
    }
    return nearest;
}

TEST_F(TutorialPlayRun, APlayerPlaysTheWholeTutorialByTouchToItsEndPopup) {
    Fingers fingers;
    std::vector<int> messages;   // the lessons' messages in the order the HUD showed them
    std::vector<int> completed;  // lessons as they were done
    std::vector<int> failed;     // lessons as they failed
    std::vector<int> shownAgain; // and as they came again
    std::vector<int> orcLessons; // the strike and fight lessons whose hint showed with an orc ahead
    int lastIndex = 0, jumpHints = 0, slideHints = 0, quietUntil = 0, nextTap = 0, stopTries = 0, popupAt = -1;
    float jumpFrom = -1.f, slideFrom = -1.f, stopFrom = -1.f;
    bool smasherRose = true, riseSeen = false;  // only a rise seen to begin lets him go
    bool doubleJump = false, holding = false, wasFailed = false, wasAnimating = false;
    bool striking = false, strikePrompt = false, guardedUnderHold = false;
    SeenNode lastHint, lastFightFront;
    size_t lastHintCount = 0, lastFightCount = 0;
    const bool trace = std::getenv("TUTORIAL_TRACE") != nullptr;
    ASSERT_EQ(Run(Script(), 6000,
                  [&](int frame) {
                      fingers.Play(frame);
                      game::LevelBase* level = Level();
                      game::Character* hero = Controller().GetHero();
                      if (level == nullptr || level->GetLayers().GetHud() == nullptr || hero == nullptr || popupAt >= 0) return;
                      if (dynamic_cast<game::EndTutorialPopup*>(level->GetCurrentPopup()) != nullptr) {
                          popupAt = frame;
                          lastHint.Forget();
                          lastFightFront.Forget();
                          return;
                      }
                      game::UserInterfaceLayer* hud = level->GetLayers().GetHud();
                      const game::TutorialDirector& tutorial = Controller().GetTutorial();
                      const int type = tutorial.GetStepType();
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
                          striking = false;
                      }
                      // A hint comes up at the lesson's checkpoint: a new marker, or an arrow that
                      // starts to play (the freed arrow's place may hold the next one).
                      const std::vector<engine::CCNode*>& hints = hud->GetHints();
                      engine::CCNode* front = hints.empty() ? nullptr : hints.front();
                      const bool animating = front != nullptr && front->numberOfRunningActions() > 0;
                      const bool newHint = frame >= quietUntil && front != nullptr &&
                                           (!lastHint.Is(front) || hints.size() != lastHintCount || (animating && !wasAnimating));
                      lastHint.Set(front);
                      lastHintCount = hints.size();
                      wasAnimating = animating;
                      if (trace && frame % 30 == 0)
                          std::printf("frame %d lesson %d failed %d hero x %.0f state %d\n", frame, tutorial.GetStepIndex(),
                                      tutorial.IsStepFailed(), hero->getPositionX(), hero->GetCurrentStateId());
                      if (newHint) {
                          // The first jump hint and the first slide hint pass, as a new player's might.
                          if ((type == kJump && jumpHints++ > 0) || type == kJumpHigher) {
                              jumpFrom = hero->getPositionX() + kJumpAhead[type];
                              doubleJump = type == kJumpHigher;
                          }
                          if (type == kSlide && slideHints++ > 0 && slideFrom < 0.f)
                              slideFrom = hero->getPositionX() + kSlideAhead;
                          if (type == kStop) stopFrom = hero->getPositionX() + kStopAhead;
                          if (type == kStrike && !striking) {
                              striking = true;
                              if (OrcAhead(level, hero) != nullptr) orcLessons.push_back(kStrike);
                          }
                      }
                      if (jumpFrom >= 0.f && hero->getPositionX() >= jumpFrom) {
                          fingers.SwipeUp(frame + 1);
                          if (doubleJump) fingers.SwipeUp(frame + 16);
                          jumpFrom = -1.f;
                      }
                      if (slideFrom >= 0.f && hero->getPositionX() >= slideFrom) {
                          fingers.SwipeDown(frame + 1);
                          slideFrom = -1.f;
                      }
                      // Before the smasher he stands until it has struck and begins to rise. The
                      // first time he runs on at once, too soon: its ram strikes him. The next time
                      // he lets it rise high, and runs under it.
                      if (stopFrom >= 0.f && hero->getPositionX() >= stopFrom) {
                          fingers.Press(frame + 1);
                          holding = true;
                          stopFrom = -1.f;
                          riseSeen = false;
                          smasherRose = true;  // a rise under way is not his moment
                      }
                      if (holding && type == kStop) {
                          const game::Smasher* smasher = SmasherAhead(level, hero);
                          const bool rising = smasher != nullptr && smasher->IsRising();
                          riseSeen = riseSeen || (rising && !smasherRose);
                          smasherRose = rising;
                          const float risen = smasher == nullptr ? 0.f
                                                                 : (smasher->GetRam()->getPositionY() - smasher->GetRestPosition().y) /
                                                                       game::Smasher::kTravel;
                          if (riseSeen && rising && (stopTries == 0 || risen >= kRamHighEnough)) {
                              ++stopTries;
                              fingers.Release(frame + 1);
                              holding = false;
                          }
                      }
                      // The strike lesson: he taps the orc once it is near, and again while it stands.
                      if (striking && type == kStrike && frame >= nextTap) {
                          const game::Enemy* orc = OrcAhead(level, hero);
                          if (orc != nullptr && orc->getPositionX() - hero->getPositionX() < kStrikeReach) {
                              fingers.Press(frame + 1);
                              fingers.Release(frame + 3);
                              nextTap = frame + kTapEvery;
                          }
                      }
                      // The fight: he holds at the prompt to hold (two markers), and taps while the
                      // prompt to strike (one marker) shows.
                      if (type == kFight && frame >= quietUntil && (!lastFightFront.Is(front) || hints.size() != lastFightCount)) {
                          if (hints.size() == 2 && !holding) {
                              if (OrcAhead(level, hero) != nullptr) orcLessons.push_back(kFight);
                              fingers.Press(frame + 1);
                              holding = true;
                          }
                          if (hints.size() == 1) strikePrompt = true;
                      }
                      lastFightFront.Set(front);
                      lastFightCount = hints.size();
                      if (type == kFight && holding && hero->GetCurrentStateId() == game::CharStateBlock) guardedUnderHold = true;
                      if (type == kFight && strikePrompt && frame >= nextTap) {
                          if (holding) fingers.Release(frame + 1);
                          holding = false;
                          fingers.Press(frame + 3);
                          fingers.Release(frame + 5);
                          nextTap = frame + kTapEvery;
                      }
                  }),
              0);
    EXPECT_EQ(failed, (std::vector<int>{0, 2, 3})) << "the missed jump, the saw's blow, the smasher's blow";
    EXPECT_EQ(shownAgain, (std::vector<int>{0, 2, 3})) << "each lesson failed came again";
    EXPECT_EQ(completed, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "every lesson passed, in order";
    EXPECT_EQ(messages, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "each lesson's message, in order";
    EXPECT_EQ(orcLessons, (std::vector<int>{kStrike, kFight})) << "each orc lesson's segment held its orc";
    EXPECT_TRUE(guardedUnderHold) << "the held touch guarded against the fight's orc";
    EXPECT_GE(popupAt, 0) << "the end-of-tutorial popup opened";
    EXPECT_EQ(game::RunStatistics::Instance().GetHealth(), game::CharacterData::Instance().GetHealth())
        << "the blows cost no health";
    EXPECT_TRUE(Controller().GetTutorial().IsDone());
    EXPECT_FALSE(game::GameSettings::Instance().GetTutorial()) << "cleared by the last lesson";
}

// A player who never touches the screen: the first lesson's message comes at its start trigger
// and stays, unchanged, for as long as he does not swipe. The lesson is never passed: each time
// the hero runs into its ditch it fails there, the next copy of its segment (the same lesson
// again, with a connection piece between) shows it anew at its start trigger, and its checkpoint
// plays the swipe arrow again. The ditch costs no health, the hero never dies, nothing is praised
// and no later lesson comes.
TEST_F(TutorialPlayRun, APlayerWhoNeverSwipesHasTheFirstLessonAgainAndAgainUnderOneMessage) {
    const std::string welcome = game::TextManager::Instance().Text(1, 30);
    const std::string jump = game::TextManager::Instance().Text(2, kJump);
    int shownAt = -1;          // the frame the lesson's message first showed
    int fails = 0, shows = 0, arrows = 0, deaths = 0;
    int messageChanges = 0, dimFrames = 0, welcomeFrames = 0, praiseFrames = 0;
    std::vector<std::string> lessonSegments;  // the segments the hero met the lesson's start in
    bool wasFailed = false, wasDead = false;
    SeenNode lastArrow;
    std::string lastText;
    ASSERT_EQ(Run(Script(), 4200,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      game::Character* hero = Controller().GetHero();
                      if (level == nullptr || level->GetLayers().GetHud() == nullptr || hero == nullptr) return;
                      game::UserInterfaceLayer* hud = level->GetLayers().GetHud();
                      const game::TutorialDirector& tutorial = Controller().GetTutorial();
                      engine::CCLabelBMFont* label = hud->GetMessageLabel();
                      const std::string text = label != nullptr ? label->getString() : "";
                      if (shownAt < 0 && text == welcome) ++welcomeFrames;
                      if (shownAt < 0 && hud->GetMessageStep() == kJump) shownAt = frame;
                      // Past the welcome's fade-out, the lesson's text stays at full strength.
                      if (shownAt >= 0 && frame > shownAt + 30) {
                          if (text != lastText) ++messageChanges;
                          if (label == nullptr || label->getOpacity() != 255) ++dimFrames;
                      }
                      lastText = text;
                      if (hud->GetPraiseLabel() != nullptr && hud->GetPraiseLabel()->getOpacity() > 0) ++praiseFrames;
                      if (tutorial.IsStepFailed() && !wasFailed) ++fails;
                      if (!tutorial.IsStepFailed() && wasFailed) {
                          ++shows;
                          if (game::TileMap* segment = game::LevelSegmentStreamer::Instance().GetSegmentAt(hero->getPositionX()))
                              lessonSegments.push_back(segment->GetName());
                      }
                      wasFailed = tutorial.IsStepFailed();
                      // Each checkpoint plays a new arrow.
                      const std::vector<engine::CCNode*>& hints = hud->GetHints();
                      engine::CCNode* arrow = hints.empty() ? nullptr : hints.front();
                      if (arrow != nullptr && !lastArrow.Is(arrow)) ++arrows;
                      lastArrow.Set(arrow);
                      const bool dead = game::RunStatistics::Instance().IsDead() || hero->GetCurrentStateId() == game::CharStateDeath;
                      if (dead && !wasDead) ++deaths;
                      wasDead = dead;
                      EXPECT_EQ(tutorial.GetStepIndex(), 0) << "frame " << frame;
                  }),
              0);
    lastArrow.Forget();
    EXPECT_GT(welcomeFrames, 0) << "the welcome came before the lesson";
    ASSERT_GE(shownAt, 0) << "the first lesson's message never showed";
    EXPECT_GE(fails, 5) << "the ditch fails the lesson on every pass";
    EXPECT_GE(shows, fails - 1) << "each failed lesson came again at its next start trigger";
    EXPECT_GE(arrows, fails) << "each pass played the swipe arrow at its checkpoint";
    for (const std::string& segment : lessonSegments) EXPECT_EQ(segment, "release/T001");
    EXPECT_EQ(messageChanges, 0) << "the same lesson shows no new message";
    EXPECT_EQ(dimFrames, 0) << "its message stayed at full strength";
    EXPECT_EQ(lastText, jump);
    EXPECT_EQ(praiseFrames, 0) << "nothing was praised";
    EXPECT_EQ(deaths, 0) << "the ditch costs no health";
    EXPECT_EQ(game::RunStatistics::Instance().GetHealth(), game::CharacterData::Instance().GetHealth());
    EXPECT_TRUE(Controller().GetTutorial().IsRunning());
    EXPECT_FALSE(Controller().GetTutorial().IsDone());
    EXPECT_TRUE(game::GameSettings::Instance().GetTutorial()) << "the tutorial is not over";
}

}  // namespace
