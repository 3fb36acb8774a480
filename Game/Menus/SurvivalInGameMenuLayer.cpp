/*
 * Runs one panel in two roles, as the pause menu and as the result of a finished run. The controls
 * are created once in init; Show then sets visibility, title, places and figures for the role.
 * After a finished run, control goes from OnMenuShown to the quest list, whose Finished event
 * leads to OnQuestsShown, where video sharing and the ad event follow. Button taps arrive in
 * OnButton, which acts on the level through IInLevelHost.
 */
#include "Game/Menus/SurvivalInGameMenuLayer.h"

#include "Game/Assets/LabelSprite.h"
#include "Game/Foundation/FirstZone.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Menus/IInLevelHost.h"
#include "Game/Menus/QuestList.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Services/AdScheduler.h"
#include "Game/Services/VideoRecorder.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"

namespace game {

namespace {
using engine::CCPoint;
constexpr int32_t kToMainMenu = 0;
constexpr int32_t kFromLevel = 2;  // the main menu, opened from a level
constexpr int kLevelCompleteAdEvent = 2;

std::string Number(int64_t value) { return std::to_string(value); }

// EventHandler pairs a target with a plain function, so these two forward to member functions;
// init passes this layer as the target.
void QuestsShown(void* target, void*, void*) { static_cast<SurvivalInGameMenuLayer*>(target)->OnQuestsShown(); }
void BalanceChanged(void* target, void*, void*) { static_cast<SurvivalInGameMenuLayer*>(target)->UpdateCrystals(); }
}  // namespace

SurvivalInGameMenuLayer* SurvivalInGameMenuLayer::create() {
    auto* layer = new SurvivalInGameMenuLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SurvivalInGameMenuLayer::init() {
    if (!engine::CCLayer::init()) return false;
    if (!BuildFrame()) return false;
    m_tutorial = IInLevelHost::Current().IsTutorialRunning();
    // In the tutorial the buttons move 45 to the left, which puts resume at 105 instead of 150 and
    // makes room for the skip button at 155.
    m_left = m_tutorial ? 15.f : 60.f;
    // Added in the order the player reads them, right to left.
    m_returnToMenu = AddButton("Buttons/btn_returnmenu_off.png", "Buttons/btn_returnmenu_on.png");
    m_restart = AddButton("Buttons/btn_restart_off.png", "Buttons/btn_restart_on.png");
    m_resume = AddButton("Buttons/btn_resume_off.png", "Buttons/btn_resume_on.png");
    m_statistics = AddButton("Buttons/btn_stats_off.png", "Buttons/btn_stats_on.png");
    m_video = AddButton("Buttons/btn_video_off.png", "Buttons/btn_video_on.png");
    if (m_tutorial) m_skipTutorial = AddButton("Buttons/btn_skip_off.png", "Buttons/btn_skip_on.png");
    PlaceButtons(false);

    m_title = AddTitle(CCPoint(0, 115));
    RunStatistics& run = RunStatistics::Instance();
    // The labels hold functions instead of fixed texts, so Show can bring them up to date with
    // Refresh.
    m_score = AddRunLabel(94, [&run] { return Number(run.GetScore()); }, CCPoint(-60, 90));
    m_distance = AddRunLabel(97, [&run] { return StringUtils::FormatDistance(run.GetTotalDistance(), true); },
                             CCPoint(90, 90));
    m_crystals = AddRunLabel(93, [&run] { return Number(run.GetCrystals()); }, CCPoint(90, 70));
    m_experience = AddRunLabel(87, [&run] { return Number(run.GetExperience()); }, CCPoint(-60, 70));

    LabelSpriteDesc balance;
    balance.InitIconSource("ui_crystal.png", [] { return Number(Inventory::Instance().GetCount(ProductCrystals)); });
    m_balance = LabelSprite::create(balance);
    if (m_balance != nullptr) {
        addChild(m_balance, 2);
        if (m_balance->GetValueLabel() != nullptr) m_balance->GetValueLabel()->setScale(0.7f);
        m_balance->setPosition(Centre(CCPoint(m_tutorial ? -135.f : -115.f, -100)));
    }

    // The list puts its skip buttons into m_buttonMenu while it is being created, so that menu has
    // to exist by now.
    m_quests = QuestList::create(m_buttonMenu);
    if (m_quests != nullptr) {
        // Over the frame and under the button menu: the rows' skip buttons lie on their rows.
        addChild(m_quests, 0);
        PlaceAt(m_quests, CCPoint(0, -35));
        m_quests->QuestCompleted = EventHandler{this, &BalanceChanged};
        m_quests->QuestSkipped = EventHandler{this, &BalanceChanged};
        m_quests->Finished = EventHandler{this, &QuestsShown};
    }
    return true;
}

void SurvivalInGameMenuLayer::PlaceButtons(bool levelFinished) {
    // Placed from where they stand in the pause role each time, so a second Show moves nothing.
    const float shift = levelFinished ? kFinishedShift : 0.f;
    // With m_left at 60 the pause role gives x = 150 for resume, 100 for restart, 45 for return,
    // -5 for statistics and -55 for video. Resume and the tutorial's skip button take no shift.
    const float b = m_left;
    PlaceAt(m_resume, CCPoint(b + 90, -109));
    PlaceAt(m_restart, CCPoint(b + 40 + shift, -110));
    PlaceAt(m_returnToMenu, CCPoint(b - 15 + shift, -110));
    PlaceAt(m_statistics, CCPoint(b - 65 + shift, -110));
    PlaceAt(m_video, CCPoint(b - 115 + shift, -110));
    PlaceAt(m_skipTutorial, CCPoint(155, -109));
}

void SurvivalInGameMenuLayer::Show(bool levelFinished) {
    InGameMenuLayer::Show(levelFinished);
    if (m_resume != nullptr) m_resume->setVisible(!levelFinished);
    if (m_video != nullptr) m_video->setVisible(levelFinished && VideoRecorder::IsEnabled() && !m_tutorial);
    for (LabelSprite* label : {m_score, m_distance, m_crystals, m_balance, m_experience})
        if (label != nullptr) label->Refresh();
    if (m_title != nullptr) m_title->setString(TextManager::Instance().Text(1, levelFinished ? 68 : 69).c_str());
    PlaceButtons(levelFinished);
    // Quests can be skipped from the result of a run but not from a pause, so the flag also
    // decides whether the skip buttons show.
    if (m_quests != nullptr) m_quests->UpdateRows(levelFinished);
}

void SurvivalInGameMenuLayer::OnMenuShown(bool levelFinished) {
    // In the pause role the list returns at once without firing Finished, so a pause doesn't lead
    // on to OnQuestsShown.
    if (m_quests != nullptr) m_quests->ShowCompletedQuests(levelFinished, false);
}

void SurvivalInGameMenuLayer::OnQuestsShown() {
    ShowVideoShare(false);
    AdScheduler::Instance().OnGameEvent(kLevelCompleteAdEvent);
}

void SurvivalInGameMenuLayer::UpdateCrystals() {
    // Runs on both quest events, which the list fires after moving the crystals, so the count read
    // here is the new one.
    if (m_balance != nullptr) m_balance->SetText(Number(Inventory::Instance().GetCount(ProductCrystals)));
}

// Branches that leave this menu in use release the click lock themselves, so another button can be
// tapped. Resume keeps the lock, and the two branches that go through Confirm don't touch it here.
void SurvivalInGameMenuLayer::OnButton(engine::CCObject* sender) {
    IInLevelHost& host = IInLevelHost::Current();
    if (sender == m_resume) {
        host.HideMenu();  // the lock stays until the menu enters the stage again
    } else if (sender == m_restart) {
        // The function captures nothing and asks for the current host when it runs. The pauses are
        // lifted only after the host has been told to restart.
        Confirm([] {
            IInLevelHost::Current().Restart();
            PauseRegistry::Instance().ResumeAll();
        });
    } else if (sender == m_returnToMenu) {
        Confirm([] {
            IInLevelHost::Current().QuitToMenu(kFromLevel);
            PauseRegistry::Instance().ResumeAll();
        });
    } else if (sender == m_statistics) {
        host.ShowCharacterLayer();
        ReleaseClickLock();
    } else if (sender == m_skipTutorial) {
        MessageBox* box = MessageBox::createWithTextId(1, 29, MessageBox::kTypeAcceptReject, 1.f);
        if (box != nullptr) {
            box->SetOwnerCallback([this](PopupResult* result) { OnSkipTutorialConfirmed(result); });
            PopupWindow::Open(box);
        }
        ReleaseClickLock();
    } else if (sender == m_video) {
        ShowVideoShare(true);
        ReleaseClickLock();
    } else {
        ReleaseClickLock();
    }
}

void SurvivalInGameMenuLayer::OnSkipTutorialConfirmed(PopupResult* result) {
    if (result == nullptr || result->value != MessageBox::kResultAccept) return;
    IInLevelHost& host = IInLevelHost::Current();
    // Read before the tutorial setting is cleared and the host is sent elsewhere, so the choice
    // below rests on how this tutorial was started.
    const bool fromMenu = host.IsTutorialFromMenu();
    GameSettings::Instance().SetTutorial(false);
    // A tutorial opened from the menu goes back there; any other goes straight on to a survival
    // run from kFirstZone.
    if (fromMenu)
        host.QuitToMenu(kToMainMenu);
    else
        host.StartSurvival(kFirstZone, 0);
}

}  // namespace game
