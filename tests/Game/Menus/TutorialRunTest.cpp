// The tutorial's script in headless runs: its lessons shown, completed and failed by the tutorial
// triggers and by the blows the hero takes (which never cost him his health), what the strike
// lesson lets the player do and which orc it asks him to beat, and the end: the "Tutorial" setting
// cleared and the end-of-tutorial popup half a second later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Characters/AttackData.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Characters/TargetZone.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Hero/Character.h"
#include "Game/Hero/HeroController.h"
#include "Game/Hero/TestCharacter.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/Menus/EndTutorialPopup.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Settings/GameSettings.h"
#include "InLevelRun.h"

using namespace inlevel;

namespace {

class TutorialRun : public InLevelRun {};

game::GameController& Controller() { return game::GameController::Instance(); }
const game::TutorialDirector& Tutorial() { return Controller().GetTutorial(); }

// A blow of `damage` at an orc's torso that its guard does not stop.
void StrikeOrc(game::Enemy* orc, int damage) {
    game::herotest::TestAttacker attacker;
    attacker.damage = damage;
    attacker.ignoresBlock = true;
    auto blow = std::make_shared<game::AttackData>();
    blow->target = orc;
    for (const auto& z : orc->GetTargetZones())
        if (z->zone == game::TargetZoneTorso) blow->zone = z.get();
    orc->OnAttacked(&attacker, blow);
}

// A damaging blow at the hero's torso.
void Strike(game::Character* hero, game::herotest::TestAttacker& attacker) {
    auto blow = std::make_shared<game::AttackData>();
    blow->target = hero;
    for (const auto& z : hero->GetTargetZones())
        if (z->zone == game::TargetZoneTorso) blow->zone = z.get();
    hero->OnAttacked(&attacker, blow);
}

TEST_F(TutorialRun, TriggersAndBlowsShowCompleteAndFailTheLessons) {
    constexpr int kStart = 200;
    game::herotest::TestAttacker attacker;
    attacker.damage = 10;
    struct Seen {
        int index = -1;
        bool failed = false;
        int message = -1;
        bool fullHealth = false;
    };
    std::vector<Seen> seen;
    bool trackingOff = false;
    bool controlsAfterStrikeLesson[3] = {true, true, true};  // attack, stop/block, swipe
    bool praise = false;
    auto look = [&](game::LevelBase* level) {
        Seen s;
        s.index = Tutorial().GetStepIndex();
        s.failed = Tutorial().IsStepFailed();
        s.message = level->GetLayers().GetHud()->GetMessageStep();
        s.fullHealth = game::RunStatistics::Instance().GetHealth() == game::CharacterData::Instance().GetHealth();
        seen.push_back(s);
    };
    ASSERT_EQ(Run(inlevel::Script(), kStart + 5,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      game::Character* hero = Controller().GetHero();
                      if (level == nullptr || hero == nullptr || frame != kStart) return;
                      Controller().GetTutorial().Build();
                      trackingOff = !game::GameQuests::Instance().IsTracking();
                      // Lesson 1: shown, completed, and its finish reached twice.
                      Controller().GetTutorial().OnStart();
                      look(level);  // 0
                      Controller().GetTutorial().OnFinish();
                      Controller().GetTutorial().OnFinish();
                      look(level);  // 1
                      praise = level->GetLayers().GetHud()->GetPraiseLabel() != nullptr;
                      // Lesson 2: a blow fails it; its finish does not count until it is shown anew.
                      Controller().GetTutorial().OnStart();
                      Strike(hero, attacker);
                      look(level);  // 2
                      Controller().GetTutorial().OnFinish();
                      look(level);  // 3
                      Controller().GetTutorial().OnStart();
                      Controller().GetTutorial().OnFinish();
                      look(level);  // 4
                      // Lesson 3: the segment's failed trigger.
                      Controller().GetTutorial().OnStart();
                      Controller().GetTutorial().OnFailed();
                      Controller().GetTutorial().OnFinish();
                      look(level);  // 5
                      Controller().GetTutorial().OnStart();
                      Controller().GetTutorial().OnFinish();
                      Controller().GetTutorial().OnStart();
                      Controller().GetTutorial().OnFinish();
                      // Lesson 5, the strike: only the tap is the player's; a blow fails nothing.
                      Controller().GetTutorial().OnStart();
                      const game::HeroController& controls = *game::HeroController::Instance();
                      controlsAfterStrikeLesson[0] = controls.attackEnabled;
                      controlsAfterStrikeLesson[1] = controls.stopBlockEnabled;
                      controlsAfterStrikeLesson[2] = controls.swipeEnabled;
                      Strike(hero, attacker);
                      look(level);  // 6
                      Controller().GetTutorial().OnFinish();  // no orc in this segment
                      look(level);  // 7
                  }),
              0);
    ASSERT_EQ(seen.size(), 8u) << "the run never reached the lessons";
    EXPECT_TRUE(trackingOff) << "no quest progresses in the tutorial";
    EXPECT_EQ(seen[0].index, 0);
    EXPECT_EQ(seen[0].message, 0) << "the HUD shows the first lesson's message";
    EXPECT_EQ(seen[1].index, 1) << "a finish reached twice advances once";
    EXPECT_TRUE(praise);
    EXPECT_TRUE(seen[2].failed);
    EXPECT_TRUE(seen[2].fullHealth) << "the blow's damage is given back at once";
    EXPECT_EQ(seen[2].message, 1);
    EXPECT_EQ(seen[3].index, 1) << "a failed lesson does not count at its finish";
    EXPECT_EQ(seen[4].index, 2) << "shown anew and run cleanly, it counts";
    EXPECT_EQ(seen[5].index, 2) << "the failed trigger fails the lesson too";
    EXPECT_TRUE(controlsAfterStrikeLesson[0]);
    EXPECT_FALSE(controlsAfterStrikeLesson[1]);
    EXPECT_FALSE(controlsAfterStrikeLesson[2]);
    EXPECT_EQ(seen[6].index, 4);
    EXPECT_FALSE(seen[6].failed) << "in the strike lesson a blow fails nothing";
    EXPECT_TRUE(seen[6].fullHealth);
    EXPECT_EQ(seen[7].index, 5);
}

