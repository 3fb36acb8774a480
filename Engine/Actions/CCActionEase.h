/*
 * Declares a family of curve classes over one base, which owns the inner action and routes start,
 * stop and update to it. A concrete class overrides just ease(); two intermediate bases hold the
 * tuning value, a rate or a period, that its curve reads. Macros generate the near-identical
 * declarations, and each name declared through them needs a matching create() and ease() in the
 * .cpp.
 */
#pragma once
// Easing wrappers: update(t) passes f(t) to the inner interval action; the duration is the inner one's.
#include "Engine/Actions/CCActionInterval.h"

namespace engine {

// Used directly, this base plays the inner action unchanged, since its ease() returns t as it is.
class CCActionEase : public CCActionInterval {
public:
    ~CCActionEase() override;
    // Meant for a fresh object, once, before the action is started; the inner action must not be
    // null.
    bool initWithAction(CCActionInterval* action);
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;
    // Returns a borrowed pointer: the ease keeps its own reference, so a caller who outlives it
    // must retain the action.
    CCActionInterval* getInnerAction() const { return m_pInner; }
    // The easing curve.
    virtual float ease(float t) const { return t; }

protected:
    // Retained by initWithAction() and released by the destructor.
    CCActionInterval* m_pInner = nullptr;
};

class CCEaseRateAction : public CCActionEase {
public:
    float getRate() const { return m_fRate; }
    // May be called while the action runs; the next update() uses the new value, so the progress
    // can jump.
    void setRate(float rate) { m_fRate = rate; }

protected:
    // With 1, the power curves reduce to t itself.
    float m_fRate = 1.f;
};

#define CC_DECLARE_EASE(Name)                             \
    class Name : public CCActionEase {                    \
    public:                                               \
        static Name* create(CCActionInterval* action);    \
        float ease(float t) const override;               \
    };

#define CC_DECLARE_RATE_EASE(Name)                                      \
    class Name : public CCEaseRateAction {                              \
    public:                                                             \
        static Name* create(CCActionInterval* action, float rate);      \
        float ease(float t) const override;                             \
    };

// t^r, t^(1/r), and the in-out pair of halves.
CC_DECLARE_RATE_EASE(CCEaseIn)
CC_DECLARE_RATE_EASE(CCEaseOut)
CC_DECLARE_RATE_EASE(CCEaseInOut)
CC_DECLARE_EASE(CCEaseSineIn)
CC_DECLARE_EASE(CCEaseSineOut)
CC_DECLARE_EASE(CCEaseSineInOut)
CC_DECLARE_EASE(CCEaseExponentialIn)
CC_DECLARE_EASE(CCEaseExponentialOut)
CC_DECLARE_EASE(CCEaseExponentialInOut)
CC_DECLARE_EASE(CCEaseBackIn)
CC_DECLARE_EASE(CCEaseBackOut)
CC_DECLARE_EASE(CCEaseBackInOut)
CC_DECLARE_EASE(CCEaseBounceIn)
CC_DECLARE_EASE(CCEaseBounceOut)
CC_DECLARE_EASE(CCEaseBounceInOut)

class CCEaseElastic : public CCActionEase {
public:
    float getPeriod() const { return m_fPeriod; }
    void setPeriod(float period) { m_fPeriod = period; }

protected:
    // Length of one sine swing, measured in the same 0..1 fraction as t: 0.3 fits a little over
    // three swings into the run.
    float m_fPeriod = 0.3f;
};

// The default period is repeated here because create() overwrites the member's initial value with
// its argument.
#define CC_DECLARE_ELASTIC_EASE(Name)                                         \
    class Name : public CCEaseElastic {                                       \
    public:                                                                   \
        static Name* create(CCActionInterval* action, float period = 0.3f);   \
        float ease(float t) const override;                                   \
    };

CC_DECLARE_ELASTIC_EASE(CCEaseElasticIn)
CC_DECLARE_ELASTIC_EASE(CCEaseElasticOut)
CC_DECLARE_ELASTIC_EASE(CCEaseElasticInOut)

#undef CC_DECLARE_EASE
#undef CC_DECLARE_RATE_EASE
#undef CC_DECLARE_ELASTIC_EASE

// The bounce curve shared by the bounce eases.
float ccBounceTime(float t);

}  // namespace engine
