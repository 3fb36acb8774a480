#pragma once
// Touch handler interfaces. Standard delegates get the set of touches that changed in an event;
// targeted delegates get one touch at a time and claim it by returning true from ccTouchBegan.
#include "Engine/Base/CCObject.h"

namespace engine {

class CCTouch;
class CCEvent;
class CCSet;

class CCTouchDelegate {
public:
    virtual ~CCTouchDelegate() = default;
    // Targeted interface.
    virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event) { return false; }
    virtual void ccTouchMoved(CCTouch* touch, CCEvent* event) {}
    virtual void ccTouchEnded(CCTouch* touch, CCEvent* event) {}
    virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event) {}
    // Standard interface.
    virtual void ccTouchesBegan(CCSet* touches, CCEvent* event) {}
    virtual void ccTouchesMoved(CCSet* touches, CCEvent* event) {}
    virtual void ccTouchesEnded(CCSet* touches, CCEvent* event) {}
    virtual void ccTouchesCancelled(CCSet* touches, CCEvent* event) {}
};

class CCTargetedTouchDelegate : public CCTouchDelegate {};
class CCStandardTouchDelegate : public CCTouchDelegate {};

class CCKeypadDelegate {
public:
    virtual ~CCKeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

// Accepted and never called on the desktop.
class CCAccelerometerDelegate {
public:
    virtual ~CCAccelerometerDelegate() = default;
};

}  // namespace engine