TEST_F(TutorialRun, TheLastLessonDoneClearsTheSettingAndOpensThePopupHalfASecondLater) {
    constexpr int kStart = 120;
    int doneAt = 0, popupAt = 0;
    bool settingBefore = false, settingAfter = true, pausedWithPopup = false, noteFits = false;
    ASSERT_EQ(Run(inlevel::Script(), kStart + 90,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      if (level == nullptr || Controller().GetHero() == nullptr || frame < kStart) return;
                      if (frame == kStart) {
                          game::GameSettings::Instance().SetTutorial(true);
                          settingBefore = game::GameSettings::Instance().GetTutorial();
                          Controller().GetTutorial().Build();
                          for (int i = 0; i < 6; ++i) {
                              Controller().GetTutorial().OnStart();
                              Controller().GetTutorial().OnFinish();
                          }
                          doneAt = frame;
                          settingAfter = game::GameSettings::Instance().GetTutorial();
                      }
                      if (auto* popup = dynamic_cast<game::EndTutorialPopup*>(level->GetCurrentPopup()); popup && !popupAt) {
                          popupAt = frame;
                          pausedWithPopup = Controller().IsPaused();
                          // The note stands on one line inside the body, whatever the font's size.
                          const engine::CCRect note = popup->GetNote()->boundingBox();
                          noteFits = note.size.width <= popup->frameBodySize.width + 0.5f && note.size.height < 40.f;
                      }
                  }),
              0);
    ASSERT_GT(doneAt, 0) << "the run never reached the lessons";
    EXPECT_TRUE(settingBefore);
    EXPECT_FALSE(settingAfter) << "the tutorial does not start by itself again";
    EXPECT_FALSE(Tutorial().IsRunning());
    ASSERT_GT(popupAt, doneAt) << "no end-of-tutorial popup";
    // One fixed step per frame; the step after the 0.5 s have passed opens it.
    EXPECT_NEAR(popupAt - doneAt, 31, 1);
    EXPECT_TRUE(pausedWithPopup) << "the popup holds the level";
    EXPECT_TRUE(noteFits);
}

// The real tutorial level, its lessons' segments streamed as a player meets them.
class TutorialLevelRun : public InLevelRun {
public:
    void SetUp() override {
        InLevelRun::SetUp();
        m_startFlags = game::LevelSession::kFlagTutorial;
        game::GameSettings::Instance().SetTutorial(true);
    }
};

// The segment the hero stands in, and where in it (tiles from its left edge).
game::TileMap* SegmentUnder(const game::Character* hero, float& tiles) {
    game::TileMap* segment = game::LevelSegmentStreamer::Instance().GetSegmentAt(hero->getPositionX());
    tiles = segment != nullptr ? (hero->getPositionX() - segment->getPositionX()) / game::TileMap::TileSize.width : 0.f;
    return segment;
}

