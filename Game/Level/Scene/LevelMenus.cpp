/*
 * Slides the level's menus in and out and decides what the back key, the hero's fall and the end
 * of the tutorial lead to. ShowMenu stops the run before the menu slides in, and HideMenu only
 * starts the way back: the run resumes in OnMenuHidden, once the menu is off the screen.
 * PopupWindow is marked busy for the length of a slide, and the callback at the slide's end clears
 * it. OnGameOver leads to ShowMenu(true) either directly or through the answer to the revive
 * offer.
 */
#include "Game/Level/Scene/LevelMenus.h"

#include <functional>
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
#include "Game/Menus/AdvInGameMenuLayer.h"
#include "Game/Menus/CharacterLayer.h"
#include "Game/Menus/EndTutorialPopup.h"
#include "Game/Menus/InGameMenuLayer.h"
#include "Game/Menus/SurvivalInGameMenuLayer.h"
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
constexpr int kReviveDeclined = MessageBox::kResultReject;

float ScreenHeight() { return engine::CCDirector::sharedDirector()->getWinSize().height; }

engine::CCFiniteTimeAction* SlideIn(const engine::CCPoint& to) {
    return engine::CCEaseExponentialOut::create(engine::CCMoveTo::create(kSlideInSeconds, to));
}

engine::CCFiniteTimeAction* SlideOut(const engine::CCPoint& to) {
    return engine::CCEaseExponentialIn::create(engine::CCMoveTo::create(kSlideOutSeconds, to));
}

// A popup may answer with a null result; it counts as 0, which the tutorial question takes as no
// answer.
int ResultValue(PopupResult* result) { return result != nullptr ? result->value : 0; }

// `leaving` slides out downwards while `coming` waits a moment, then slides in from below; `done`
// runs once it is in (at once when nothing comes).
void SlideOver(engine::CCNode* leaving, engine::CCNode* coming, const std::function<void()>& done) {
    // One screen height down: on a screen 768 high the point is (0, -768), where a layer as large
    // as the screen is just out of view.
    const engine::CCPoint below(0, -ScreenHeight());
    if (leaving != nullptr) {
        // Drops a slide still running, together with the callback at its end, so that two moves do
        // not pull at the same node.
        leaving->stopAllActions();
        leaving->runAction(SlideOut(below));
    }
    if (coming == nullptr) {
        done();
        return;
    }
    coming->stopAllActions();
    coming->setPosition(below);
    // The incoming screen is in place after 0.2 + 0.5 = 0.7 seconds; the outgoing one is gone
    // after 0.3, so they overlap for 0.1.
    coming->runAction(engine::CCSequence::create(engine::CCDelayTime::create(kSlideInDelay),
                                                 SlideIn(engine::CCPoint(0, 0)), engine::CCCallFunc::create(done),
                                                 nullptr));
}

}  // namespace

LevelMenus::~LevelMenus() {
    if (m_menu != nullptr) m_menu->release();
}

void LevelMenus::CreateMenu(int mode) {
    InGameMenuLayer* menu = nullptr;
    if (mode == GameController::kModeAdventure)
        menu = AdvInGameMenuLayer::create();
    else if (mode == GameController::kModeSurvival)
        menu = SurvivalInGameMenuLayer::create();
    if (menu == nullptr) return;
    // The old menu is let go only when a new one exists, so a failed create keeps the previous
    // menu.
    if (m_menu != nullptr) m_menu->release();
    m_menu = menu;
    // The menu is outside the scene while the run goes on, so this reference is what keeps it
    // alive between two showings.
    m_menu->retain();
}

void LevelMenus::RemoveMenu() {
    if (m_menu == nullptr) return;
    m_menu->removeFromParentAndCleanup(false);
    m_menu->release();
    m_menu = nullptr;
}

