/*
 * The widgets are built once in init; Show then decides, for each opening, which buttons are
 * visible, where they stand and what the title says. The goals panel reports back through two
 * static handlers: a bonus raises the target score, and the panel's end brings up the video share
 * and the ad event. While the layer is on stage, update walks the shown score towards that target.
 * Presses arrive in OnButton, which hands them to the level host, asking first before a restart or
 * a return to the menu.
 */
#include "Game/Menus/AdvInGameMenuLayer.h"

#include <algorithm>

#include "Game/Assets/LabelSprite.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Menus/IInLevelHost.h"
#include "Game/Menus/LevelQuests.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/LevelCatalogue.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Services/AdScheduler.h"
#include "Game/Services/VideoRecorder.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {
using engine::CCPoint;
constexpr int32_t kToAdventureMap = 0x42;
constexpr int kLevelCompleteAdEvent = 2;
constexpr int kLevelTitles = 20;  // text category of the levels' titles
constexpr float kTitleWidth = 365.f;
constexpr float kTitleScale = 0.75f;
constexpr float kTitleY = 115.f;
constexpr float kTitleGap = 2.f;  // design points between the title and the run's figures

// The handler's untyped arguments: target is the layer registered in init, and args must point to
// an int that is read during the call.
void GoalBonus(void* target, void*, void* args) {
    static_cast<AdvInGameMenuLayer*>(target)->OnGoalBonus(*static_cast<int*>(args));
}
void GoalsShown(void* target, void*, void*) { static_cast<AdvInGameMenuLayer*>(target)->OnGoalsShown(); }
}  // namespace

AdvInGameMenuLayer* AdvInGameMenuLayer::create() {
    auto* layer = new AdvInGameMenuLayer();
    if (!layer->init()) {
        // Deleted directly, because autorelease has not been called yet and no pool holds the
        // layer.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool AdvInGameMenuLayer::init() {
    if (!engine::CCLayer::init()) return false;
    if (!BuildFrame()) return false;
    m_returnToMenu = AddButton("Buttons/btn_returnmenu_off.png", "Buttons/btn_returnmenu_on.png");
    m_restart = AddButton("Buttons/btn_restart_off.png", "Buttons/btn_restart_on.png");
    m_resume = AddButton("Buttons/btn_resume_off.png", "Buttons/btn_resume_on.png");
    m_statistics = AddButton("Buttons/btn_stats_off.png", "Buttons/btn_stats_on.png");
    m_next = AddButton("Buttons/btn_skip_off.png", "Buttons/btn_skip_on.png");
    m_video = AddButton("Buttons/btn_video_off.png", "Buttons/btn_video_on.png");
    PlaceButtons(0.f, 0.f);

    m_title = AddTitle(CCPoint(0, kTitleY));
    RunStatistics& run = RunStatistics::Instance();
    // Reads the counter m_shownScore and not the run's score, so that update can animate it; a
    // label's text changes only when Refresh runs its callback again.
    m_score = AddRunLabel(94, [this] { return std::to_string(m_shownScore); }, CCPoint(-60, 100));
    m_distance = AddRunLabel(97, [&run] { return StringUtils::FormatDistance(run.GetTotalDistance(), true); },
                             CCPoint(90, 100));
    m_crystals = AddRunLabel(93, [&run] { return std::to_string(run.GetCrystals()); }, CCPoint(90, 80));
    m_experience = AddRunLabel(87, [&run] { return std::to_string(run.GetExperience()); }, CCPoint(-60, 80));

    // The menu also works without a goals panel: no bonus then arrives and the score stays as Show
    // set it.
    m_goals = LevelQuests::create(IInLevelHost::Current().GetAdventureLevelIndex(), true);
    if (m_goals != nullptr) {
        addChild(m_goals, 2);
        m_goals->setPosition(Centre(CCPoint(0, -33)));
        m_goals->GoalShown = EventHandler{this, &GoalBonus};
        m_goals->Finished = EventHandler{this, &GoalsShown};
    }
    return true;
}

// Positions are computed from fixed bases, so repeated calls do not add up. A positive shift moves
// the four left buttons right, a positive nextShift moves the next button left, and resume stays
// put.
void AdvInGameMenuLayer::PlaceButtons(float shift, float nextShift) {
    PlaceAt(m_resume, CCPoint(90, -109));
    PlaceAt(m_next, CCPoint(120 - nextShift, -109));
    PlaceAt(m_restart, CCPoint(35 + shift, -110));
    PlaceAt(m_returnToMenu, CCPoint(-25 + shift, -110));
    PlaceAt(m_statistics, CCPoint(-80 + shift, -110));
    PlaceAt(m_video, CCPoint(-135 + shift, -110));
}

void AdvInGameMenuLayer::onEnter() {
    InGameMenuLayer::onEnter();
    // Without this the engine would not call update, and the score would never count up.
    scheduleUpdate();
}

void AdvInGameMenuLayer::onExit() {
    InGameMenuLayer::onExit();
    unscheduleUpdate();
}

void AdvInGameMenuLayer::Show(bool levelFinished) {
    InGameMenuLayer::Show(levelFinished);
    RunStatistics& run = RunStatistics::Instance();
    // Both are set together, so a count left unfinished by an earlier opening is dropped. This
    // must come before the labels are refreshed and before the panel is told the state, or a bonus
    // could be overwritten.
    m_shownScore = m_targetScore = run.GetScore();
    const bool recorder = VideoRecorder::IsEnabled();
    if (m_resume != nullptr) m_resume->setVisible(!levelFinished);
    // Hidden by default; it comes back below only when the level is finished and the next one is
    // unlocked.
    if (m_next != nullptr) m_next->setVisible(false);
    if (m_video != nullptr) m_video->setVisible(levelFinished && recorder);
    for (LabelSprite* label : {m_score, m_distance, m_crystals, m_experience})
        if (label != nullptr) label->Refresh();
    if (m_goals != nullptr) m_goals->SetLevel(levelFinished);

    const int32_t index = IInLevelHost::Current().GetAdventureLevelIndex();
    TextManager& texts = TextManager::Instance();
    // 69 stands for a level still running, 68 for one ended by death and 70 for one finished
    // alive. The index counts from zero, so index 4 is titled "5. ".
    const int state = !levelFinished ? 69 : run.IsDead() ? 68 : 70;
    const std::string title =
        std::to_string(index + 1) + ". " + texts.Text(kLevelTitles, index) + " - " + texts.Text(1, state);

    float shift = 0.f, nextShift = 0.f;
    if (levelFinished) {
        const bool unlocked = GameProgress::Instance().IsNextLevelUnlocked(index);
        if (m_next != nullptr) m_next->setVisible(unlocked);
        // The shifts fill the gaps left by hidden buttons. With the next level locked and the
        // recorder on, 55 puts restart at 90, where the hidden resume button stands, and video at
        // -80. Unlocked without a recorder, the left row stays and next moves from 120 to 95.
        if (unlocked) {
            shift = recorder ? 30.f : 0.f;
            nextShift = recorder ? 0.f : 25.f;
        } else {
            shift = recorder ? 55.f : 25.f;
        }
    }
    PlaceButtons(shift, nextShift);
    if (m_title != nullptr) {
        // Set before the fitting below, which has to measure the new text.
        m_title->setString(title.c_str());
        // No larger than the title's first scale: the interface font is larger than the menu was
        // laid out for, and at full size a short title runs into the score line below it.
        ScreenUtils::FitNodeWidth(m_title, kTitleWidth, kTitleScale);
        // And above the run's figures, however tall the title font is.
        PlaceAt(m_title, CCPoint(0, kTitleY));
        for (LabelSprite* label : {m_score, m_distance})
            ScreenUtils::NodeKeepAbove(m_title, label, kTitleGap * ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode));
    }
}