TEST_F(TutorialLevelRun, TheStrikeLessonsOrcIsItsSegmentsFirstAndOnlyItsDeathPassesIt) {
    enum Phase { kToStrikeLesson, kToItsSegment, kToItsStart, kToItsFinish, kToItsNextCopy, kToItsEnd, kDone };
    Phase phase = kToStrikeLesson;
    game::Enemy* segmentOrc = nullptr;    // the first orc of the lesson's first copy, moved behind the hero
    game::Enemy* lessonOrc = nullptr;     // the lesson's orc as the script took it
    game::Enemy* nextCopyOrc = nullptr;   // the first orc of the copy the lesson came again in
    game::Enemy* nextLessonOrc = nullptr;
    bool hurtAlive = false, hurtOrcFailed = false, passedAfterDeath = false;
    int indexAfterHurt = -1;
    auto firstOrc = [](game::TileMap* segment) -> game::Enemy* {
        for (game::GameObject* object : Level()->GetObjectRegistry().GetSegmentObjectsByType("Enemy::Orc", segment))
            if (auto* orc = dynamic_cast<game::Enemy*>(object)) return orc;
        return nullptr;
    };
    ASSERT_EQ(Run(inlevel::Script(), 3000,
                  [&](int) {
                      game::LevelBase* level = Level();
                      game::Character* hero = Controller().GetHero();
                      if (level == nullptr || hero == nullptr || phase == kDone) return;
                      float tiles = 0.f;
                      game::TileMap* segment = SegmentUnder(hero, tiles);
                      const std::string name = segment != nullptr ? segment->GetName() : "";
                      switch (phase) {
                          case kToStrikeLesson:
                              // Past the first lesson's finish, before the segment after the next
                              // connection is chosen: the four lessons before the strike are done.
                              if (name == "release/T001" && tiles > 21.f) {
                                  for (int i = 0; i < 4; ++i) {
                                      Controller().GetTutorial().OnStart();
                                      Controller().GetTutorial().OnFinish();
                                  }
                                  phase = kToItsSegment;
                              }
                              break;
                          case kToItsSegment:
                              // Before its start trigger: its orc is put behind the hero, so that
                              // another orc ahead (or none) is the nearest.
                              if (name == "release/T005" && tiles < 2.f && (segmentOrc = firstOrc(segment))) {
                                  segmentOrc->setPosition(engine::CCPoint(hero->getPositionX() - 40.f, segmentOrc->getPositionY()));
                                  segmentOrc->SyncBodyToNode();
                                  phase = kToItsStart;
                              }
                              break;
                          case kToItsStart:
                              if (!Tutorial().IsStepCompleted()) {  // shown: a new lesson is not done yet
                                  lessonOrc = Tutorial().GetLessonEnemy();
                                  if (segmentOrc != nullptr) {  // struck, alive
                                      StrikeOrc(segmentOrc, segmentOrc->GetMaxHitPoints() / 2);
                                      hurtAlive = segmentOrc->GetHitPoints() < segmentOrc->GetMaxHitPoints() &&
                                                  !segmentOrc->IsDead();
                                  }
                                  phase = kToItsFinish;
                              }
                              break;
                          case kToItsFinish:
                              if (Tutorial().IsStepFailed() || Tutorial().GetStepIndex() != 4) {
                                  hurtOrcFailed = Tutorial().IsStepFailed();
                                  indexAfterHurt = Tutorial().GetStepIndex();
                                  phase = indexAfterHurt == 4 ? kToItsNextCopy : kDone;
                              }
                              break;
                          case kToItsNextCopy:
                              if (!Tutorial().IsStepFailed()) {  // shown anew by the next copy
                                  nextCopyOrc = firstOrc(segment);
                                  nextLessonOrc = Tutorial().GetLessonEnemy();
                                  if (nextLessonOrc != nullptr) StrikeOrc(nextLessonOrc, 100000);
                                  phase = kToItsEnd;
                              }
                              break;
                          case kToItsEnd:
                              if (Tutorial().GetStepIndex() != 4) {
                                  passedAfterDeath = Tutorial().GetStepIndex() == 5;
                                  phase = kDone;
                              }
                              break;
                          case kDone:
                              break;
                      }
                  }),
              0);
    ASSERT_GE(phase, kToItsFinish) << "the run never reached the strike lesson's start";
    ASSERT_NE(segmentOrc, nullptr) << "the strike lesson's segment holds an orc";
    EXPECT_EQ(lessonOrc, segmentOrc) << "the lesson's orc is its segment's first, wherever it stands";
    ASSERT_TRUE(hurtAlive);
    EXPECT_TRUE(hurtOrcFailed) << "an orc struck but alive does not pass the lesson";
    EXPECT_EQ(indexAfterHurt, 4);
    ASSERT_EQ(phase, kDone) << "the lesson never came again and ended";
    EXPECT_NE(nextCopyOrc, nullptr);
    EXPECT_NE(nextCopyOrc, segmentOrc);
    EXPECT_EQ(nextLessonOrc, nextCopyOrc) << "shown anew, the lesson takes its new segment's orc";
    EXPECT_TRUE(passedAfterDeath) << "its orc dead, the lesson passes at its finish";
}

}  // namespace