// Each check that fails ends the run through ShowMenu(true); only an offer that opens leaves the
// decision to OnReviveAnswer.
void LevelMenus::OnGameOver() {
    RunStatistics& run = RunStatistics::Instance();
    if (!run.CanResurrect()) {
        ShowMenu(true);
        return;
    }
    const int32_t cost = run.GetResurrectionCost();
    // A balance equal to the cost is enough: at a cost of 3, 3 crystals bring the offer and 2 end
    // the run.
    if (Inventory::Instance().GetCount(ProductCrystals) < cost) {
        ShowMenu(true);
        return;
    }
    std::string text = TextManager::Instance().Text(kReviveTextCategory, kReviveTextId);
    StringUtils::ReplaceAll(text, "{0}", std::to_string(cost));
    MessageBox* offer = MessageBox::create(text, MessageBox::kTypeAcceptReject, kReviveScale);
    if (offer != nullptr) {
        // Running out of time gives the same result as the reject button, so OnReviveAnswer needs
        // no case of its own for it.
        offer->StartCountdown(kReviveCountdown, kReviveDeclined);
        offer->SetOwnerCallback([this](PopupResult* result) { OnReviveAnswer(ResultValue(result)); });
    }
    // An offer that cannot be shown would leave the run hanging with the hero down: the run ends.
    if (offer == nullptr || !PopupWindow::Open(offer)) ShowMenu(true);
}

void LevelMenus::OnReviveAnswer(int result) {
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
    if (CharacterTriggerPlacer* triggers = m_level.GetTriggerPlacer()) triggers->HideIndicator();
    if (Character* hero = GameController::Instance().GetHero()) {
        // A hero already standing up is moved on by an event to its present state; from any other
        // state the resurrection state is set directly.
        if (hero->GetCurrentStateId() == CharStateStandingUp)
            hero->SetEvent(CharacterEvents::Resurrect);
        else
            hero->SetState(CharStateResurrection, nullptr);
    }
}

// Closes an open popup even if the menu then cannot be shown.
void LevelMenus::ShowMenu(bool levelFinished) {
    m_level.ClosePopup();
    // A menu with a parent is still on the stage, perhaps sliding out. Returning here keeps it
    // from being added twice, and keeps the run's result from being applied again by a repeated
    // call.
    if (m_menu == nullptr || m_menu->getParent() != nullptr) return;
    if (levelFinished) {
        CharacterData::Instance().ApplyRunResult();
        VideoRecorder::StopRecording();
    } else {
        VideoRecorder::PauseRecording();
    }
    PopupWindow::SetBusy(true);
    // Both pauses last until OnMenuHidden, so the run stands still during the slides as well as
    // under the menu.
    TimeScale::Instance().Pause();
    PauseRegistry::Instance().PauseAll();

    m_level.addChild(m_menu, LevelMenus::kMenuZ);
    m_menu->stopAllActions();
    m_menu->setPosition(engine::CCPoint(0, -ScreenHeight()));
    m_menu->runAction(engine::CCSequence::createWithTwoActions(
        SlideIn(engine::CCPoint(0, 0)), engine::CCCallFunc::create([this] { OnMenuShown(); })));

    m_menuShown = true;
    m_levelFinished = levelFinished;
    // The menu hears of the showing twice: here at the start of the slide, and through its own
    // OnMenuShown when it has arrived 0.5 seconds later.
    m_menu->Show(levelFinished);
    if (UserInterfaceLayer* hud = m_level.GetLayers().GetHud()) hud->SetPaused(true);
    SoundManager::Instance().StopAllEffects();
}

void LevelMenus::OnMenuShown() {
    PopupWindow::SetBusy(false);
    GameAchievements::Instance().ReportChanged(m_levelFinished);
    if (m_menu != nullptr) m_menu->OnMenuShown(m_levelFinished);
}

