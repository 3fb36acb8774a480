// The HUD's run values: distance and health, the power-up timers, the boss bar with its
// messages, the counters' "+n" popups and the revive countdown.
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
    if (engine::CCSprite* back = textures.CreateSprite("gui_back_boss.png", 1)) {
        m_bossBar->addChild(back);
        Place(back, AlignRight | AlignTop, CCPoint(0, 0));
        m_bossBarHeight = back->getContentSize().height;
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
    m_bossDistanceLabel = engine::CCLabelBMFont::create("", texts.GetFontFile("fonts/basic"));
    if (m_bossDistanceLabel != nullptr) {
        m_bossBar->addChild(m_bossDistanceLabel);
        Place(m_bossDistanceLabel, AlignRight | AlignTop, CCPoint(-170, -6.5f));
        m_bossDistanceLabel->setAnchorPoint(CCPoint(1, 0.5f));
        m_bossDistanceLabel->setScale(0.7f);
    }
    m_bossMessage = engine::CCLabelBMFont::create(texts.Text(1, kBossMessageId).c_str(), texts.GetFontFile("fonts/title"),
                                                  engine::kCCLabelAutomaticWidth, engine::kCCTextAlignmentCenter);
    if (m_bossMessage != nullptr) {
        addChild(m_bossMessage, 0);
        Place(m_bossMessage, AlignCenterX | AlignCenterY, CCPoint(0, 80));
        m_bossMessage->setScale(0.75f);
        m_bossMessage->setOpacity(0);
        m_bossMessage->runAction(MessageFade());
    }
    // Slides down into the top-right corner.
    m_bossBar->setPosition(m_bossBar->getPosition() + CCPoint(0, m_bossBarHeight));
    m_bossBar->runAction(engine::CCMoveBy::create(0.5f, CCPoint(0, -m_bossBarHeight)));
    m_bossBarWanted = false;
}

void UserInterfaceLayer::UpdateBossBar() {
    if (m_bossBar == nullptr) return;
    IInLevelHost& host = IInLevelHost::Current();
    if (Boss* boss = host.GetBoss(); boss != nullptr && m_bossHealthBar != nullptr)
        m_bossHealthBar->SetValue(static_cast<float>(boss->GetHealth()));
    if (m_bossDistanceLabel == nullptr) return;
    const float left = host.GetBossBudget();
    const std::string text = StringUtils::FormatDistance(left, true);
    if (text != m_bossDistanceLabel->getString()) m_bossDistanceLabel->setString(text.c_str());
    if (!m_blinking && left <= kBlinkDistance) {
        m_bossDistanceLabel->runAction(engine::CCRepeatForever::create(engine::CCSequence::createWithTwoActions(
            engine::CCFadeOut::create(0.3f), engine::CCFadeIn::create(0.3f))));
        m_blinking = true;
    }
}

void UserInterfaceLayer::HideBossBar() {
    // A bar never built (the boss went before it came on screen) has nothing to hide.
    if (IInLevelHost::Current().IsBossEscaped() && m_bossMessage != nullptr) {
        m_bossMessage->setString(TextManager::Instance().Text(1, kTooSlowId).c_str());
        m_bossMessage->stopAllActions();
        m_bossMessage->setOpacity(0);
        m_bossMessage->runAction(MessageFade());
    }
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
        ScreenUtils::NodeSetPosOnScreen(counter.popup, AlignCenterX | AlignTop, CCPoint(counter.x + 50, -9), false);
        if (counter.popup->GetValueLabel() != nullptr) counter.popup->GetValueLabel()->setScale(0.8f);
        counter.popup->setScale(0);
    }
    std::string text = "+{0}";
    StringUtils::ReplaceAll(text, "{0}", StringUtils::IntToStringPadded(counter.queue.front(), 0));
    counter.queue.pop_front();
    counter.popup->SetText(text);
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
