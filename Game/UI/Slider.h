#pragma once
// A horizontal value control: a track with a thumb the player drags along it. The value runs
// from 0 at the left end to 1 at the right. It takes its own touches (targeted, priority 0,
// swallowing) so that it works outside a menu, and tells its target through the menu item's
// activation when the value changed.
#include <string>

#include "Engine/engine.h"

namespace game {

class Slider : public engine::CCMenuItem, public engine::CCTargetedTouchDelegate {
public:
    static Slider* create(const std::string& thumbFrame, const std::string& trackFrame, engine::CCObject* target,
                          engine::SEL_MenuHandler selector);
    bool init(const std::string& thumbFrame, const std::string& trackFrame, engine::CCObject* target,
              engine::SEL_MenuHandler selector);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchMoved(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchEnded(engine::CCTouch* touch, engine::CCEvent* event) override;
    void ccTouchCancelled(engine::CCTouch* touch, engine::CCEvent* event) override {}

    // Stored as given (no clamping); the thumb is pinned to the track. Tells nobody.
    void SetValue(float value);
    float GetValue() const { return m_value; }
    // Moves the thumb to a node-space x on the track and takes the value from it; tells the
    // target when the value changed.
    void SetThumbPosition(float x);

    engine::CCSprite* GetThumb() const { return m_thumb; }
    engine::CCSprite* GetTrack() const { return m_track; }

private:
    // How far the thumb's centre may move to either side of the origin.
    float HalfRange() const;

    engine::CCSprite* m_thumb = nullptr;  // children
    engine::CCSprite* m_track = nullptr;
    float m_trackWidth = 0.f;
    float m_value = 0.f;
};

}  // namespace game
