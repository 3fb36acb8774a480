// The level's menu flow: the pause and end-of-run menus, the character screen, the back key, the
// end of the run with its revive offer, and the end of the tutorial.
#include <string>

#include "Game/Assets/SoundManager.h"
#include "Game/Foundation/FirstZone.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Hero/Character.h"
#include "Game/Characters/CharacterEvents.h"
#include "Game/Hero/HeroController.h"
#include "Game/Characters/IEnemyQueries.h"
#include "Game/Level/Session/GameController.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/Level/Session/LevelSession.h"
#include "Game/Level/Input/SwipeTracker.h"
#include "Game/Menus/CharacterLayer.h"
#include "Game/Menus/EndTutorialPopup.h"
#include "Game/Menus/InGameMenuLayer.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Foundation/TimeScale.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Services/VideoRecorder.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/MessageBox.h"

namespace game {
namespace {

constexpr float kSlideInSeconds = 0.5f;   // exponential ease-out
constexpr float kSlideOutSeconds = 0.3f;  // exponential ease-in
constexpr float kSlideInDelay = 0.2f;     // the incoming screen waits for the outgoing one
constexpr float kReviveCountdown = 5.0f;  // seconds, then the offer counts as declined
constexpr float kReviveScale = 1.0f;
constexpr int kReviveTextCategory = 1;
constexpr int kReviveTextId = 62;
// A countdown that runs out gives the same result as the reject button, so OnReviveAnswer needs no
// separate case for it.
constexpr int kReviveDeclined = MessageBox::kResultReject;

float ScreenHeight() { return engine::CCDirector::sharedDirector()->getWinSize().height; }

engine::CCFiniteTimeAction* SlideIn(const engine::CCPoint& to) {
    return engine::CCEaseExponentialOut::create(engine::CCMoveTo::create(kSlideInSeconds, to));
}

engine::CCFiniteTimeAction* SlideOut(const engine::CCPoint& to) {
    return engine::CCEaseExponentialIn::create(engine::CCMoveTo::create(kSlideOutSeconds, to));
}

// A missing result reads as 0, which OnEndTutorialAnswer takes as closed without an answer.
int ResultValue(PopupResult* result) { return result != nullptr ? result->value : 0; }

}  // namespace

// Either the run ends at once with the finished menu, or a revive offer opens and OnReviveAnswer
// decides. The offer is made only if the run still allows a resurrection and the crystals cover
// its cost.
void LevelBase::OnGameOver() {
    RunStatistics& run = RunStatistics::Instance();
    if (!run.CanResurrect()) {
        ShowMenu(true);
        return;
    }
    const int32_t cost = run.GetResurrectionCost();
    // Exactly enough is enough: with a cost of 3, a balance of 3 gets the offer and a balance of 2
    // ends the run.
    if (Inventory::Instance().GetCount(ProductCrystals) < cost) {
        ShowMenu(true);
        return;
    }
    std::string text = TextManager::Instance().Text(kReviveTextCategory, kReviveTextId);
    StringUtils::ReplaceAll(text, "{0}", std::to_string(cost));
    MessageBox* offer = MessageBox::create(text, MessageBox::kTypeAcceptReject, kReviveScale);
    if (offer != nullptr) {
        // Countdown and callback are in place before the offer is opened below, so no answer can
        // arrive without a receiver.
        offer->StartCountdown(kReviveCountdown, kReviveDeclined);
        offer->SetOwnerCallback([this](PopupResult* result) { OnReviveAnswer(ResultValue(result)); });
    }
    // An offer that cannot be shown would leave the run hanging with the hero down: the run ends.
    if (offer == nullptr || !PopupWindow::Open(offer)) ShowMenu(true);
}

void LevelBase::OnReviveAnswer(int result) {
    // Everything except an explicit accept ends the run, the expired countdown included.
    if (result != MessageBox::kResultAccept) {
        ShowMenu(true);
        return;
    }
    RunStatistics& run = RunStatistics::Instance();
    // The balance may have fallen while the offer was open: a revive that cannot be paid for is
    // not granted.
    if (Inventory::Instance().GetCount(ProductCrystals) < run.GetResurrectionCost()) {
        ShowMenu(true);
        return;
    }
    run.Resurrect();
    IEnemyQueries::Instance().ResetAllToIdle();
    if (m_triggerPlacer != nullptr) m_triggerPlacer->HideIndicator();
    if (Character* hero = GameController::Instance().GetHero()) {
        // A hero already standing up gets the event and stays in its current state's hands; from
        // any other state the resurrection state is set directly.
        if (hero->GetCurrentStateId() == CharStateStandingUp)
            hero->SetEvent(CharacterEvents::Resurrect);
        else
            hero->SetState(CharStateResurrection, nullptr);
    }
}

void LevelBase::ShowMenu(bool levelFinished) {
    ClosePopup();
    // A menu that still has a parent is on the stage or sliding out, so a second call stops here.
    // This also keeps the run result below from being applied again while the finished menu is up.
    if (m_menu == nullptr || m_menu->getParent() != nullptr) return;
    if (levelFinished) {
        CharacterData::Instance().ApplyRunResult();
        VideoRecorder::StopRecording();
    } else {
        VideoRecorder::PauseRecording();
    }
    // Stays set for the length of the slide; OnMenuShown clears it, or OnMenuHidden if HideMenu
    // cuts the slide short.
    PopupWindow::SetBusy(true);
    // The time scale and the pause registry are both released in OnMenuHidden, so a change to one
    // side needs the matching change to the other.
    TimeScale::Instance().Pause();
    PauseRegistry::Instance().PauseAll();

    addChild(m_menu, kMenuZ);
    m_menu->stopAllActions();
    // The menu starts one screen height below its place: on a screen 320 high it slides from (0,
    // -320) to (0, 0).
    m_menu->setPosition(engine::CCPoint(0, -ScreenHeight()));
    m_menu->runAction(engine::CCSequence::createWithTwoActions(
        SlideIn(engine::CCPoint(0, 0)), engine::CCCallFunc::create([this] { OnMenuShown(); })));

    m_menuShown = true;
    m_levelFinished = levelFinished;
    m_menu->Show(levelFinished);
    if (m_hud != nullptr) m_hud->SetPaused(true);
    SoundManager::Instance().StopAllEffects();
}

void LevelBase::OnMenuShown() {
    PopupWindow::SetBusy(false);
    GameAchievements::Instance().ReportChanged(m_levelFinished);
    if (m_menu != nullptr) m_menu->OnMenuShown(m_levelFinished);
}

void LevelBase::HideMenu() {
    // Only a menu that is in the level can leave it; a second call would resume the level twice.
    if (m_menu == nullptr || m_menu->getParent() != this || !m_menuShown) return;
    PopupWindow::SetBusy(true);
    m_menu->stopAllActions();
    m_menu->runAction(engine::CCSequence::createWithTwoActions(
        SlideOut(engine::CCPoint(0, -ScreenHeight())), engine::CCCallFunc::create([this] { OnMenuHidden(); })));
    // Cleared as the slide out begins, while the menu stays a child until OnMenuHidden. During
    // those 0.3 s a further HideMenu returns early by this flag, and ShowMenu by the parent check.
    m_menuShown = false;
    if (m_hud != nullptr) m_hud->SetPaused(false);
    // Input gathered before or under the menu is dropped, so it does not act on the hero when the
    // run goes on.
    if (HeroController* controller = HeroController::Instance()) controller->Clear();
    SwipeTracker::Instance().Reset();
}

void LevelBase::OnMenuHidden() {
    // The game resumes only here, once the menu has left the screen, not when the slide starts.
    TimeScale::Instance().Resume();
    PauseRegistry::Instance().ResumeAll();
    // Removed without cleanup because the same menu node is added again by the next ShowMenu.
    if (m_menu != nullptr) m_menu->removeFromParentAndCleanup(false);
    PopupWindow::SetBusy(false);
    VideoRecorder::ResumeRecording();
}

void LevelBase::ShowCharacterLayer() {
    PopupWindow::SetBusy(true);
    // Created on first use and then kept as a child of the level; later calls reuse it, which is
    // why Refresh runs each time before it slides in.
    if (m_characterLayer == nullptr) {
        m_characterLayer = CharacterLayer::create();
        if (m_characterLayer != nullptr) {
            m_characterLayer->SetBackCallback([this] { HideCharacterLayer(); });
            addChild(m_characterLayer, kCharacterLayerZ);
        }
    }
    const engine::CCPoint below(0, -ScreenHeight());
    if (m_menu != nullptr) {
        m_menu->stopAllActions();
        // The menu only moves off the screen and keeps its parent, so the pause taken in ShowMenu
        // stays in force under the character screen.
        m_menu->runAction(SlideOut(below));
    }
    if (m_characterLayer != nullptr) {
        m_characterLayer->Refresh();
        m_characterLayer->stopAllActions();
        m_characterLayer->setPosition(below);
        m_characterLayer->runAction(engine::CCSequence::create(engine::CCDelayTime::create(kSlideInDelay),
                                                               SlideIn(engine::CCPoint(0, 0)),
                                                               engine::CCCallFunc::create([this] { OnLayerSlideDone(); }),
                                                               nullptr));
    } else {
        // With no layer there is no action whose end would clear the busy flag, so it is cleared
        // at once.
        OnLayerSlideDone();
    }
    m_characterLayerShown = true;
}

void LevelBase::HideCharacterLayer() {
    PopupWindow::SetBusy(true);
    const engine::CCPoint below(0, -ScreenHeight());
    if (m_characterLayer != nullptr) {
        m_characterLayer->stopAllActions();
        m_characterLayer->runAction(SlideOut(below));
    }
    if (m_menu != nullptr) {
        m_menu->stopAllActions();
        // Placed below the screen explicitly, since the stopped action may have left the menu
        // anywhere on its way out.
        m_menu->setPosition(below);
        m_menu->runAction(engine::CCSequence::create(engine::CCDelayTime::create(kSlideInDelay),
                                                     SlideIn(engine::CCPoint(0, 0)),
                                                     engine::CCCallFunc::create([this] { OnLayerSlideDone(); }), nullptr));
    } else {
        OnLayerSlideDone();
    }
    m_characterLayerShown = false;
}

void LevelBase::OnLayerSlideDone() { PopupWindow::SetBusy(false); }

void LevelBase::OnBackKey() {
    if (!ClosePopup()) return;  // a popup was open: closing it is all
    // Asked first because the menu's own flags stay set under the character screen; the back key
    // has to return to the menu before it can close it.
    if (m_characterLayerShown) {
        HideCharacterLayer();
    } else if (m_levelFinished) {
        LevelSession::Instance().QuitToMenu(LevelSession::kFlagFromLevel);
        // This path does not go through HideMenu, so OnMenuHidden does not run and the registry is
        // resumed here.
        PauseRegistry::Instance().ResumeAll();
    } else if (m_menuShown) {
        HideMenu();
        m_menuShown = false;
    } else {
        ShowMenu(false);
        m_menuShown = true;
    }
}

void LevelBase::ShowEndTutorialPopup() {
    EndTutorialPopup* popup = EndTutorialPopup::create();
    if (popup != nullptr)
        popup->SetOwnerCallback([this](PopupResult* result) { OnEndTutorialAnswer(ResultValue(result)); });
    // Without the question the tutorial still ends, with the control mode left as it is.
    if (popup == nullptr || !PopupWindow::Open(popup)) OnEndTutorialAnswer(0);
}

void LevelBase::OnEndTutorialAnswer(int result) {
    // 0: closed without an answer.
    if (result != 0) GameSettings::Instance().SetButtonControl(result != EndTutorialPopup::kResultSwipes);
    // Both ways leave this level: back to the menu if it was made to return there, otherwise into
    // a survival run in the first zone.
    if (m_returnToMenu)
        LevelSession::Instance().QuitToMenu(LevelSession::kFlagFromLevel);
    else
        LevelSession::Instance().StartSurvival(kFirstZone, 0);
}

}  // namespace game
