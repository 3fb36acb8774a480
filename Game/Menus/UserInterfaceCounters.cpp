// The HUD's run values: distance and health, the power-up timers, the boss bar with its
// messages, the counters' "+n" popups and the revive countdown.
#include <algorithm>
#include <cmath>

#include "Game/Assets/LabelSprite.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Bosses/Boss.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Foundation/TimeScale.h"
#include "Game/Hero/Character.h"
#include "Game/Menus/IInLevelHost.h"
#include "Game/Menus/UserInterfaceLayer.h"
#include "Game/Physics/GameObject.h"
#include "Game/Pickables/Immortality.h"
#include "Game/Pickables/Magnet.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/ProgressBar.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {

using engine::CCPoint;
using ScreenUtils::AlignBottom;
using ScreenUtils::AlignCenterX;
using ScreenUtils::AlignCenterY;
using ScreenUtils::AlignRight;
using ScreenUtils::AlignTop;

constexpr float kBlinkDistance = 50.f;  // distance units left when the boss distance starts to blink
constexpr int kBossMessageId = 60;
constexpr int kTooSlowId = 61;
constexpr int kCountdownId = 64;
constexpr float kDistanceScale = 0.7f;
constexpr float kGap = 2.f;  // design points kept between two pieces laid out against each other
constexpr float kPopupY = -9.f;
constexpr float kValueScale = 0.8f;          // a popup's value where it has room
constexpr float kLegibleValueScale = 0.5f;  // and never smaller: below it "+8700" is a smudge
constexpr float kSplashX = 10.f;  // design points right of its popup

float ScaleX() { return ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode); }

void Place(engine::CCNode* node, int flags, const CCPoint& offset) {
    ScreenUtils::NodeSetPosOnScreen(node, flags, offset, true);
}

// Fade in 0.5 s, stay 2 s, fade out 0.5 s.
engine::CCFiniteTimeAction* MessageFade() {
    return engine::CCSequence::create(engine::CCFadeIn::create(0.5f), engine::CCDelayTime::create(2.0f),
                                      engine::CCFadeOut::create(0.5f), nullptr);
}

// The boss is drawn on the stage (a boss that is no world object counts as on screen).
bool OnScreen(Boss* boss) {
    auto* object = dynamic_cast<GameObject*>(boss);
    return object == nullptr || object->IsOnScreen();
}

}  // namespace

void UserInterfaceLayer::UpdateDistanceAndHealth() {
    RunStatistics& run = RunStatistics::Instance();
    // The label shows whole metres: it is formatted again only when that whole number changes,
    // not on every frame the hero moves.
    const float shownMetres = std::trunc(run.GetTotalDistance());
    if (m_distanceLabel != nullptr && shownMetres != m_shownMetres) {
        m_distanceLabel->setString(StringUtils::FormatDistance(run.GetTotalDistance(), true).c_str());
        m_shownMetres = shownMetres;
    }
    if (m_healthBar != nullptr && run.GetHealth() != m_lastHealth) {
        m_healthBar->SetValue(static_cast<float>(run.GetHealth()));
        m_lastHealth = run.GetHealth();
    }
}

void UserInterfaceLayer::UpdateTimers() {
    struct Timer {
        ProgressBar* bar;
        float remaining;
    } const timers[] = {{m_magnetTimer, Magnet::GetRemaining()}, {m_immortalityTimer, Immortality::GetRemaining()}};
    for (const Timer& t : timers) {
        if (t.bar == nullptr) continue;
        t.bar->setVisible(t.remaining > 0.f);
        if (t.remaining > 0.f) t.bar->SetValue(t.remaining);
    }
    if (m_timeScaleTimer != nullptr) {
        TimeScale& scale = TimeScale::Instance();
        const bool normal = scale.IsNormal();
        m_timeScaleTimer->setVisible(!normal);
        if (!normal) {
            if (scale.GetDelayRange() > 0.f) m_timeScaleTimer->maximum = scale.GetDelayRange();
            m_timeScaleTimer->SetValue(scale.GetDelay());
        }
    }
}

