// The HUD's layout, its buttons and controls, pausing and the per-frame update.
#include "Game/Menus/UserInterfaceLayer.h"

#include <algorithm>

#include "Game/Assets/LabelSprite.h"
#include "Game/Foundation/FirstZone.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/Hero/HeroController.h"
#include "Game/Menus/IInLevelHost.h"
#include "Game/Pickables/Immortality.h"
#include "Game/Pickables/Magnet.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Services/IPlatformService.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Game/UI/ProgressBar.h"
#include "Game/UI/TouchArea.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

using engine::CCPoint;
using ScreenUtils::AlignBottom;
using ScreenUtils::AlignCenterX;
using ScreenUtils::AlignCenterY;
using ScreenUtils::AlignLeft;
using ScreenUtils::AlignRight;
using ScreenUtils::AlignTop;

constexpr int kSimulatorDeviceClass = 1;
constexpr int kSkipQuestionCategory = 1;
constexpr int kSkipQuestionId = 29;
constexpr int kSkipAccepted = 1;
constexpr int32_t kToMainMenu = 0;
constexpr float kButtonScale = 0.6f;
constexpr float kTimerScale = 0.8f;
constexpr float kGap = 2.f;  // design points kept between two pieces laid out against each other
const engine::CCSize kControlTouchSize(100.f, 800.f);  // a tall strip centred on the button
const engine::ccColor3B kBarTint{150, 0, 0};
const engine::ccColor3B kBarBackTint{50, 50, 50};

void Place(engine::CCNode* node, int flags, const CCPoint& offset) {
    ScreenUtils::NodeSetPosOnScreen(node, flags, offset, true);
}

// Factors from design points to screen units: at a factor of 1.5 the 2-point kGap becomes 3. Gaps
// are multiplied by them before use, while GetTopRowHeight and GetTimerColumnWidth divide by them
// to hand back design points.
float ScaleX() { return ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode); }
float ScaleY() { return ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode); }

// A radial timer over its background, or null when its frames are missing.
ProgressBar* RadialTimer(const char* background, const char* bar, float maximum) {
    ProgressBar* timer = ProgressBar::create(background, bar, maximum, false);
    if (timer == nullptr) return nullptr;
    // The bar sweeps round its own centre. The timer starts hidden, and UpdateTimers shows it once
    // its effect is running.
    timer->GetProgressTimer()->setType(engine::kCCProgressTimerTypeRadial);
    timer->GetProgressTimer()->setMidpoint(CCPoint(0.5f, 0.5f));
    timer->setScale(kTimerScale);
    timer->setVisible(false);
    return timer;
}

// Two fades on one node would both write its opacity, so SetPaused stops the node's running
// actions before it calls this.
void Fade(engine::CCNode* node, bool in) {
    if (node == nullptr) return;
    node->runAction(in ? static_cast<engine::CCAction*>(engine::CCFadeIn::create(UserInterfaceLayer::kFadeSeconds))
                       : engine::CCFadeOut::create(UserInterfaceLayer::kFadeSeconds));
}

}  // namespace

// The array index, not x, decides where a popup stands: PlaceGainPopup derives the slot from the
// counter's place in m_counters, so index 0 is leftmost. x gives the splash its first position in
// ShowGainPopup (-45 + 60 = 15 design points for the first counter), which PlaceGainPopup then
// replaces.
UserInterfaceLayer::UserInterfaceLayer() {
    m_counters[0].icon = "ui_crystal_small.png";
    m_counters[0].x = -45.f;
    m_counters[1].icon = "ui_score_small.png";
    m_counters[1].x = 35.f;
    m_counters[2].icon = "ui_life_small.png";
    m_counters[2].x = 115.f;
    PauseRegistry::Instance().Add(this, false);
    // Copied once: a language change during the level does not reach them.
    TextManager& texts = TextManager::Instance();
    for (int id : {65, 66, 67}) m_praise.push_back(texts.Text(1, id));
}

// Needed besides onExit for a layer deleted without having entered a scene. After an onExit this
// is a second Remove, so Remove has to accept an object that is no longer registered.
UserInterfaceLayer::~UserInterfaceLayer() { PauseRegistry::Instance().Remove(this); }

