#pragma once
// Base classes of actions. An action is started on a target with startWithTarget, then stepped
// each tick by the action manager until it is done. A stopped action may be run again: starting
// resets its state.
#include "Engine/Base/CCObject.h"
#include "Engine/Geometry/ccTypes.h"

namespace engine {

class CCNode;

class CCAction : public CCObject {
public:
    CCAction() = default;
    ~CCAction() override = default;

    virtual bool isDone() { return true; }
    virtual void startWithTarget(CCNode* target);
    virtual void stop();
    // Advances by dt seconds (scaled time).
    virtual void step(float dt);
    // t in [0, 1]: progress of the action.
    void update(float t) override {}
    // A fresh copy with the same parameters (not started, autoreleased by the caller's create()).
    virtual CCAction* clone() const { return nullptr; }
    virtual CCAction* reverse() { return nullptr; }

    CCNode* getTarget() const { return m_pTarget; }
    void setTarget(CCNode* target) { m_pTarget = target; }
    CCNode* getOriginalTarget() const { return m_pOriginalTarget; }
    void setOriginalTarget(CCNode* target) { m_pOriginalTarget = target; }
    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }

protected:
    CCNode* m_pOriginalTarget = nullptr;
    CCNode* m_pTarget = nullptr;
    int m_nTag = kCCActionTagInvalid;
};

// An action with a duration (seconds).
class CCFiniteTimeAction : public CCAction {
public:
    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }
    CCFiniteTimeAction* reverse() override { return nullptr; }

protected:
    float m_fDuration = 0.f;
};

}  // namespace engine
