#pragma once
// Actions with a duration (seconds of scaled time). step(dt): the first step after
// startWithTarget only starts the clock (elapsed = 0, dt ignored); later steps add dt. Each step
// then calls update(clamp(elapsed / duration, 0, 1)); the action is done once elapsed >= duration.
// "Step by 0, then by r" therefore advances a fresh action by exactly r.
#include <vector>

#include "Engine/Actions/CCAction.h"
#include "Engine/Geometry/CCGeometry.h"
#include "Engine/Geometry/ccTypes.h"

namespace engine {

class CCArray;
class CCRGBAProtocol;

class CCActionInterval : public CCFiniteTimeAction {
public:
    bool initWithDuration(float duration);
    float getElapsed() const { return m_elapsed; }
    bool isDone() override;
    void step(float dt) override;
    void startWithTarget(CCNode* target) override;
    CCActionInterval* reverse() override { return nullptr; }

protected:
    float m_elapsed = 0.f;
    bool m_bFirstTick = true;
};

// --- Composition -----------------------------------------------------------------------------------

// Runs two actions one after the other; longer chains nest to the left: ((a, b), c).
class CCSequence : public CCActionInterval {
public:
    ~CCSequence() override;
    // create(a, b, ..., NULL)
    static CCSequence* create(CCFiniteTimeAction* first, ...);
    static CCSequence* create(CCArray* actions);
    static CCSequence* createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
    bool initWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;

private:
    CCFiniteTimeAction* m_pActions[2] = {nullptr, nullptr};
    float m_split = 0.f;
    int m_last = -1;
};

// Runs actions together; the duration is the longest one's.
class CCSpawn : public CCActionInterval {
public:
    ~CCSpawn() override;
    static CCSpawn* create(CCFiniteTimeAction* first, ...);
    static CCSpawn* create(CCArray* actions);
    static CCSpawn* createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
    bool initWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two);
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;

private:
    CCFiniteTimeAction* m_pOne = nullptr;
    CCFiniteTimeAction* m_pTwo = nullptr;
};

// Repeats an action n times; the duration is n times the inner one's.
class CCRepeat : public CCActionInterval {
public:
    ~CCRepeat() override;
    static CCRepeat* create(CCFiniteTimeAction* action, unsigned int times);
    bool initWithAction(CCFiniteTimeAction* action, unsigned int times);
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() override;
    CCFiniteTimeAction* getInnerAction() const { return m_pInnerAction; }
    void setInnerAction(CCFiniteTimeAction* action);

private:
    unsigned int m_uTimes = 0;
    unsigned int m_uTotal = 0;
    float m_fNextDt = 0.f;
    bool m_bActionInstant = false;
    CCFiniteTimeAction* m_pInnerAction = nullptr;
};

// Repeats an interval action for ever; the overshoot of each cycle carries into the next.
class CCRepeatForever : public CCActionInterval {
public:
    ~CCRepeatForever() override;
    static CCRepeatForever* create(CCActionInterval* action);
    bool initWithAction(CCActionInterval* action);
    void startWithTarget(CCNode* target) override;
    void step(float dt) override;
    bool isDone() override { return false; }
    CCActionInterval* getInnerAction() const { return m_pInnerAction; }
    void setInnerAction(CCActionInterval* action);

private:
    CCActionInterval* m_pInnerAction = nullptr;
};

class CCDelayTime : public CCActionInterval {
public:
    static CCDelayTime* create(float duration);
    void update(float t) override {}
};

// --- Movement (stackable: moves made from outside during the action are kept) -------------------

class CCMoveBy : public CCActionInterval {
public:
    static CCMoveBy* create(float duration, const CCPoint& delta);
    bool initWithDuration(float duration, const CCPoint& delta);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    CCPoint m_positionDelta;
    CCPoint m_startPosition;
    CCPoint m_previousPosition;
};

class CCMoveTo : public CCMoveBy {
public:
    static CCMoveTo* create(float duration, const CCPoint& position);
    bool initWithDuration(float duration, const CCPoint& position);
    void startWithTarget(CCNode* target) override;

protected:
    CCPoint m_endPosition;
};

// --- Rotation, scale, skew (degrees) ---------------------------------------------------------------

class CCRotateBy : public CCActionInterval {
public:
    static CCRotateBy* create(float duration, float deltaAngle);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    float m_fAngle = 0.f;
    float m_fStartAngle = 0.f;
};

class CCRotateTo : public CCActionInterval {
public:
    static CCRotateTo* create(float duration, float angle);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    float m_fDstAngle = 0.f;
    float m_fStartAngle = 0.f;
    float m_fDiffAngle = 0.f;
};

class CCScaleTo : public CCActionInterval {
public:
    static CCScaleTo* create(float duration, float scale);
    static CCScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    float m_fStartScaleX = 1.f, m_fStartScaleY = 1.f;
    float m_fEndScaleX = 1.f, m_fEndScaleY = 1.f;
    float m_fDeltaX = 0.f, m_fDeltaY = 0.f;
};

class CCScaleBy : public CCScaleTo {
public:
    static CCScaleBy* create(float duration, float scale);
    static CCScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(CCNode* target) override;
};

class CCSkewTo : public CCActionInterval {
public:
    static CCSkewTo* create(float duration, float skewX, float skewY);
    bool initWithDuration(float duration, float skewX, float skewY);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

protected:
    float m_fSkewX = 0.f, m_fSkewY = 0.f;
    float m_fStartSkewX = 0.f, m_fStartSkewY = 0.f;
    float m_fDeltaX = 0.f, m_fDeltaY = 0.f;
};

class CCSkewBy : public CCSkewTo {
public:
    static CCSkewBy* create(float duration, float deltaSkewX, float deltaSkewY);
    void startWithTarget(CCNode* target) override;
};

// --- Opacity, colour, visibility (through CCRGBAProtocol; other targets are left alone) ----------

// Opacity 0 → 255 (it starts from 0, not from the current opacity).
class CCFadeIn : public CCActionInterval {
public:
    static CCFadeIn* create(float duration);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    CCRGBAProtocol* m_pRGBA = nullptr;
};

class CCFadeOut : public CCActionInterval {
public:
    static CCFadeOut* create(float duration);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    CCRGBAProtocol* m_pRGBA = nullptr;
};

class CCFadeTo : public CCActionInterval {
public:
    static CCFadeTo* create(float duration, GLubyte opacity);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    CCRGBAProtocol* m_pRGBA = nullptr;
    GLubyte m_toOpacity = 0;
    GLubyte m_fromOpacity = 0;
};

class CCTintTo : public CCActionInterval {
public:
    static CCTintTo* create(float duration, GLubyte r, GLubyte g, GLubyte b);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    CCRGBAProtocol* m_pRGBA = nullptr;
    ccColor3B m_to{255, 255, 255};
    ccColor3B m_from{255, 255, 255};
};

class CCTintBy : public CCActionInterval {
public:
    static CCTintBy* create(float duration, short dr, short dg, short db);
    void startWithTarget(CCNode* target) override;
    void update(float t) override;

private:
    CCRGBAProtocol* m_pRGBA = nullptr;
    int m_deltaR = 0, m_deltaG = 0, m_deltaB = 0;
    int m_fromR = 0, m_fromG = 0, m_fromB = 0;
};

// Toggles visibility `times` times over the duration; restores the original visibility at stop.
class CCBlink : public CCActionInterval {
public:
    static CCBlink* create(float duration, unsigned int times);
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;

private:
    unsigned int m_nTimes = 1;
    bool m_bOriginalState = true;
};

}  // namespace engine