void UserInterfaceLayer::CreateBossBar() {
    Boss* boss = IInLevelHost::Current().GetBoss();
    if (m_bossBar != nullptr || boss == nullptr || !m_bossBarWanted || !OnScreen(boss)) return;
    TextureManager& textures = TextureManager::Instance();
    TextManager& texts = TextManager::Instance();

    m_bossBar = engine::CCNodeRGBA::create();
    m_bossBar->setCascadeOpacityEnabled(true);
    m_container->addChild(m_bossBar);
    m_bossPanel = textures.CreateSprite("gui_back_boss.png", 1);
    if (m_bossPanel != nullptr) {
        m_bossBar->addChild(m_bossPanel);
        Place(m_bossPanel, AlignRight | AlignTop, CCPoint(0, 0));
        m_bossBarHeight = m_bossPanel->getContentSize().height;
    }
    const float maximum = static_cast<float>(boss->GetMaxHealth());
    m_bossHealthBar = ProgressBar::create("character_hp_bar.png", "character_hp_bar.png", maximum, false);
    if (m_bossHealthBar != nullptr) {
        m_bossBar->addChild(m_bossHealthBar);
        Place(m_bossHealthBar, AlignRight | AlignTop, CCPoint(-35, -4.5f));
        m_bossHealthBar->GetProgressTimer()->setColor(engine::ccColor3B{150, 0, 0});
        if (m_bossHealthBar->GetBackground() != nullptr)
            m_bossHealthBar->GetBackground()->setColor(engine::ccColor3B{50, 50, 50});
        m_bossHealthBar->SetValue(maximum);
    }
    // The boss's health ends short of the pause button in the corner.
    ScreenUtils::NodeKeepLeftOf(m_bossHealthBar, m_pauseButton, kGap * ScaleX());
    m_bossDistanceLabel = engine::CCLabelBMFont::create("", texts.GetFontFile("fonts/basic"));
    if (m_bossDistanceLabel != nullptr) {
        m_bossBar->addChild(m_bossDistanceLabel);
        Place(m_bossDistanceLabel, AlignRight | AlignTop, CCPoint(-170, -6.5f));
        m_bossDistanceLabel->setAnchorPoint(CCPoint(1, 0.5f));
        m_bossDistanceLabel->setScale(kDistanceScale);
    }
    m_bossMessage = engine::CCLabelBMFont::create(texts.Text(1, kBossMessageId).c_str(), texts.GetFontFile("fonts/title"),
                                                  engine::kCCLabelAutomaticWidth, engine::kCCTextAlignmentCenter);
    if (m_bossMessage != nullptr) {
        addChild(m_bossMessage, 0);
        Place(m_bossMessage, AlignCenterX | AlignCenterY, CCPoint(0, 80));
        m_bossMessage->setScale(0.75f);
        // Below the band of the level's notice, which may come at the same time.
        engine::CCDirector* director = engine::CCDirector::sharedDirector();
        const float top = director->getVisibleOrigin().y + director->getVisibleSize().height;
        const float highest = top - (m_messagesTop + kGap) * ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
        const engine::CCRect box = ScreenUtils::NodeWorldBox(m_bossMessage);
        if (box.getMaxY() > highest) ScreenUtils::NodeMoveInWorld(m_bossMessage, CCPoint(0.f, highest - box.getMaxY()));
        m_bossMessage->setOpacity(0);
        m_bossMessage->runAction(MessageFade());
    }
    // Slides down into the top-right corner.
    m_bossBar->setPosition(m_bossBar->getPosition() + CCPoint(0, m_bossBarHeight));
    m_bossBar->runAction(engine::CCMoveBy::create(0.5f, CCPoint(0, -m_bossBarHeight)));
    m_bossBarWanted = false;
    // Popups up as the bar comes make room for it.
    for (GainCounter& counter : m_counters)
        if (counter.popup != nullptr) PlaceGainPopup(counter);
}

