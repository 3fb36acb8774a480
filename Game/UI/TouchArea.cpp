/*
 * Turns one finger's touch on a centred rectangle into a press event and a release event, swapping
 * two optional sprites meanwhile. A touch that begins inside is tracked by its id; the press fires
 * at once or, with a hold threshold, from the per-frame update. Moving too far before that cancels
 * it. The release fires only after a press has fired, so handlers never see a release alone.
 */
#include "Game/UI/TouchArea.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {
constexpr float kCancelDistanceSq = 300.f;  // a move this far (squared points) before firing cancels

// Node space has its origin at the centre: a size of 100 x 60 spans -50 to 50 and -30 to 30.
engine::CCRect CentredRect(const engine::CCSize& size) {
    return engine::CCRect(-size.width / 2, -size.height / 2, size.width, size.height);
}
}  // namespace

TouchArea* TouchArea::create(const std::string& normalFrame, const std::string& pressedFrame) {
    auto* area = new TouchArea();
    area->m_normal = TextureManager::Instance().CreateSprite(normalFrame, 1);
    area->m_pressedSprite = TextureManager::Instance().CreateSprite(pressedFrame, 1);
    if (!area->init()) {
        delete area;
        return nullptr;
    }
    for (engine::CCSprite* sprite : {area->m_normal, area->m_pressedSprite}) {
        if (sprite == nullptr) continue;
        sprite->setPosition(engine::CCPoint(0, 0));
        sprite->setAnchorPoint(engine::CCPoint(0.5f, 0.5f));
        area->addChild(sprite);
    }
    // Without a normal sprite the touch area is a single point at the origin.
    area->SetTouchSize(area->m_normal != nullptr ? area->m_normal->getContentSize() : engine::CCSize(0, 0));
    area->UpdateSprites();
    area->autorelease();
    return area;
}

TouchArea* TouchArea::create(const engine::CCSize& size) {
    auto* area = new TouchArea();
    if (!area->init()) {
        delete area;
        return nullptr;
    }
    ScreenUtils::Init();
    // A width of exactly 0 asks for the whole screen, whatever the height.
    area->SetTouchSize(size.width == 0.f ? ScreenUtils::GetScreenSize() : size);
    area->autorelease();
    return area;
}

bool TouchArea::init() {
    if (!engine::CCLayerRGBA::init()) return false;
    setTouchEnabled(true);
    UpdateSprites();
    scheduleUpdate();
    setCascadeOpacityEnabled(true);
    return true;
}

void TouchArea::SetTouchSize(const engine::CCSize& size) { m_touchRect = CentredRect(size); }

void TouchArea::UpdateSprites() {
    if (m_pressedSprite != nullptr) m_pressedSprite->setVisible(m_pressed);
    if (m_normal != nullptr) m_normal->setVisible(!m_pressed);
}

// Drops the touch without firing a release; later events of that finger are then ignored.
void TouchArea::Reset() {
    m_pressFired = false;
    m_pressed = false;
    m_hasTouch = false;
    UpdateSprites();
}

void TouchArea::update(float dt) {
    engine::CCLayerRGBA::update(dt);
    // The time is tested before this frame is added. With a threshold of 0.25 and frames of 0.1
    // the tests see 0, 0.1, 0.2 and 0.3, so the fourth update fires.
    if (m_pressed && !m_pressFired && m_holdTime > holdThreshold) {
        m_pressFired = true;
        // The handler gets a copy of where the touch began, so changing it leaves m_touchStart
        // alone.
        engine::CCPoint start = m_touchStart;
        onPress.Fire(this, &start);
    }
    m_holdTime += dt;
}

void TouchArea::ccTouchesBegan(engine::CCSet* touches, engine::CCEvent*) {
    // Two fingers landing in the same event are ignored.
    if (!enabled || touches == nullptr || touches->count() != 1 || !isVisible()) return;
    auto* touch = static_cast<engine::CCTouch*>(*touches->begin());
    const engine::CCPoint local = convertToNodeSpace(touch->getLocation());
    const engine::CCRect& r = m_touchRect;
    // Edges count as inside.
    if (local.x < r.origin.x || local.x > r.origin.x + r.size.width || local.y < r.origin.y ||
        local.y > r.origin.y + r.size.height)
        return;
    m_hasTouch = true;
    m_touchId = touch->getID();
    m_touchStart = touch->getLocation();
    m_pressed = true;
    UpdateSprites();
    m_holdTime = 0.f;
    m_pressFired = false;
    // A zero threshold fires within the touch event itself, and the flag keeps update from firing
    // again.
    if (holdThreshold == 0.f) {
        m_pressFired = true;
        engine::CCPoint start = m_touchStart;
        onPress.Fire(this, &start);
    }
}

void TouchArea::ccTouchesMoved(engine::CCSet* touches, engine::CCEvent*) {
    if (!enabled || touches == nullptr) return;
    for (engine::CCObject* o : *touches) {
        auto* touch = static_cast<engine::CCTouch*>(o);
        // Once the press has fired, movement no longer cancels it.
        if (!m_hasTouch || touch->getID() != m_touchId || !isVisible() || !m_pressed || m_pressFired) continue;
        const engine::CCPoint d = touch->getLocation() - m_touchStart;
        // A move of (10, 10) makes 200 and is kept; (15, 10) makes 325 and cancels.
        if (d.x * d.x + d.y * d.y > kCancelDistanceSq) {
            m_pressed = false;  // cancelled silently; the finger stays tracked
            UpdateSprites();
        }
    }
}

void TouchArea::ccTouchesEnded(engine::CCSet* touches, engine::CCEvent*) {
    if (!enabled || touches == nullptr) return;
    for (engine::CCObject* o : *touches) {
        auto* touch = static_cast<engine::CCTouch*>(o);
        // Visibility is not checked here, so an area hidden during a press still sends its
        // release.
        if (!m_hasTouch || touch->getID() != m_touchId || !m_pressed) continue;
        // A finger lifted before the threshold ends the touch with neither event.
        if (m_pressFired) {
            engine::CCPoint lifted = touch->getLocation();
            onRelease.Fire(this, &lifted);
        }
        m_pressed = false;
        UpdateSprites();
        m_hasTouch = false;
    }
}

}  // namespace game
