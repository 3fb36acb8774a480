/*
 * Declares the layer, a variant that carries colour and opacity, and a layer that draws a plain
 * coloured box. Input handlers are empty by default, so a subclass overrides those that match its
 * touch mode and then enables touch or keypad. The enabling calls may come before or after the
 * layer enters the stage, because the flags are applied on entry as well.
 */
#pragma once
// A window-sized node that can receive touches and the back key while it is on stage.
#include "Engine/Input/CCTouchDelegate.h"
#include "Engine/Nodes/CCNode.h"
#include "Engine/Nodes/CCNodeRGBA.h"

namespace engine {

// The delegate bases let the layer itself be registered with the dispatchers. Input settings are
// virtual, so a subclass can replace registerWithTouchDispatcher and still have the setters and
// onEnter use its version.
class CCLayer : public CCNode, public CCTouchDelegate, public CCAccelerometerDelegate, public CCKeypadDelegate {
public:
    CCLayer();
    ~CCLayer() override;
    static CCLayer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    // Standard at the touch priority (all-at-once mode) or targeted and swallowing (one-by-one).
    virtual void registerWithTouchDispatcher();
    virtual bool isTouchEnabled() { return m_bTouchEnabled; }
    virtual void setTouchEnabled(bool enabled);
    virtual void setTouchMode(ccTouchesMode mode);
    virtual int getTouchMode() { return m_eTouchMode; }
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() { return m_nTouchPriority; }
    virtual bool isKeypadEnabled() { return m_bKeypadEnabled; }
    virtual void setKeypadEnabled(bool enabled);
    virtual bool isAccelerometerEnabled() { return m_bAccelerometerEnabled; }
    // Accepted; the desktop has no accelerometer.
    virtual void setAccelerometerEnabled(bool enabled) { m_bAccelerometerEnabled = enabled; }

    // Claims no touch by default. In one-by-one mode a layer must override this and return true to
    // get the moved, ended and cancelled calls for that touch.
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override { return false; }
    void ccTouchMoved(CCTouch*, CCEvent*) override {}
    void ccTouchEnded(CCTouch*, CCEvent*) override {}
    void ccTouchCancelled(CCTouch*, CCEvent*) override {}
    // The set versions are the ones used in all-at-once mode, which is the default.
    void ccTouchesBegan(CCSet*, CCEvent*) override {}
    void ccTouchesMoved(CCSet*, CCEvent*) override {}
    void ccTouchesEnded(CCSet*, CCEvent*) override {}
    void ccTouchesCancelled(CCSet*, CCEvent*) override {}
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

protected:
    // Removes the layer from the dispatcher but leaves m_bTouchEnabled alone, so re-registration
    // and re-entry still work.
    void unregisterTouch();
    // A wish, not the registration state: it can be true while the layer is off stage and
    // unregistered.
    bool m_bTouchEnabled = false;
    bool m_bAccelerometerEnabled = false;
    bool m_bKeypadEnabled = false;
    int m_eTouchMode = kCCTouchesAllAtOnce;
    int m_nTouchPriority = 0;
};

// Adds the colour and opacity protocol to a layer without drawing anything; the state is kept in
// m_rgba for subclasses to draw with.
class CCLayerRGBA : public CCLayer, public CCRGBAProtocol {
public:
    CCLayerRGBA() = default;
    ~CCLayerRGBA() override = default;
    static CCLayerRGBA* create();
    bool init() override { return CCLayer::init(); }
    CC_RGBA_PROTOCOL_DECLARE()

protected:
    RGBAState m_rgba;
};

// One untextured quad over the content box, with the colour's alpha as its opacity.
class CCLayerColor : public CCLayerRGBA {
public:
    CCLayerColor() = default;
    ~CCLayerColor() override = default;
    // (0, 0, 0, 0) at window size.
    static CCLayerColor* create();
    static CCLayerColor* create(const ccColor4B& color);
    static CCLayerColor* create(const ccColor4B& color, float width, float height);
    bool init() override;
    // Both create overloads with a colour and init end in the three-argument version, so that is
    // where set-up shared by every path belongs.
    virtual bool initWithColor(const ccColor4B& color);
    virtual bool initWithColor(const ccColor4B& color, float width, float height);

    // Resizes one side and keeps the other; draw reads the content size each time, so the quad
    // follows on the next frame.
    void changeWidth(float w) { setContentSize(CCSize(w, m_obContentSize.height)); }
    void changeHeight(float h) { setContentSize(CCSize(m_obContentSize.width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(CCSize(w, h)); }
    const ccBlendFunc& getBlendFunc() const { return m_tBlendFunc; }
    // Call it after the init call, which sets the blend function back to ordinary alpha blending.
    void setBlendFunc(const ccBlendFunc& blend) { m_tBlendFunc = blend; }
    void draw() override;

protected:
    ccBlendFunc m_tBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
};

}  // namespace engine