void UserInterfaceLayer::UpdateBossBar() {
    if (m_bossBar == nullptr) return;
    IInLevelHost& host = IInLevelHost::Current();
    if (Boss* boss = host.GetBoss(); boss != nullptr && m_bossHealthBar != nullptr)
        m_bossHealthBar->SetValue(static_cast<float>(boss->GetHealth()));
    if (m_bossDistanceLabel == nullptr) return;
    const float left = host.GetBossBudget();
    const std::string text = StringUtils::FormatDistance(left, true);
    if (text != m_bossDistanceLabel->getString()) {
        m_bossDistanceLabel->setString(text.c_str());
        FitBossDistance();
    }
    if (!m_blinking && left <= kBlinkDistance) {
        m_bossDistanceLabel->runAction(engine::CCRepeatForever::create(engine::CCSequence::createWithTwoActions(
            engine::CCFadeOut::create(0.3f), engine::CCFadeIn::create(0.3f))));
        m_blinking = true;
    }
}

void UserInterfaceLayer::FitBossDistance() {
    if (m_bossDistanceLabel == nullptr || m_bossPanel == nullptr) return;
    // Right-aligned to the boss's health (or where the layout put it), and never past the panel's
    // left edge: a longer distance is drawn smaller.
    const float gap = kGap * ScaleX();
    float right = m_bossDistanceLabel->getPositionX();
    if (m_bossHealthBar != nullptr) right = m_bossHealthBar->boundingBox().getMinX() - gap;
    m_bossDistanceLabel->setPositionX(right);
    const float room = right - (m_bossPanel->boundingBox().getMinX() + gap);
    ScreenUtils::FitNodeWidth(m_bossDistanceLabel, std::max(room, 1.f), kDistanceScale);
}

void UserInterfaceLayer::HideBossBar() {
    // A bar never built (the boss went before it came on screen) has nothing to hide.
    if (IInLevelHost::Current().IsBossEscaped() && m_bossMessage != nullptr) {
        m_bossMessage->setString(TextManager::Instance().Text(1, kTooSlowId).c_str());
        m_bossMessage->stopAllActions();
        m_bossMessage->setOpacity(0);
        m_bossMessage->runAction(MessageFade());
    }
    m_bossBarLeaving = true;
    if (m_bossBar != nullptr)
        m_bossBar->runAction(engine::CCSequence::createWithTwoActions(
            engine::CCDelayTime::create(1.0f), engine::CCMoveBy::create(0.25f, CCPoint(0, m_bossBarHeight))));
}

void UserInterfaceLayer::UpdateCounters(float dt) {
    for (GainCounter& counter : m_counters) {
        if (!counter.queue.empty() && counter.timer > kGainPopupInterval) ShowGainPopup(counter);
        counter.timer += dt;
    }
}

void UserInterfaceLayer::ShowGainPopup(GainCounter& counter) {
    if (counter.popup == nullptr) {
        counter.splash = TextureManager::Instance().CreateSprite("ui_score_blood.png", 1);
        if (counter.splash != nullptr) {
            addChild(counter.splash, 0);
            Place(counter.splash, AlignCenterX | AlignTop, CCPoint(counter.x + 60, 0));
            counter.splash->setOpacity(0);
        }
        LabelSpriteDesc desc;
        desc.InitIconSource(counter.icon, nullptr);
        counter.popup = LabelSprite::create(desc);
        if (counter.popup == nullptr) return;
        addChild(counter.popup, 0);
        counter.popup->setScale(0);
    }
    std::string text = "+{0}";
    StringUtils::ReplaceAll(text, "{0}", StringUtils::IntToStringPadded(counter.queue.front(), 0));
    counter.queue.pop_front();
    counter.popup->SetText(text);
    PlaceGainPopup(counter);
    counter.popup->setScale(0);
    counter.popup->stopAllActions();
    counter.popup->runAction(engine::CCSequence::createWithTwoActions(
        engine::CCSpawn::createWithTwoActions(engine::CCFadeTo::create(0.6f, 255),
                                              engine::CCEaseBackOut::create(engine::CCScaleTo::create(0.6f, 1.0f))),
        engine::CCSpawn::createWithTwoActions(engine::CCScaleTo::create(2.2f, 0.3f), engine::CCFadeTo::create(2.0f, 0))));
    if (counter.splash != nullptr) {
        counter.splash->setOpacity(0);
        counter.splash->stopAllActions();
        counter.splash->runAction(engine::CCSequence::create(engine::CCFadeTo::create(0.6f, 255),
                                                             engine::CCDelayTime::create(1.2f),
                                                             engine::CCFadeTo::create(0.6f, 0), nullptr));
    }
    counter.timer = 0.f;
    ++counter.shown;
}