UserInterfaceLayer* UserInterfaceLayer::create() {
    auto* layer = new UserInterfaceLayer();
    if (!layer->init()) {
        // Not autoreleased yet, so it is deleted directly; the destructor undoes the registration
        // made in the constructor.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Pieces are built in the order they lean on each other: the pause button before the skip button
// kept left of it, the panel before the timers hung under it. A piece that cannot be created stays
// null and the rest is still built, which is why the other methods test their pointers.
bool UserInterfaceLayer::init() {
    if (!BatchNodeLayer::init()) return false;
    IInLevelHost& host = IInLevelHost::Current();
    TextureManager& textures = TextureManager::Instance();
    const char* font = TextManager::Instance().GetFontFile("fonts/basic");

    // Holds the pieces that fade together: SetPaused fades this one node and the cascade carries
    // its opacity to the children. The menu buttons lie outside it and are faded one by one.
    m_container = engine::CCNodeRGBA::create();
    m_container->setCascadeOpacityEnabled(true);
    addChild(m_container, 0);

    m_buttonMenu = engine::CCMenu::create();
    // A new CCMenu stands at the screen's centre; moved to the origin, it gives its items the same
    // coordinates as the layer's.
    m_buttonMenu->setPosition(CCPoint(0, 0));
    addChild(m_buttonMenu, 1);
    m_pauseButton = CCMenuItemSpriteSheet::createNoDisabled("Buttons/btn_pause_off.png", "Buttons/btn_pause_on.png",
                                                            this, menu_selector(UserInterfaceLayer::OnButton));
    if (m_pauseButton != nullptr) {
        m_buttonMenu->addChild(m_pauseButton, 1);
        m_pauseButton->setScale(kButtonScale);
        Place(m_pauseButton, AlignRight | AlignTop, CCPoint(3, 3));
        // The offset reaches past the corner; the whole button stays on the screen.
        ScreenUtils::NodeKeepOnScreen(m_pauseButton);
    }
    // Decided once, here: outside the tutorial m_skipButton stays null, and the layout and pause
    // code passes over it.
    if (host.IsTutorialRunning()) {
        m_skipButton = CCMenuItemSpriteSheet::createNoDisabled("Buttons/btn_skip_off.png", "Buttons/btn_skip_on.png",
                                                               this, menu_selector(UserInterfaceLayer::OnButton));
        if (m_skipButton != nullptr) {
            m_buttonMenu->addChild(m_skipButton, 2);
            m_skipButton->setScale(kButtonScale);
            Place(m_skipButton, AlignRight | AlignTop, CCPoint(-45, -2));
            ScreenUtils::NodeKeepOnScreen(m_skipButton);
            ScreenUtils::NodeKeepLeftOf(m_skipButton, m_pauseButton, kGap * ScaleX());
        }
    }

    m_holdArea = TouchArea::create(engine::CCSize(0, 0));
    if (m_holdArea != nullptr) {
        m_holdArea->holdThreshold = kHoldThreshold;
        m_container->addChild(m_holdArea);
        Place(m_holdArea, AlignCenterX | AlignCenterY, CCPoint(0, -130));
    }

    m_panel = textures.CreateSprite("gui_back.png", 1);
    if (m_panel != nullptr) {
        m_container->addChild(m_panel);
        Place(m_panel, AlignLeft | AlignTop, CCPoint(0, 0));
    }

    m_distanceLabel = engine::CCLabelBMFont::create("", font);
    if (m_distanceLabel != nullptr) {
        m_container->addChild(m_distanceLabel);
        Place(m_distanceLabel, AlignLeft | AlignTop, CCPoint(193, -6.5f));
        // Anchored at its right edge, so the text widens to the left when the distance goes from
        // 99 to 100. It is empty until UpdateDistanceAndHealth first fills it.
        m_distanceLabel->setAnchorPoint(CCPoint(1, 0.5f));
        m_distanceLabel->setScale(0.7f);
    }

    m_healthBar = ProgressBar::create("character_hp_bar.png", "character_hp_bar.png",
                                      static_cast<float>(CharacterData::Instance().GetHealth()), false);
    if (m_healthBar != nullptr) {
        // One picture serves as both bar and background; the red and dark grey tints tell them
        // apart.
        m_healthBar->GetProgressTimer()->setColor(kBarTint);
        if (m_healthBar->GetBackground() != nullptr) m_healthBar->GetBackground()->setColor(kBarBackTint);
        m_container->addChild(m_healthBar);
        Place(m_healthBar, AlignLeft | AlignTop, CCPoint(20, -4.5f));
    }

    m_magnetTimer = RadialTimer("radial_background_magnet.png", "radial_foreground_magnet.png", Magnet::GetDuration());
    m_immortalityTimer = RadialTimer("radial_background_immortality.png", "radial_foreground_immortality.png",
                                     Immortality::GetDuration());
    // The maximum of 0 is a placeholder: UpdateTimers sets it from the time scale's delay range
    // while time is not running normally.
    m_timeScaleTimer = RadialTimer("", "radial_foreground.png", 0.f);
    struct TimerPlace {
        ProgressBar* timer;
        float x;
    } const timers[] = {{m_magnetTimer, 10.f}, {m_immortalityTimer, 60.f}, {m_timeScaleTimer, 10.f}};
    for (const TimerPlace& t : timers) {
        if (t.timer == nullptr) continue;
        m_container->addChild(t.timer);
        Place(t.timer, AlignLeft | AlignTop, CCPoint(t.x, -30));
        // The timers hang under the panel, however tall its picture is.
        ScreenUtils::NodeKeepBelow(t.timer, m_panel, kGap * ScaleY());
    }
    // The boss bar comes later; the room it will take along the top is known now.
    if (engine::CCSprite* bossPanel = textures.CreateSprite("gui_back_boss.png", 1)) {
        // Only the measurements are kept: the height goes into TopRowPanelsDepth and the width
        // into TopRowStretch, so the room is reserved before CreateBossBar builds the panel
        // itself.
        m_bossPanelHeight = bossPanel->getContentSize().height;
        m_bossPanelWidth = bossPanel->getContentSize().width;
    }
    // Has to run before GetTopRowHeight is asked, which relies on the slot width and row depth
    // measured here. It reads the icon names set in the constructor.
    MeasureGainPopups();

    if (host.IsButtonControl()) BuildControlButtons();
    if (host.IsTutorialRunning()) CreateTutorialWelcome();

    scheduleUpdate();
    IPlatformService* platform = IPlatformService::Instance();
    m_simulator = platform != nullptr && platform->GetDeviceClass() == kSimulatorDeviceClass;
    return true;
}

// Lays the controls out for the right hand and mirrors them for the left. Right-handed, up and
// down stand 50 and 140 points in from the left edge, attack and block 140 and 50 in from the
// right. Left-handed, the sides swap and sign turns 50 into -50, so each offset still points
// inwards.
void UserInterfaceLayer::BuildControlButtons() {
    const bool leftHand = GameSettings::Instance().GetButtonControlLeftHand();
    const int near = leftHand ? AlignRight : AlignLeft;  // the side of up and down
    const int far = leftHand ? AlignLeft : AlignRight;   // the side of attack and block
    const float sign = leftHand ? -1.f : 1.f;            // offsets from the near edge point inwards
    struct Button {
        const char* normal;
        const char* pressed;
        int side;
        float x;  // from the right-handed layout's edge
        // The address of the layer's own pointer, so that one loop can fill four different
        // members; a button that cannot be created leaves its member untouched.
        TouchArea** member;
        // False for block, which acts for as long as it is held: UpdateHold polls its pressed
        // state instead of waiting for a press event.
        bool callback;
    } const buttons[] = {
        {"Buttons/btn_up_off.png", "Buttons/btn_up_on.png", near, 50.f * sign, &m_upButton, true},
        {"Buttons/btn_down_off.png", "Buttons/btn_down_on.png", near, 140.f * sign, &m_downButton, true},
        {"Buttons/btn_attack_off.png", "Buttons/btn_attack_on.png", far, -140.f * sign, &m_attackButton, true},
        {"Buttons/btn_block_off.png", "Buttons/btn_block_on.png", far, -50.f * sign, &m_blockButton, false},
    };
    for (const Button& b : buttons) {
        TouchArea* area = TouchArea::create(b.normal, b.pressed);
        if (area == nullptr) continue;
        area->SetTouchSize(kControlTouchSize);
        if (b.callback) area->onPress = EventHandler{this, &UserInterfaceLayer::OnControlButton};
        m_container->addChild(area);
        Place(area, b.side | AlignBottom, CCPoint(b.x, 30));
        *b.member = area;
    }
}

// Translates button presses into the gestures the hero controller already takes: attack is a tap,
// up and down are swipes. The function gets the layer back through target, the pointer stored in
// the EventHandler. The sender is recognised by address alone, and without a controller the press
// is dropped.
void UserInterfaceLayer::OnControlButton(void* target, void* sender, void*) {
    auto* self = static_cast<UserInterfaceLayer*>(target);
    HeroController* controller = HeroController::Instance();
    if (controller == nullptr) return;
    if (sender == self->m_attackButton)
        controller->OnTap(CCPoint(0, 0));
    else if (sender == self->m_upButton)
        controller->OnSwipe(SwipeDirection::Up);
    else if (sender == self->m_downButton)
        controller->OnSwipe(SwipeDirection::Down);
}

// The boss panel joins the list only after CreateBossBar has made it, so a result kept from
// earlier in the level may lack it. The pointers stay owned by the node tree.
std::vector<engine::CCNode*> UserInterfaceLayer::GetPanels() const {
    std::vector<engine::CCNode*> panels;
    for (engine::CCNode* panel : {static_cast<engine::CCNode*>(m_panel), static_cast<engine::CCNode*>(m_bossPanel)})
        if (panel != nullptr) panels.push_back(panel);
    return panels;
}

// Measures, in screen units, how far the top row reaches down from the visible top edge. With the
// top at 640, a panel whose lower edge is at 600 gives 40; a boss panel 48 high raises that to 48.
// The boss panel counts even before it appears, so its arrival does not change the result.
float UserInterfaceLayer::TopRowPanelsDepth() const {
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    const float top = director->getVisibleOrigin().y + director->getVisibleSize().height;
    float depth = m_bossPanelHeight;
    for (engine::CCNode* node : {static_cast<engine::CCNode*>(m_panel), static_cast<engine::CCNode*>(m_pauseButton),
                                 static_cast<engine::CCNode*>(m_skipButton)})
        if (node != nullptr) depth = std::max(depth, top - ScreenUtils::NodeWorldBox(node).getMinY());
    return depth;
}

// Returns design points. The fit is tested as if the boss bar were already down, the narrower
// case, so the answer holds before and after it comes. With a depth of 60, a counter row of 30 and
// a vertical factor of 1.5, the result is 90 / 1.5 + 2 = 62.
float UserInterfaceLayer::GetTopRowHeight() const {
    float depth = TopRowPanelsDepth();
    // Where the counters do not fit between the panels once the boss bar is down, their row
    // comes below the panels.
    if (!CountersFitTopRow(true)) depth += m_counterRowDepth;
    return depth / ScaleY() + kGap;
}

// Distance in design points from the visible left edge to the furthest right edge among the
// timers: 150 screen units at a factor of 1.5 give 100. Hidden timers count too, so the column
// does not widen when one appears; with no timers it is 0.
float UserInterfaceLayer::GetTimerColumnWidth() const {
    const float left = engine::CCDirector::sharedDirector()->getVisibleOrigin().x;
    float width = 0.f;
    for (ProgressBar* timer : {m_magnetTimer, m_immortalityTimer, m_timeScaleTimer})
        if (timer != nullptr) width = std::max(width, ScreenUtils::NodeWorldBox(timer).getMaxX() - left);
    return width / ScaleX();
}

void UserInterfaceLayer::onEnter() {
    BatchNodeLayer::onEnter();
    // Upgrades bought between runs show in the maxima.
    if (m_healthBar != nullptr) m_healthBar->maximum = static_cast<float>(CharacterData::Instance().GetHealth());
    if (m_magnetTimer != nullptr) m_magnetTimer->maximum = Magnet::GetDuration();
    if (m_immortalityTimer != nullptr) m_immortalityTimer->maximum = Immortality::GetDuration();
    // UpdateDistanceAndHealth passes on health only when it differs from m_lastHealth; without
    // this reset, unchanged health would never be set again after the maximum changed.
    m_lastHealth = -1;  // shown again against the new maximum
}

void UserInterfaceLayer::onExit() {
    BatchNodeLayer::onExit();
    PauseRegistry::Instance().Remove(this);
}

// Pause and Resume only switch touches on the button menu; fading the HUD and releasing held
// controls is left to SetPaused.
void UserInterfaceLayer::Pause() {
    if (m_buttonMenu != nullptr) m_buttonMenu->setTouchEnabled(false);
}

void UserInterfaceLayer::Resume() {
    if (m_buttonMenu != nullptr) m_buttonMenu->setTouchEnabled(true);
}

// The boss message is a child of the layer, not of m_container, so the container's fade does not
// reach it. It is frozen and hidden here, and on resuming its own fade goes on from where it
// stopped.
void UserInterfaceLayer::SetPaused(bool paused) {
    m_paused = paused;
    if (paused) {
        if (m_bossMessage != nullptr) {
            m_bossMessage->pauseSchedulerAndActions();
            m_bossMessage->setVisible(false);
        }
        // Ends the endless blink. m_blinking keeps its value until the game resumes, so an
        // UpdateBossBar in between does not start it again.
        if (m_bossDistanceLabel != nullptr) m_bossDistanceLabel->stopAllActions();
        // A button held when the menu opened does not stay pressed.
        for (TouchArea* button : {m_upButton, m_downButton, m_attackButton, m_blockButton})
            if (button != nullptr) button->Reset();
        if (m_holdArea != nullptr) m_holdArea->Reset();
    } else {
        m_blinking = false;  // blinks again on the next update when still due
        if (m_bossMessage != nullptr) {
            m_bossMessage->resumeSchedulerAndActions();
            m_bossMessage->setVisible(true);
        }
    }
    for (engine::CCNode* node : {static_cast<engine::CCNode*>(m_container), static_cast<engine::CCNode*>(m_pauseButton),
                                 static_cast<engine::CCNode*>(m_skipButton)}) {
        if (node == nullptr) continue;
        // Clears an unfinished opposite fade when pausing and resuming follow quickly. Actions
        // belong to their own node, so a boss bar sliding inside m_container is not stopped by
        // this.
        node->stopAllActions();
        Fade(node, !paused);
    }
}

// Serves both menu items and tells them apart by pointer. Presses are ignored while a popup is
// busy, which keeps a second menu or question from being opened on top.
void UserInterfaceLayer::OnButton(engine::CCObject* sender) {
    if (PopupWindow::IsBusy() || sender == nullptr) return;
    if (sender == m_pauseButton) {
        SoundManager::Instance().PlayEffect("ui_click");
        IInLevelHost::Current().ShowMenu(false);
    } else if (sender == m_skipButton) {
        SoundManager::Instance().PlayEffect("ui_click");
        MessageBox* box =
            MessageBox::createWithTextId(kSkipQuestionCategory, kSkipQuestionId, MessageBox::kTypeAcceptReject, 1.f);
        if (box == nullptr) return;
        // A null result counts as 0, which is not kSkipAccepted, so the tutorial goes on. The
        // callback holds a plain pointer to this layer, which must therefore still exist when the
        // answer arrives.
        box->SetOwnerCallback([this](PopupResult* result) { OnSkipTutorialConfirmed(result != nullptr ? result->value : 0); });
        PopupWindow::Open(box);  // refused while another popup animates: nothing happens
    }
}

void UserInterfaceLayer::OnSkipTutorialConfirmed(int result) {
    if (result != kSkipAccepted) return;
    IInLevelHost& host = IInLevelHost::Current();
    // Read before the setting below is changed, so that clearing the tutorial flag cannot
    // influence which way the level is left.
    const bool fromMenu = host.IsTutorialFromMenu();
    // Stored first: leaving the level may tear this layer down.
    GameSettings::Instance().SetTutorial(false);
    // A tutorial opened from the menu returns there; otherwise skipping it leads straight into a
    // survival run from the first zone. Keep these calls last, with no use of members after them.
    if (fromMenu)
        host.QuitToMenu(kToMainMenu);
    else
        host.StartSurvival(kFirstZone, 0);
}

// CreateBossBar comes before UpdateBossBar so that a new bar shows the boss's current health and
// distance in the same frame; it returns at once when a bar exists or none is wanted. Stamina also
// recovers from here, so it depends on this layer being updated.
void UserInterfaceLayer::update(float dt) {
    UpdateDistanceAndHealth();
    RunStatistics::Instance().RegenerateStamina(dt);
    UpdateHold();
    UpdateTimers();
    CreateBossBar();
    UpdateBossBar();
    UpdateCounters(dt);
    UpdateCountdownVisibility();
}

// Reports the hold state on each update, released as well as pressed, so the controller also
// learns when a hold ends. The simulator branch comes first, and there the block button is not
// read even under button control.
void UserInterfaceLayer::UpdateHold() {
    HeroController* controller = HeroController::Instance();
    if (controller == nullptr) return;
    // On the desktop a single touch held anywhere in the hold area stands in for two fingers.
    if (m_simulator) {
        // A missing hold area is reported as not held.
        controller->UpdateHold(m_holdArea != nullptr && m_holdArea->IsPressed());
    } else if (m_blockButton != nullptr && IInLevelHost::Current().IsButtonControl()) {
        // Reached only with button control on and the block button built; in other cases this
        // method tells the controller nothing.
        controller->UpdateHold(m_blockButton->IsPressed());
    }
}

}  // namespace game