void AdvInGameMenuLayer::update(float dt) {
    // At most one step per frame, as the timer restarts from zero. At 60 frames a second a step
    // comes every third frame, about 220 points a second. The last step is cut to the target: 100
    // towards 125 goes 111, 122, 125. While nothing is left to count the timer keeps growing, so a
    // later bonus may start counting at once.
    if (m_countTimer > kScoreStepSeconds && m_shownScore < m_targetScore) {
        m_shownScore = std::min(m_shownScore + kScoreStep, m_targetScore);
        m_countTimer = 0.f;
        if (m_score != nullptr) m_score->Refresh();
    } else {
        m_countTimer += dt;
    }
}

void AdvInGameMenuLayer::OnGoalsShown() {
    ShowVideoShare(false);
    AdScheduler::Instance().OnGameEvent(kLevelCompleteAdEvent);
}

void AdvInGameMenuLayer::OnButton(engine::CCObject* sender) {
    IInLevelHost& host = IInLevelHost::Current();
    if (sender == m_resume) {
        host.HideMenu();
    } else if (sender == m_restart) {
        // The host is looked up again when the question is answered, not captured at the press.
        Confirm([] {
            IInLevelHost::Current().Restart();
            PauseRegistry::Instance().ResumeAll();
        });
    } else if (sender == m_returnToMenu) {
        // A death ends the level too: only the last level won leads on to the closing story.
        const bool won = IsLevelFinished() && !RunStatistics::Instance().IsDead();
        // Worked out at the press and captured by value, so the answer acts on the state the
        // player saw.
        const bool last = won && LevelCatalogue::Instance().IsLastLevel(host.GetAdventureLevelIndex());
        Confirm([last] {
            if (last)
                IInLevelHost::Current().QuitToIntro();
            else
                IInLevelHost::Current().QuitToMenu(kToAdventureMap);
            PauseRegistry::Instance().ResumeAll();
        });
    } else if (sender == m_statistics) {
        host.ShowCharacterLayer();
        ReleaseClickLock();
    } else if (sender == m_next) {
        host.NextLevel();  // no question: the level is over
        PauseRegistry::Instance().ResumeAll();
    } else if (sender == m_video) {
        ShowVideoShare(true);
        ReleaseClickLock();
    } else {
        // An unknown sender does nothing except release the click lock.
        ReleaseClickLock();
    }
}

}  // namespace game
