/*
 * Builds a gauge from two named sprite frames and maps a value onto the percentage of a progress
 * timer. The factory allocates and then initialises; initialisation ends by setting the value to
 * 0, so the timer has to exist by then. Positions are worked out from the image sizes, and the
 * background, when there is one, decides the size of the whole gauge.
 */
#include "Game/UI/ProgressBar.h"

#include "Game/Assets/TextureManager.h"

namespace game {

ProgressBar* ProgressBar::create(const std::string& backgroundFrame, const std::string& barFrame, float maximum,
                                 bool backgroundInFront) {
    auto* bar = new ProgressBar(maximum);
    if (!bar->InitWithFrames(backgroundFrame, barFrame, backgroundInFront)) {
        delete bar;
        return nullptr;
    }
    // The autorelease pool now holds the creation reference, so the caller must add the gauge to a
    // parent or retain it.
    bar->autorelease();
    return bar;
}

bool ProgressBar::InitWithFrames(const std::string& backgroundFrame, const std::string& barFrame,
                                 bool backgroundInFront) {
    if (!engine::CCNodeRGBA::init()) return false;
    TextureManager& textures = TextureManager::Instance();
    if (!backgroundFrame.empty()) {
        m_background = textures.CreateSprite(backgroundFrame, 1);
        if (m_background != nullptr) {
            addChild(m_background, backgroundInFront ? 2 : 0);
            const engine::CCSize size = m_background->getContentSize();
            m_background->setPosition(engine::CCPoint(size.width * 0.5f, size.height * 0.5f));
        } else {
            // A missing background is only logged and the gauge takes the bar's size; a missing
            // bar frame fails the init.
            engine::CCLog("ProgressBar: no sprite frame '%s'", backgroundFrame.c_str());
        }
    }
    engine::CCSprite* barSprite = textures.CreateSprite(barFrame, 1);
    if (barSprite == nullptr) {
        engine::CCLog("ProgressBar: no sprite frame '%s'", barFrame.c_str());
        return false;
    }
    m_bar = engine::CCProgressTimer::create(barSprite);
    addChild(m_bar, 1);
    m_bar->setType(engine::kCCProgressTimerTypeBar);
    const engine::CCSize barSize = barSprite->getContentSize();
    // A square image counts as upright and fills from the bottom.
    const bool across = barSize.width > barSize.height;
    m_bar->setMidpoint(across ? engine::CCPoint(0, 0.5f) : engine::CCPoint(0.5f, 0));
    m_bar->setBarChangeRate(across ? engine::CCPoint(1, 0) : engine::CCPoint(0, 1));

    engine::CCPoint offset(0, 0);
    if (m_background != nullptr) {
        const engine::CCSize size = m_background->getContentSize();
        offset = engine::CCPoint((size.width - barSize.width) * 0.5f, (size.height - barSize.height) * 0.5f);
    }
    // A 200 x 40 background with a 180 x 20 bar gives offset (10, 10) and position (100, 20), the
    // background's centre.
    m_bar->setPosition(engine::CCPoint(offset.x + barSize.width * 0.5f, offset.y + barSize.height * 0.5f));
    setContentSize(m_background != nullptr ? m_background->getContentSize() : barSize);
    setAnchorPoint(engine::CCPoint(0.5f, 0.5f));
    SetValue(0);
    setCascadeOpacityEnabled(true);
    m_bar->setCascadeOpacityEnabled(true);
    return true;
}

// With a maximum of 40, a value of 30 shows as 75 percent.
void ProgressBar::SetValue(float value) {
    if (value < 0 || value > maximum) return;
    // A maximum of 0 leaves nothing to fill (rather than a share of 0 / 0).
    m_bar->setPercentage(maximum > 0 ? value / maximum * 100.f : 0.f);
}

}  // namespace game
