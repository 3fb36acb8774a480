#include "Game/UI/ProgressBar.h"

#include <algorithm>

namespace game {

namespace {
engine::CCSprite* SpriteOfFrame(const std::string& name) {
    engine::CCSpriteFrame* frame =
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name.c_str());
    return frame ? engine::CCSprite::createWithSpriteFrame(frame) : nullptr;
}
}  // namespace

ProgressBar* ProgressBar::create(const std::string& backgroundFrame, const std::string& barFrame, float maximum,
                                 bool backgroundInFront) {
    auto* bar = new ProgressBar();
    if (!bar->init(backgroundFrame, barFrame, maximum, backgroundInFront)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool ProgressBar::init(const std::string& backgroundFrame, const std::string& barFrame, float maximum,
                       bool backgroundInFront) {
    if (!engine::CCNodeRGBA::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    engine::CCSprite* barSprite = SpriteOfFrame(barFrame);
    if (!barSprite) {
        engine::CCLog("ProgressBar: no sprite frame '%s'", barFrame.c_str());
        return false;
    }
    m_timer = engine::CCProgressTimer::create(barSprite);
    m_timer->setType(engine::kCCProgressTimerTypeBar);
    // Wider than tall fills from the left, otherwise from the bottom up.
    const engine::CCSize barSize = barSprite->getContentSize();
    const bool across = barSize.width > barSize.height;
    m_timer->setMidpoint(across ? engine::CCPoint(0, 0.5f) : engine::CCPoint(0.5f, 0));
    m_timer->setBarChangeRate(across ? engine::CCPoint(1, 0) : engine::CCPoint(0, 1));
    m_timer->setPercentage(0);
    addChild(m_timer, 1);
    if (!backgroundFrame.empty()) {
        m_background = SpriteOfFrame(backgroundFrame);
        if (m_background)
            addChild(m_background, backgroundInFront ? 2 : 0);
        else
            engine::CCLog("ProgressBar: no sprite frame '%s'", backgroundFrame.c_str());
    }
    engine::CCSize size = m_background ? m_background->getContentSize() : barSprite->getContentSize();
    setContentSize(size);
    engine::CCPoint centre(size.width / 2, size.height / 2);
    m_timer->setPosition(centre);
    if (m_background) m_background->setPosition(centre);
    m_maximum = maximum > 0 ? maximum : 1.f;
    return true;
}

void ProgressBar::SetMaximum(float maximum) {
    if (maximum <= 0) return;
    m_maximum = maximum;
    Show(std::min(m_shown, m_maximum));
}

void ProgressBar::SetValue(float value) {
    if (value < 0 || value > m_maximum) return;
    m_value = value;
    if (m_speed == 0.f) {
        Show(value);
        unscheduleUpdate();
    } else {
        scheduleUpdate();
    }
}

void ProgressBar::update(float dt) {
    float step = m_speed * dt;
    if (m_shown < m_value)
        Show(std::min(m_value, m_shown + step));
    else
        Show(std::max(m_value, m_shown - step));
    if (m_shown == m_value) unscheduleUpdate();
}

void ProgressBar::Show(float value) {
    m_shown = value;
    m_timer->setPercentage(100.f * value / m_maximum);
}

}  // namespace game