void UserInterfaceLayer::MeasureGainPopups() {
    // Before the first popup comes: the widest icon beside a gain of four digits, at the smallest
    // legible size and at the full size, and the height of a row of popups.
    float icon = 0.f, iconHeight = 0.f;
    for (const GainCounter& counter : m_counters)
        if (engine::CCSprite* sprite = TextureManager::Instance().CreateSprite(counter.icon, 1)) {
            icon = std::max(icon, sprite->getContentSize().width);
            iconHeight = std::max(iconHeight, sprite->getContentSize().height);
        }
    float text = 0.f, textHeight = 0.f;
    if (engine::CCLabelBMFont* label = engine::CCLabelBMFont::create("+0000", TextManager::Instance().GetFontFile("fonts/basic"))) {
        text = label->getContentSize().width;
        textHeight = label->getContentSize().height;
    }
    const float gaps = 2.f * kGap * ScaleX();
    m_legibleSlot = (icon + text * kLegibleValueScale + gaps) / ScaleX();
    m_rowSlot = (icon + text * kValueScale + gaps) / ScaleX();
    m_counterRowDepth = std::max(iconHeight, textHeight * kValueScale) + kGap * ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
}

UserInterfaceLayer::Stretch UserInterfaceLayer::TopRowStretch(bool bossPanel) const {
    // From the run's panel to the buttons in the corner, or to the boss bar while it is down.
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    const float screenLeft = director->getVisibleOrigin().x;
    const float screenRight = screenLeft + director->getVisibleSize().width;
    Stretch stretch{screenLeft, screenRight};
    if (m_panel != nullptr) stretch.left = ScreenUtils::NodeWorldBox(m_panel).getMaxX();
    for (engine::CCNode* node : {static_cast<engine::CCNode*>(m_pauseButton), static_cast<engine::CCNode*>(m_skipButton)})
        if (node != nullptr) stretch.right = std::min(stretch.right, ScreenUtils::NodeWorldBox(node).getMinX());
    if (bossPanel) stretch.right = std::min(stretch.right, screenRight - m_bossPanelWidth);
    return stretch;
}

bool UserInterfaceLayer::CountersFitTopRow(bool bossPanel) const {
    const Stretch stretch = TopRowStretch(bossPanel);
    return (stretch.right - stretch.left) / 3.f >= m_legibleSlot * ScaleX();
}

bool UserInterfaceLayer::BossPanelTakesRoom() const {
    if (m_bossPanel == nullptr) return false;
    if (!m_bossBarLeaving) return true;  // from the moment it starts to slide in
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    const float top = director->getVisibleOrigin().y + director->getVisibleSize().height;
    return ScreenUtils::NodeWorldBox(m_bossPanel).getMinY() < top;  // until it has slid out
}

