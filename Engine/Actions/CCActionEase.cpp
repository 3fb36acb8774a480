/*
 * Reshapes the progress of an inner interval action: a curve class turns the linear fraction into
 * an eased one and hands it on. The create() functions generated by the macros build the wrapper
 * through makeEase, which copies the inner duration and retains the inner action. After that,
 * start and stop are forwarded, while update() sends ease(t) to the inner update(), so the inner
 * step() is not used and the inner clock stands still.
 */
#include "Engine/Actions/CCActionEase.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kPi2 = kPi * 2.f;

template <class T>
T* makeEase(CCActionInterval* action) {
    // The new object's own reference goes to the autorelease pool, so a caller who wants to keep
    // the ease must retain it.
    auto* e = new T();
    e->initWithAction(action);
    e->autorelease();
    return e;
}
}  // namespace

CCActionEase::~CCActionEase() { CC_SAFE_RELEASE(m_pInner); }

bool CCActionEase::initWithAction(CCActionInterval* action) {
    CCAssert(action, "ease: null action");
    // Read once, here: a later change to the inner action's duration is not picked up.
    initWithDuration(action->getDuration());
    action->retain();
    m_pInner = action;
    return true;
}

void CCActionEase::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

void CCActionEase::stop() {
    m_pInner->stop();
    CCActionInterval::stop();
}

// The eased value is not clamped, so the back and elastic curves send the inner action fractions
// below 0 or above 1.
void CCActionEase::update(float t) { m_pInner->update(ease(t)); }

#define CC_DEFINE_EASE(Name) \
    Name* Name::create(CCActionInterval* action) { return makeEase<Name>(action); }
// The rate is stored after init, and ease() reads it at each update.
#define CC_DEFINE_RATE_EASE(Name)                                  \
    Name* Name::create(CCActionInterval* action, float rate) {     \
        Name* e = makeEase<Name>(action);                          \
        e->m_fRate = rate;                                         \
        return e;                                                  \
    }
#define CC_DEFINE_ELASTIC_EASE(Name)                               \
    Name* Name::create(CCActionInterval* action, float period) {   \
        Name* e = makeEase<Name>(action);                          \
        e->m_fPeriod = period;                                     \
        return e;                                                  \
    }

CC_DEFINE_RATE_EASE(CCEaseIn)
float CCEaseIn::ease(float t) const { return std::pow(t, m_fRate); }

CC_DEFINE_RATE_EASE(CCEaseOut)
float CCEaseOut::ease(float t) const { return std::pow(t, 1.f / m_fRate); }

CC_DEFINE_RATE_EASE(CCEaseInOut)
float CCEaseInOut::ease(float t) const {
    // Each half runs its own power curve on the doubled t: with rate 2, 0.25 gives 0.5 * 0.5^2 =
    // 0.125 and 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, m_fRate);
    return 1.f - 0.5f * std::pow(2.f - t, m_fRate);
}

CC_DEFINE_EASE(CCEaseSineIn)
float CCEaseSineIn::ease(float t) const { return -1.f * std::cos(t * kPi / 2.f) + 1.f; }

CC_DEFINE_EASE(CCEaseSineOut)
float CCEaseSineOut::ease(float t) const { return std::sin(t * kPi / 2.f); }

CC_DEFINE_EASE(CCEaseSineInOut)
float CCEaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1.f); }

// t = 0 is answered apart because the formula would give 2^-10 - 0.001, slightly below zero.
CC_DEFINE_EASE(CCEaseExponentialIn)
// Note: 0.999 at t = 1, as the game expects.
float CCEaseExponentialIn::ease(float t) const { return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)) - 0.001f; }

// t = 1 is answered apart because the formula stops at 1 - 2^-10, about 0.999.
CC_DEFINE_EASE(CCEaseExponentialOut)
float CCEaseExponentialOut::ease(float t) const { return t == 1.f ? 1.f : -std::pow(2.f, -10.f * t) + 1.f; }

