/*
 * Turns a finger's position along a track into a value from 0 to 1 and back. Both directions share
 * one half range around the node's origin, but only the touch path activates the menu item;
 * setting the value from code is silent, so a target may do it from its own callback. Touches
 * arrive only between entering and leaving the stage.
 */
#include "Game/UI/Slider.h"

#include <algorithm>

#include "Game/Assets/TextureManager.h"

namespace game {

Slider* Slider::create(const std::string& thumbFrame, const std::string& trackFrame, engine::CCObject* target,
                       engine::SEL_MenuHandler selector) {
    auto* slider = new Slider();
    if (!slider->init(thumbFrame, trackFrame, target, selector)) {
        delete slider;
        return nullptr;
    }
    slider->autorelease();
    return slider;
}

bool Slider::init(const std::string& thumbFrame, const std::string& trackFrame, engine::CCObject* target,
                  engine::SEL_MenuHandler selector) {
    if (!initWithTarget(target, selector)) return false;
    // A missing frame leaves an empty sprite, so the slider still works, only unseen.
    auto make = [](const std::string& frame) {
        engine::CCSprite* sprite = TextureManager::Instance().CreateSprite(frame, 1);
        return sprite != nullptr ? sprite : engine::CCSprite::create();
    };
    m_track = make(trackFrame);
    addChild(m_track);
    m_thumb = make(thumbFrame);
    addChild(m_thumb);  // after the track, so it draws over it
    // Read once, so scaling the track later does not change the range.
    m_trackWidth = m_track->getContentSize().width;
    return true;
}

void Slider::onEnter() {
    engine::CCNode::onEnter();
    engine::CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

void Slider::onExit() {
    engine::CCNode::onExit();
    engine::CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

// A track of 200 and a thumb of 40 give 80, which keeps the thumb's edges within the track.
float Slider::HalfRange() const {
    return m_trackWidth * 0.5f - m_thumb->getContentSize().width * 0.5f * m_thumb->getScaleX();
}

void Slider::SetValue(float value) {
    m_value = value;
    const float h = HalfRange();
    // With a half range of 80, a value of 0.75 puts the thumb at 40.
    m_thumb->setPositionX(std::clamp((2.f * value - 1.f) * h, -h, h));
}

void Slider::SetThumbPosition(float x) {
    const float h = HalfRange();
    if (h <= 0.f) return;  // a thumb as wide as the track has nowhere to go
    x = std::clamp(x, -h, h);
    m_thumb->setPositionX(x);
    const float previous = m_value;
    m_value = (x + h) / (2.f * h);
    // The new value is stored first, so the target can read it. Dragging on past an end leaves the
    // value unchanged and triggers nothing.
    if (m_value != previous) activate();
}

bool Slider::ccTouchBegan(engine::CCTouch* touch, engine::CCEvent*) {
    if (!isEnabled() || getChildrenCount() == 0) return false;
    const engine::CCPoint location = touch->getLocation();
    for (engine::CCSprite* child : {m_track, m_thumb}) {
        if (!child->isVisible()) continue;
        const engine::CCPoint local = child->convertToNodeSpace(location);
        engine::CCRect box = child->boundingBox();
        // The touch is in the child's own space, where the box starts at (0, 0).
        box.origin = engine::CCPoint(0, 0);
        if (box.containsPoint(local)) return true;
    }
    return false;
}

void Slider::ccTouchMoved(engine::CCTouch* touch, engine::CCEvent*) {
    SetThumbPosition(convertToNodeSpace(touch->getLocation()).x);
}

void Slider::ccTouchEnded(engine::CCTouch* touch, engine::CCEvent*) {
    // A touch does not move the thumb when it begins, so a plain tap on the track takes effect
    // here.
    SetThumbPosition(convertToNodeSpace(touch->getLocation()).x);
}

}  // namespace game