void UserInterfaceLayer::PlaceGainPopup(const GainCounter& counter) {
    // The three counters stand side by side, one slot each: in the top row's free stretch while
    // each fits there at a legible size, else in a row of their own below the top row (the room
    // GetTopRowHeight keeps for them), centred under that stretch.
    engine::CCDirector* director = engine::CCDirector::sharedDirector();
    const float screenLeft = director->getVisibleOrigin().x;
    const float screenRight = screenLeft + director->getVisibleSize().width;
    const float top = director->getVisibleOrigin().y + director->getVisibleSize().height;
    const float gap = kGap * ScaleX();
    const bool bossPanel = BossPanelTakesRoom();
    const Stretch stretch = TopRowStretch(bossPanel);
    LabelSprite* popup = counter.popup;
    engine::CCLabelBMFont* value = popup->GetValueLabel();
    const float icon = popup->GetIcon() != nullptr ? popup->GetIcon()->getContentSize().width : 0.f;
    const float topSlot = (stretch.right - stretch.left) / 3.f;
    // A gain too long for its slot there (five digits and more) goes to the row below.
    const bool topRow = CountersFitTopRow(bossPanel) &&
                        (value == nullptr || icon + value->getContentSize().width * kLegibleValueScale + 2.f * gap <= topSlot);
    const float slot = topRow ? std::max(topSlot, 1.f) : m_rowSlot * ScaleX();
    float left = stretch.left;
    if (!topRow) {
        left = (stretch.left + stretch.right) / 2.f - 1.5f * slot;
        left = std::max(screenLeft, std::min(left, screenRight - 3.f * slot));
    }
    const float centre = left + slot * (0.5f + static_cast<float>(&counter - m_counters));

    const float scale = popup->getScale();
    popup->setScale(1.f);  // laid out at its full size, whatever its animation has made of it
    if (value != nullptr) {
        // A long gain is drawn smaller to keep to its slot, never too small to read.
        ScreenUtils::FitNodeWidth(value, std::max(slot - icon - 2.f * gap, 1.f), kValueScale);
        value->setScale(std::max(value->getScale(), kLegibleValueScale));
    }
    ScreenUtils::NodeSetPosOnScreen(popup, AlignCenterX | AlignTop, CCPoint(0, kPopupY), false);
    const engine::CCRect box = ScreenUtils::NodeWorldBox(popup);
    // Below the top edge, or below the top row, whatever the icon's height.
    const float ceiling = topRow ? top - gap : top - TopRowPanelsDepth() - gap;
    ScreenUtils::NodeMoveInWorld(popup, CCPoint(centre - box.getMidX(), topRow ? 0.f : ceiling - box.getMaxY()));
    const engine::CCRect placed = ScreenUtils::NodeWorldBox(popup);
    if (placed.getMaxY() > ceiling) ScreenUtils::NodeMoveInWorld(popup, CCPoint(0.f, ceiling - placed.getMaxY()));
    popup->setScale(scale);
    if (counter.splash != nullptr) {
        // The splash behind the popup keeps to it, wherever the popup stands.
        const float splashTop = std::min(top, popup->getPositionY() - kPopupY * ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode));
        counter.splash->setPosition(CCPoint(popup->getPositionX() + kSplashX * ScaleX(), splashTop));
    }
}

void UserInterfaceLayer::ShowResurrectionCountdown(float seconds) {
    m_countdown = seconds;
    if (m_countdownLabel == nullptr) {
        m_countdownLabel = engine::CCLabelBMFont::create("", TextManager::Instance().GetFontFile("fonts/basic"));
        if (m_countdownLabel == nullptr) return;
        addChild(m_countdownLabel, 0);
        Place(m_countdownLabel, AlignCenterX | AlignBottom, CCPoint(0, 50));
        m_countdownLabel->setScale(0.7f);
    }
    m_countdownLabel->setVisible(seconds > 0.f);
    std::string text = TextManager::Instance().Text(1, kCountdownId);
    StringUtils::ReplaceAll(text, "{0}", std::to_string(static_cast<int>(std::ceil(seconds))));
    m_countdownLabel->setString(text.c_str());
}

void UserInterfaceLayer::UpdateCountdownVisibility() {
    if (m_countdownLabel == nullptr) return;
    Character* hero = IInLevelHost::Current().GetHero();
    if (hero != nullptr && hero->GetCurrentStateId() != CharStateResurrection) m_countdownLabel->setVisible(false);
}

}  // namespace game