CC_DEFINE_EASE(CCEaseExponentialInOut)
float CCEaseExponentialInOut::ease(float t) const {
    t /= 0.5f;
    if (t < 1.f) return 0.5f * std::pow(2.f, 10.f * (t - 1.f));
    return 0.5f * (-std::pow(2.f, -10.f * (t - 1.f)) + 2.f);
}

CC_DEFINE_EASE(CCEaseBackIn)
float CCEaseBackIn::ease(float t) const {
    const float overshoot = 1.70158f;
    // Negative until t passes 1.70158 / 2.70158, about 0.63, so the motion first pulls back: t =
    // 0.5 gives about -0.088.
    return t * t * ((overshoot + 1.f) * t - overshoot);
}

CC_DEFINE_EASE(CCEaseBackOut)
float CCEaseBackOut::ease(float t) const {
    const float overshoot = 1.70158f;
    // Moves t into -1..0, which mirrors the back-in curve: 0.5 gives about 1.088, and 1 lands on
    // 1.
    t = t - 1.f;
    return t * t * ((overshoot + 1.f) * t + overshoot) + 1.f;
}

CC_DEFINE_EASE(CCEaseBackInOut)
float CCEaseBackInOut::ease(float t) const {
    const float overshoot = 1.70158f * 1.525f;
    t *= 2.f;
    if (t < 1.f) return (t * t * ((overshoot + 1.f) * t - overshoot)) / 2.f;
    t -= 2.f;
    return (t * t * ((overshoot + 1.f) * t + overshoot)) / 2.f + 1.f;
}

// Four parabolas of equal steepness, 7.5625 = 2.75^2, whose offsets make neighbours meet at 1. At
// t = 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1, and the third starts from 1 as
// well.
float ccBounceTime(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

CC_DEFINE_EASE(CCEaseBounceIn)
float CCEaseBounceIn::ease(float t) const { return 1.f - ccBounceTime(1.f - t); }

CC_DEFINE_EASE(CCEaseBounceOut)
float CCEaseBounceOut::ease(float t) const { return ccBounceTime(t); }

CC_DEFINE_EASE(CCEaseBounceInOut)
float CCEaseBounceInOut::ease(float t) const {
    // The mirrored bounce fills 0..0.5 and the plain one 0.5..1; both give 0.5 at the middle.
    if (t < 0.5f) return (1.f - ccBounceTime(1.f - t * 2.f)) * 0.5f;
    return ccBounceTime(t * 2.f - 1.f) * 0.5f + 0.5f;
}

CC_DEFINE_ELASTIC_EASE(CCEaseElasticIn)
float CCEaseElasticIn::ease(float t) const {
    if (t == 0.f || t == 1.f) return t;
    // A quarter-period shift puts the sine at -1 when the shifted t is 0, so the curve arrives at
    // 1. The period is a divisor and must not be zero.
    float s = m_fPeriod / 4.f;
    t = t - 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - s) * kPi2 / m_fPeriod);
}

CC_DEFINE_ELASTIC_EASE(CCEaseElasticOut)
float CCEaseElasticOut::ease(float t) const {
    if (t == 0.f || t == 1.f) return t;
    float s = m_fPeriod / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kPi2 / m_fPeriod) + 1.f;
}

CC_DEFINE_ELASTIC_EASE(CCEaseElasticInOut)
float CCEaseElasticInOut::ease(float t) const {
    if (t == 0.f || t == 1.f) return t;
    // A period of 0 falls back to 0.45, which keeps the divisions below defined.
    float period = m_fPeriod != 0.f ? m_fPeriod : 0.3f * 1.5f;
    float s = period / 4.f;
    t = t * 2.f - 1.f;
    if (t < 0.f) return -0.5f * std::pow(2.f, 10.f * t) * std::sin((t - s) * kPi2 / period);
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * kPi2 / period) * 0.5f + 1.f;
}

}  // namespace engine
