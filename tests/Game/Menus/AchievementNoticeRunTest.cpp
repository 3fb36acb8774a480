// The in-level notice in headless runs: an achievement and a quest completed in the same frame are
// announced one after the other, each faded in, held and faded out, the achievement with its
// crystal reward and a taller frame; a failed quest says so; two notices of one size share their
// frame; the notice of a level that has gone hears nothing more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Assets/LabelSprite.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Menus/AchievementControl.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameQuests.h"
#include "InLevelRun.h"

using namespace inlevel;

namespace {

class NoticeRun : public InLevelRun {};

using State = game::AchievementControl::State;

struct Shown {
    int frame = 0;
    std::string text;
    bool reward = false;
    float frameHeight = 0.f;
};

TEST_F(NoticeRun, EventsOfOneFrameAreAnnouncedOneAfterTheOther) {
    constexpr int kAt = 200;
    std::vector<Shown> shown;
    std::vector<int> idleAt;
    State last = State::Idle;
    ASSERT_EQ(Run(Script(), kAt + 500,
                  [&](int frame) {
                      game::LevelBase* level = Level();
                      if (level == nullptr || level->GetLayers().GetNotice() == nullptr) return;
                      game::AchievementControl* notice = level->GetLayers().GetNotice();
                      game::GameQuests& quests = game::GameQuests::Instance();
                      if (frame == kAt) {
                          quests.FillSlots(0, 0, game::QuestInvalid);
                          auto it = quests.GetActive().Entries().begin();
                          ASSERT_GE(quests.GetActive().Entries().size(), 2u);
                          const game::Quest first = it->second;
                          const game::Quest second = std::next(it)->second;
                          const game::AchievementDesc* achievement = game::GameAchievements::Instance().GetSortedList().front();
                          game::GameAchievements::Instance().SetProgress(achievement->id,
                                                                          static_cast<float>(achievement->threshold));
                          quests.Set(first.id, static_cast<float>(first.threshold));
                          quests.SetFailed(second.id);
                          EXPECT_EQ(notice->GetQueue().size(), 3u) << "every event waits in the queue";
                      }
                      const State state = notice->GetState();
                      if (state == State::FadingIn && last != State::FadingIn) {
                          Shown s;
                          s.frame = frame;
                          s.text = notice->GetLabel()->getString();
                          s.reward = notice->GetReward()->isVisible();
                          s.frameHeight = notice->GetFrame() != nullptr ? notice->GetFrame()->GetWantedSize().height : 0.f;
                          shown.push_back(s);
                      }
                      if (state == State::Idle && last == State::FadingOut) idleAt.push_back(frame);
                      last = state;
                  }),
              0);
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_EQ(idleAt.size(), 3u);
    EXPECT_NE(shown[0].text.find("You have completed '"), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[0].text.find("' achievement."), std::string::npos);
    EXPECT_TRUE(shown[0].reward);
    EXPECT_EQ(shown[1].text, "You have completed the quest!");
    EXPECT_FALSE(shown[1].reward);
    EXPECT_EQ(shown[2].text, "The quest has failed!");
    EXPECT_GT(shown[0].frameHeight, shown[1].frameHeight) << "the achievement's frame is taller";
    // 0.2 s in, more than 2 s held, 0.2 s out, on the game's clock (0.95 of the frames' time): about
    // 152 frames each, the next one on the frame after.
    const int cycle = static_cast<int>(2.4f / 0.95f * 60.f);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(idleAt[i] - shown[i].frame, cycle, 3) << "notice " << i;
        if (i + 1 < 3) {
            EXPECT_LE(shown[i + 1].frame - idleAt[i], 1) << "notice " << i + 1;
        }
    }
}

TEST_F(NoticeRun, ANoticeThatHasGoneHearsNothingMore) {
    game::QuestID quest = game::QuestInvalid;
    ASSERT_EQ(Run(Script(), 120,
                  [&](int frame) {
                      if (frame != 100 || Level() == nullptr) return;
                      game::GameQuests& quests = game::GameQuests::Instance();
                      quests.FillSlots(0, 0, game::QuestInvalid);
                      quest = quests.GetActive().Entries().begin()->first;
                  }),
              0);
    ASSERT_NE(quest, game::QuestInvalid);
    // A newer notice takes the events over; once it goes too, they reach nobody.
    game::AchievementControl* notice = game::AchievementControl::create();
    ASSERT_NE(notice, nullptr);
    notice->retain();
    game::GameQuests::Instance().SetFailed(quest);
    EXPECT_EQ(notice->GetQueue().size(), 1u);
    notice->release();
    const game::AchievementDesc* achievement = game::GameAchievements::Instance().GetSortedList().back();
    // Nothing to reach: under the address checker a stale listener would fail here.
    EXPECT_TRUE(game::GameAchievements::Instance().SetProgress(achievement->id, static_cast<float>(achievement->threshold)));
}

}  // namespace