void LevelMenus::HideMenu() {
    // Only a menu that is in the level can leave it; a second call would resume the level twice.
    if (m_menu == nullptr || m_menu->getParent() != &m_level || !m_menuShown) return;
    PopupWindow::SetBusy(true);
    m_menu->stopAllActions();
    m_menu->runAction(engine::CCSequence::createWithTwoActions(
        SlideOut(engine::CCPoint(0, -ScreenHeight())), engine::CCCallFunc::create([this] { OnMenuHidden(); })));
    // Cleared at the start of the slide: the menu stays a child of the level for another 0.3
    // seconds, and this flag is what turns a second HideMenu away in that time.
    m_menuShown = false;
    if (UserInterfaceLayer* hud = m_level.GetLayers().GetHud()) hud->SetPaused(false);
    // Input gathered before or under the menu is dropped, so that it does not act on the hero when
    // the run resumes.
    if (HeroController* controller = HeroController::Instance()) controller->Clear();
    SwipeTracker::Instance().Reset();
}

void LevelMenus::OnMenuHidden() {
    TimeScale::Instance().Resume();
    PauseRegistry::Instance().ResumeAll();
    // Taken out without cleanup, and still held by the reference from CreateMenu, so ShowMenu can
    // add the same menu again.
    if (m_menu != nullptr) m_menu->removeFromParentAndCleanup(false);
    PopupWindow::SetBusy(false);
    VideoRecorder::ResumeRecording();
}

void LevelMenus::ShowCharacterLayer() {
    PopupWindow::SetBusy(true);
    // Made at its first showing and then kept as a child of the level; hiding it only moves it
    // below the screen. Refresh therefore runs at each showing, to bring an existing layer up to
    // date.
    if (m_characterLayer == nullptr) {
        m_characterLayer = CharacterLayer::create();
        if (m_characterLayer != nullptr) {
            m_characterLayer->SetBackCallback([this] { HideCharacterLayer(); });
            m_level.addChild(m_characterLayer, LevelMenus::kCharacterLayerZ);
        }
    }
    if (m_characterLayer != nullptr) m_characterLayer->Refresh();
    // The menu slides away but stays a child of the level, and OnMenuHidden does not run, so the
    // run remains paused under the character screen.
    SlideOver(m_menu, m_characterLayer, [this] { OnLayerSlideDone(); });
    m_characterLayerShown = true;
}

void LevelMenus::HideCharacterLayer() {
    PopupWindow::SetBusy(true);
    SlideOver(m_characterLayer, m_menu, [this] { OnLayerSlideDone(); });
    m_characterLayerShown = false;
}

void LevelMenus::OnLayerSlideDone() { PopupWindow::SetBusy(false); }

// Undoes the topmost thing first: a popup, then the character screen, then a finished run, which
// can only be left for the menu, then the pause menu. With none of them open the key pauses the
// run.
void LevelMenus::OnBackKey() {
    if (!m_level.ClosePopup()) return;  // a popup was open: closing it is all
    if (m_characterLayerShown) {
        HideCharacterLayer();
    } else if (m_levelFinished) {
        LevelSession::Instance().QuitToMenu(LevelSession::kFlagFromLevel);
        // OnMenuHidden does not run on this path, so what ShowMenu paused in the registry is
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

void LevelMenus::ShowEndTutorialPopup() {
    EndTutorialPopup* popup = EndTutorialPopup::create();
    if (popup != nullptr)
        popup->SetOwnerCallback([this](PopupResult* result) { OnEndTutorialAnswer(ResultValue(result)); });
    // Without the question the tutorial still ends, with the control mode left as it is.
    if (popup == nullptr || !PopupWindow::Open(popup)) OnEndTutorialAnswer(0);
}

// The swipes answer turns button control off, and any other nonzero answer turns it on.
void LevelMenus::OnEndTutorialAnswer(int result) {
    // 0: closed without an answer.
    if (result != 0) GameSettings::Instance().SetButtonControl(result != EndTutorialPopup::kResultSwipes);
    // Reached whatever the answer was, so the tutorial is left either for the menu or for a
    // survival run from the first zone.
    if (m_level.IsReturnToMenu())
        LevelSession::Instance().QuitToMenu(LevelSession::kFlagFromLevel);
    else
        LevelSession::Instance().StartSurvival(kFirstZone, 0);
}

}  // namespace game
