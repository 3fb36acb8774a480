/*
 * Runs actions that last over time: step() turns elapsed time into a fraction from 0 to 1, and a
 * concrete type's update() maps that fraction to a node property. Sequence, spawn and repeat drive
 * their children through update() with a suitable fraction, so a child's own clock does not
 * advance there; CCRepeatForever steps its child with real time instead. Start values are read
 * from the node in startWithTarget(), which must therefore come before the first update(). The
 * composites retain their children and release them in their destructors.
 */
#include "Engine/Actions/CCActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdarg>

#include "Engine/Actions/CCActionInstant.h"
#include "Engine/Base/CCArray.h"
#include "Engine/Nodes/CCNode.h"
#include "Engine/Nodes/CCRGBAProtocol.h"

namespace engine {

namespace {

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// Folds a list into left-nested pairs: ((a, b), c) …
template <class Pair>
Pair* nestLeft(const std::vector<CCFiniteTimeAction*>& actions) {
    // An empty list yields null, so callers of the list-based create() functions must be ready for
    // it.
    if (actions.empty()) return nullptr;
    CCFiniteTimeAction* prev = actions[0];
    if (actions.size() == 1) return Pair::createWithTwoActions(prev, CCExtraAction::create());
    // Each new pair retains the one before it, so the autoreleased inner pairs live as long as the
    // outermost.
    for (std::size_t i = 1; i < actions.size(); ++i) prev = Pair::createWithTwoActions(prev, actions[i]);
    // Valid because the loop ran at least once: prev is now a pair built here, no longer the
    // caller's first action.
    return static_cast<Pair*>(prev);
}

// Reads pointers until it meets a null one, so a variadic list has to end with a null pointer.
// With a null first, the rest is not read.
std::vector<CCFiniteTimeAction*> collect(CCFiniteTimeAction* first, va_list args) {
    std::vector<CCFiniteTimeAction*> actions;
    if (!first) return actions;
    actions.push_back(first);
    while (CCFiniteTimeAction* next = va_arg(args, CCFiniteTimeAction*)) actions.push_back(next);
    return actions;
}

std::vector<CCFiniteTimeAction*> collect(CCArray* array) {
    std::vector<CCFiniteTimeAction*> actions;
    if (!array) return actions;
    // The cast is unchecked, so the array must hold nothing but finite-time actions.
    for (CCObject* o : array->data()) actions.push_back(static_cast<CCFiniteTimeAction*>(o));
    return actions;
}

}  // namespace

// --- CCActionInterval ----------------------------------------------------------------------------

bool CCActionInterval::initWithDuration(float duration) {
    m_fDuration = duration;
    m_elapsed = 0.f;
    m_bFirstTick = true;
    return true;
}

// Compares raw elapsed time: a zero duration is done before any step, while a longer action driven
// through update() alone keeps elapsed at 0 and does not report done.
bool CCActionInterval::isDone() { return m_elapsed >= m_fDuration; }

void CCActionInterval::step(float dt) {
    // The first step drops its dt and shows fraction 0, so time from before the action began does
    // not count. Duration 1 with steps of 0.5 gives 0, 0.5, 1.
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_elapsed = 0.f;
    } else {
        m_elapsed += dt;
    }
    // FLT_EPSILON keeps the divisor above zero. m_elapsed itself may run past the duration; the
    // clamp limits just the fraction sent to update(), and CCRepeatForever uses the excess.
    float t = m_elapsed / std::max(m_fDuration, FLT_EPSILON);
    update(std::max(0.f, std::min(1.f, t)));
}

void CCActionInterval::startWithTarget(CCNode* target) {
    CCFiniteTimeAction::startWithTarget(target);
    // Rewinds the clock, so the same object can be run again.
    m_elapsed = 0.f;
    m_bFirstTick = true;
}

// --- CCSequence ----------------------------------------------------------------------------------

CCSequence::~CCSequence() {
    CC_SAFE_RELEASE(m_pActions[0]);
    CC_SAFE_RELEASE(m_pActions[1]);
}

CCSequence* CCSequence::create(CCFiniteTimeAction* first, ...) {
    va_list args;
    va_start(args, first);
    std::vector<CCFiniteTimeAction*> actions = collect(first, args);
    va_end(args);
    return nestLeft<CCSequence>(actions);
}

CCSequence* CCSequence::create(CCArray* actions) { return nestLeft<CCSequence>(collect(actions)); }

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
    auto* s = new CCSequence();
    s->initWithTwoActions(one, two);
    return autoreleased(s);
}

bool CCSequence::initWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
    CCAssert(one && two, "CCSequence: null action");
    initWithDuration(one->getDuration() + two->getDuration());
    // Owned from here to the destructor, since children often arrive autoreleased.
    one->retain();
    two->retain();
    m_pActions[0] = one;
    m_pActions[1] = two;
    return true;
}

void CCSequence::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // The first action's share of the total: durations 1 and 3 give 0.25.
    m_split = m_pActions[0]->getDuration() / std::max(m_fDuration, FLT_EPSILON);
    // -1 means that neither child has been started in this run.
    m_last = -1;
}

void CCSequence::stop() {
    // A child that was left behind has already been stopped in update(), so stopping the current
    // one is enough.
    if (m_last != -1) m_pActions[m_last]->stop();
    CCActionInterval::stop();
}

void CCSequence::update(float t) {
    int found;
    float newT;
    // With m_split at 0.25, t = 0.1 becomes 0.4 of the first action, and t = 0.5 becomes 0.25 /
    // 0.75, about 0.33, of the second.
    if (t < m_split) {
        found = 0;
        newT = m_split != 0.f ? t / m_split : 1.f;
    } else {
        found = 1;
        // A split of 1 leaves the second action no share of the time; it goes straight to its end,
        // which also avoids a division by zero.
        newT = m_split == 1.f ? 1.f : (t - m_split) / (1.f - m_split);
    }
    if (found == 1) {
        if (m_last == -1) {
            // The first action was skipped: run it to its end now.
            m_pActions[0]->startWithTarget(m_pTarget);
            // Reached when the first action has no duration or one step jumps over it. Its end
            // state has to be in place before the second action starts and reads the node.
            m_pActions[0]->update(1.f);
            m_pActions[0]->stop();
        } else if (m_last == 0) {
            // The last fraction it received was probably below 1, so it is brought to its exact
            // end before the second action starts from there.
            m_pActions[0]->update(1.f);
            m_pActions[0]->stop();
        }
    } else if (m_last == 1) {
        // Stepped backwards (reverse playback).
        m_pActions[1]->update(0.f);
        // The second action is back at its start; as found now differs from m_last, the first is
        // started afresh below.
        m_pActions[1]->stop();
    }
    // The last action already ran to its end: nothing more (instant actions run once).
    if (found == m_last && m_pActions[found]->isDone()) return;
    // Starting happens at a change of child, not at each update, which keeps the child's start
    // values fixed. The early return above catches children that report done without their clock
    // moving, such as instant actions; others keep receiving updates.
    if (found != m_last) m_pActions[found]->startWithTarget(m_pTarget);
    m_pActions[found]->update(newT);
    m_last = found;
}

// --- CCSpawn -------------------------------------------------------------------------------------

CCSpawn::~CCSpawn() {
    CC_SAFE_RELEASE(m_pOne);
    CC_SAFE_RELEASE(m_pTwo);
}

CCSpawn* CCSpawn::create(CCFiniteTimeAction* first, ...) {
    va_list args;
    va_start(args, first);
    std::vector<CCFiniteTimeAction*> actions = collect(first, args);
    va_end(args);
    return nestLeft<CCSpawn>(actions);
}

CCSpawn* CCSpawn::create(CCArray* actions) { return nestLeft<CCSpawn>(collect(actions)); }

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
    auto* s = new CCSpawn();
    s->initWithTwoActions(one, two);
    return autoreleased(s);
}

bool CCSpawn::initWithTwoActions(CCFiniteTimeAction* one, CCFiniteTimeAction* two) {
    CCAssert(one && two, "CCSpawn: null action");
    float d1 = one->getDuration(), d2 = two->getDuration();
    // The pair lasts as long as its longer child: durations 1 and 3 give 3, and the shorter then
    // needs a delay of 2.
    initWithDuration(std::max(d1, d2));
    // The shorter one is padded with a delay so both end together.
    if (d1 > d2)
        two = CCSequence::createWithTwoActions(two, CCDelayTime::create(d1 - d2));
    else if (d1 < d2)
        one = CCSequence::createWithTwoActions(one, CCDelayTime::create(d2 - d1));
    // Retained after the padding, because one of the pointers may now be a new autoreleased
    // sequence that holds the caller's action.
    one->retain();
    two->retain();
    m_pOne = one;
    m_pTwo = two;
    return true;
}

void CCSpawn::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pOne->startWithTarget(target);
    m_pTwo->startWithTarget(target);
}

void CCSpawn::stop() {
    m_pOne->stop();
    m_pTwo->stop();
    CCActionInterval::stop();
}

void CCSpawn::update(float t) {
    // Both can take the same t because, after padding, both span the whole duration.
    m_pOne->update(t);
    m_pTwo->update(t);
}

// --- CCRepeat ------------------------------------------------------------------------------------

CCRepeat::~CCRepeat() { CC_SAFE_RELEASE(m_pInnerAction); }

CCRepeat* CCRepeat::create(CCFiniteTimeAction* action, unsigned int times) {
    auto* r = new CCRepeat();
    r->initWithAction(action, times);
    return autoreleased(r);
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* action, unsigned int times) {
    // The total covers all the cycles: an action of 2 repeated 3 times lasts 6. The action must
    // not be null.
    initWithDuration(action->getDuration() * times);
    m_uTimes = times;
    action->retain();
    m_pInnerAction = action;
    // An instant action runs at each restart, so it needs one update less.
    m_bActionInstant = dynamic_cast<CCActionInstant*>(action) != nullptr;
    if (m_bActionInstant && m_uTimes > 0) m_uTimes -= 1;
    m_uTotal = 0;
    return true;
}

void CCRepeat::setInnerAction(CCFiniteTimeAction* action) {
    if (action == m_pInnerAction) return;
    // The new action is retained first, so releasing the old one cannot destroy it if the old one
    // held its last reference.
    CC_SAFE_RETAIN(action);
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = action;
}

void CCRepeat::startWithTarget(CCNode* target) {
    m_uTotal = 0;
    // Fraction at which the first cycle ends, 0.25 for four repeats; update() moves it on by one
    // slice per finished cycle.
    m_fNextDt = m_pInnerAction->getDuration() / std::max(m_fDuration, FLT_EPSILON);
    CCActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void CCRepeat::stop() {
    m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeat::update(float t) {
    const float slice = m_pInnerAction->getDuration() / std::max(m_fDuration, FLT_EPSILON);
    // Four repeats, first boundary 0.25, t = 0.6: the loop finishes two cycles, the boundary moves
    // to 0.75, and the rest is (0.6 - 0.5) / 0.25 = 0.4. When t equals the boundary the loop is
    // not entered and the fraction is 1, so the cycle shows its end, where fmod would give 0.
    if (t >= m_fNextDt) {
        // Finish every whole cycle that this step passed.
        while (t > m_fNextDt && m_uTotal < m_uTimes) {
            m_pInnerAction->update(1.f);
            ++m_uTotal;
            m_pInnerAction->stop();
            // The restart makes the next cycle read its start values where this one ended, so a
            // repeated CCMoveBy keeps travelling.
            m_pInnerAction->startWithTarget(m_pTarget);
            m_fNextDt += slice;
        }
        // The strict comparison in the loop leaves the last cycle uncounted when its boundary is
        // exactly 1. It is counted here, and isDone() relies on that.
        if (t >= 1.f && m_uTotal < m_uTimes) ++m_uTotal;
        if (!m_bActionInstant) {
            if (m_uTotal == m_uTimes) {
                // All cycles are counted, so the inner action is put at its end and stopped, even
                // if the loop has just restarted it.
                m_pInnerAction->update(1.f);
                m_pInnerAction->stop();
            } else {
                // The part of the current cycle, as the inner action's own fraction.
                m_pInnerAction->update((t - (m_fNextDt - slice)) / std::max(slice, FLT_EPSILON));
            }
        }
    } else {
        // No boundary reached yet: with four repeats and the boundary at 0.75, t = 0.6 gives
        // fmod(2.4, 1) = 0.4.
        m_pInnerAction->update(std::fmod(t * m_uTimes, 1.f));
    }
}

// Goes by counted cycles, not by elapsed time, so a parent that drives this action through
// update() also sees it finish.
bool CCRepeat::isDone() { return m_uTotal == m_uTimes; }

// --- CCRepeatForever -----------------------------------------------------------------------------

CCRepeatForever::~CCRepeatForever() { CC_SAFE_RELEASE(m_pInnerAction); }

CCRepeatForever* CCRepeatForever::create(CCActionInterval* action) {
    auto* r = new CCRepeatForever();
    r->initWithAction(action);
    return autoreleased(r);
}

bool CCRepeatForever::initWithAction(CCActionInterval* action) {
    CCAssert(action, "CCRepeatForever: null action");
    action->retain();
    m_pInnerAction = action;
    return true;
}

void CCRepeatForever::setInnerAction(CCActionInterval* action) {
    if (action == m_pInnerAction) return;
    // Same order as in CCRepeat: the new action is held before the old one is let go.
    CC_SAFE_RETAIN(action);
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = action;
}

void CCRepeatForever::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void CCRepeatForever::step(float dt) {
    // Advances the inner action's own clock, which isDone() and getElapsed() read next.
    m_pInnerAction->step(dt);
    if (m_pInnerAction->isDone()) {
        // Carry the overshoot into the next cycle.
        float overshoot = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
        m_pInnerAction->startWithTarget(m_pTarget);
        // Uses up the first tick, which ignores its dt; without this call the overshoot would be
        // dropped. Duration 1 with 1.1 elapsed carries 0.1 on. An overshoot longer than a cycle
        // stays in the inner clock and is taken off one cycle per step.
        m_pInnerAction->step(0.f);
        m_pInnerAction->step(overshoot);
    }
}

// --- CCDelayTime ---------------------------------------------------------------------------------

CCDelayTime* CCDelayTime::create(float duration) {
    auto* a = new CCDelayTime();
    a->initWithDuration(duration);
    return autoreleased(a);
}

// --- Movement ------------------------------------------------------------------------------------

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& delta) {
    auto* a = new CCMoveBy();
    a->initWithDuration(duration, delta);
    return autoreleased(a);
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& delta) {
    CCActionInterval::initWithDuration(duration);
    m_positionDelta = delta;
    return true;
}

void CCMoveBy::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // Both begin equal, so the first update sees no movement from elsewhere.
    m_previousPosition = m_startPosition = target->getPosition();
}

void CCMoveBy::update(float t) {
    if (!m_pTarget) return;
    CCPoint current = m_pTarget->getPosition();
    // Shifts the start by whatever else moved the node since the last write, so several movements
    // add up. Start (0,0), delta (10,0): t = 0.5 writes (5,0); if something moves the node to
    // (5,3), the start becomes (0,3) and t = 0.6 writes (6,3).
    m_startPosition = m_startPosition + (current - m_previousPosition);
    CCPoint next = m_startPosition + m_positionDelta * t;
    m_pTarget->setPosition(next);
    m_previousPosition = next;
}

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position) {
    auto* a = new CCMoveTo();
    a->initWithDuration(duration, position);
    return autoreleased(a);
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position) {
    CCActionInterval::initWithDuration(duration);
    m_endPosition = position;
    return true;
}

void CCMoveTo::startWithTarget(CCNode* target) {
    CCMoveBy::startWithTarget(target);
    // Worked out at start, as it depends on where the node is then. The inherited update() still
    // adds movement from elsewhere, which shifts the end point too.
    m_positionDelta = m_endPosition - target->getPosition();
}

// --- Rotation, scale, skew -----------------------------------------------------------------------

CCRotateBy* CCRotateBy::create(float duration, float deltaAngle) {
    auto* a = new CCRotateBy();
    a->initWithDuration(duration);
    a->m_fAngle = deltaAngle;
    return autoreleased(a);
}

void CCRotateBy::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_fStartAngle = target->getRotation();
}

void CCRotateBy::update(float t) {
    // Computed from the start angle instead of added per step, so rounding does not build up; a
    // rotation set elsewhere during the run is overwritten.
    if (m_pTarget) m_pTarget->setRotation(m_fStartAngle + m_fAngle * t);
}

CCRotateTo* CCRotateTo::create(float duration, float angle) {
    auto* a = new CCRotateTo();
    a->initWithDuration(duration);
    a->m_fDstAngle = angle;
    return autoreleased(a);
}

void CCRotateTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_fStartAngle = target->getRotation();
    // Drops whole turns and keeps the sign: 450 becomes 90 and -450 becomes -90.
    m_fStartAngle = std::fmod(m_fStartAngle, m_fStartAngle > 0 ? 360.f : -360.f);
    m_fDiffAngle = m_fDstAngle - m_fStartAngle;
    // A difference above half a turn is changed by one full turn to go the other way round: from
    // 350 to 10, -340 becomes 20, and the node ends at 370, the same direction as 10.
    if (m_fDiffAngle > 180.f) m_fDiffAngle -= 360.f;
    if (m_fDiffAngle < -180.f) m_fDiffAngle += 360.f;
}

void CCRotateTo::update(float t) {
    if (m_pTarget) m_pTarget->setRotation(m_fStartAngle + m_fDiffAngle * t);
}

CCScaleTo* CCScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

CCScaleTo* CCScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new CCScaleTo();
    a->initWithDuration(duration, scaleX, scaleY);
    return autoreleased(a);
}

bool CCScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    CCActionInterval::initWithDuration(duration);
    m_fEndScaleX = scaleX;
    m_fEndScaleY = scaleY;
    return true;
}

void CCScaleTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_fStartScaleX = target->getScaleX();
    m_fStartScaleY = target->getScaleY();
    // Taken at start, so the end scale is reached from whatever scale the node has then.
    m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::update(float t) {
    if (m_pTarget) m_pTarget->setScale(m_fStartScaleX + m_fDeltaX * t, m_fStartScaleY + m_fDeltaY * t);
}

CCScaleBy* CCScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

CCScaleBy* CCScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* a = new CCScaleBy();
    a->initWithDuration(duration, scaleX, scaleY);
    return autoreleased(a);
}

void CCScaleBy::startWithTarget(CCNode* target) {
    CCScaleTo::startWithTarget(target);
    // The end values are factors in this class, so the deltas set by the base are replaced: start
    // 2 with factor 1.5 gives 3 - 2 = 1. The base call has to come first, as it reads the start
    // scale.
    m_fDeltaX = m_fStartScaleX * m_fEndScaleX - m_fStartScaleX;
    m_fDeltaY = m_fStartScaleY * m_fEndScaleY - m_fStartScaleY;
}

CCSkewTo* CCSkewTo::create(float duration, float skewX, float skewY) {
    auto* a = new CCSkewTo();
    a->initWithDuration(duration, skewX, skewY);
    return autoreleased(a);
}

bool CCSkewTo::initWithDuration(float duration, float skewX, float skewY) {
    CCActionInterval::initWithDuration(duration);
    m_fSkewX = skewX;
    m_fSkewY = skewY;
    return true;
}

namespace {
// Drops multiples of 180 and keeps the sign: 200 becomes 20 and -200 becomes -20.
float foldStartSkew(float skew) { return std::fmod(skew, skew > 0 ? 180.f : -180.f); }
// Turns a difference beyond 180 either way into the one a full turn apart: 340 becomes -20.
float foldDelta(float delta) {
    if (delta > 180.f) delta -= 360.f;
    if (delta < -180.f) delta += 360.f;
    return delta;
}
}  // namespace

void CCSkewTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_fStartSkewX = foldStartSkew(target->getSkewX());
    m_fStartSkewY = foldStartSkew(target->getSkewY());
    // The start is folded before the subtraction, so both the difference and the later updates
    // build on the same folded value.
    m_fDeltaX = foldDelta(m_fSkewX - m_fStartSkewX);
    m_fDeltaY = foldDelta(m_fSkewY - m_fStartSkewY);
}

void CCSkewTo::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setSkewX(m_fStartSkewX + m_fDeltaX * t);
    m_pTarget->setSkewY(m_fStartSkewY + m_fDeltaY * t);
}

CCSkewBy* CCSkewBy::create(float duration, float deltaSkewX, float deltaSkewY) {
    auto* a = new CCSkewBy();
    a->initWithDuration(duration, deltaSkewX, deltaSkewY);
    return autoreleased(a);
}

void CCSkewBy::startWithTarget(CCNode* target) {
    // Bypasses CCSkewTo's start on purpose of the different meaning: the stored skews are amounts
    // to add, so they are not folded, and 270 stays 270.
    CCActionInterval::startWithTarget(target);
    m_fStartSkewX = foldStartSkew(target->getSkewX());
    m_fStartSkewY = foldStartSkew(target->getSkewY());
    m_fDeltaX = m_fSkewX;  // the delta as given
    m_fDeltaY = m_fSkewY;
}

// --- Opacity, colour, visibility -----------------------------------------------------------------

CCFadeIn* CCFadeIn::create(float duration) {
    auto* a = new CCFadeIn();
    a->initWithDuration(duration);
    return autoreleased(a);
}

void CCFadeIn::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // Null when the node does not implement the protocol; the action then runs its full time
    // without effect. The other opacity and colour actions use the same pattern.
    m_pRGBA = dynamic_cast<CCRGBAProtocol*>(target);
}

void CCFadeIn::update(float t) {
    // The node's earlier opacity plays no part: the fade begins at 0. The cast drops fractions, so
    // t = 0.5 gives 127.
    if (m_pRGBA) m_pRGBA->setOpacity(static_cast<GLubyte>(255 * t));
}

CCFadeOut* CCFadeOut::create(float duration) {
    auto* a = new CCFadeOut();
    a->initWithDuration(duration);
    return autoreleased(a);
}

void CCFadeOut::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pRGBA = dynamic_cast<CCRGBAProtocol*>(target);
}

void CCFadeOut::update(float t) {
    // Begins at 255 whatever the node's opacity was, and reaches 0 at t = 1.
    if (m_pRGBA) m_pRGBA->setOpacity(static_cast<GLubyte>(255 * (1 - t)));
}

CCFadeTo* CCFadeTo::create(float duration, GLubyte opacity) {
    auto* a = new CCFadeTo();
    a->initWithDuration(duration);
    a->m_toOpacity = opacity;
    return autoreleased(a);
}

void CCFadeTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pRGBA = dynamic_cast<CCRGBAProtocol*>(target);
    if (m_pRGBA) m_fromOpacity = m_pRGBA->getOpacity();
}

void CCFadeTo::update(float t) {
    // The byte values are widened to int before the subtraction, so fading down works: from 200 to
    // 100 at t = 0.25 gives 200 - 25 = 175.
    if (m_pRGBA) m_pRGBA->setOpacity(static_cast<GLubyte>(m_fromOpacity + (m_toOpacity - m_fromOpacity) * t));
}

CCTintTo* CCTintTo::create(float duration, GLubyte r, GLubyte g, GLubyte b) {
    auto* a = new CCTintTo();
    a->initWithDuration(duration);
    a->m_to = ccc3(r, g, b);
    return autoreleased(a);
}

void CCTintTo::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pRGBA = dynamic_cast<CCRGBAProtocol*>(target);
    if (m_pRGBA) m_from = m_pRGBA->getColor();
}

void CCTintTo::update(float t) {
    if (!m_pRGBA) return;
    // Each channel is blended separately from the colour read at start, so t = 1 gives exactly the
    // requested colour.
    m_pRGBA->setColor(ccc3(static_cast<GLubyte>(m_from.r + (m_to.r - m_from.r) * t),
                           static_cast<GLubyte>(m_from.g + (m_to.g - m_from.g) * t),
                           static_cast<GLubyte>(m_from.b + (m_to.b - m_from.b) * t)));
}

CCTintBy* CCTintBy::create(float duration, short dr, short dg, short db) {
    auto* a = new CCTintBy();
    a->initWithDuration(duration);
    // Signed amounts, so a channel can be lowered as well as raised.
    a->m_deltaR = dr;
    a->m_deltaG = dg;
    a->m_deltaB = db;
    return autoreleased(a);
}

void CCTintBy::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pRGBA = dynamic_cast<CCRGBAProtocol*>(target);
    if (!m_pRGBA) return;
    ccColor3B c = m_pRGBA->getColor();
    m_fromR = c.r;
    m_fromG = c.g;
    m_fromB = c.b;
}

void CCTintBy::update(float t) {
    if (!m_pRGBA) return;
    // There is no clamping, so start plus delta has to stay within 0..255 for each channel.
    m_pRGBA->setColor(ccc3(static_cast<GLubyte>(m_fromR + m_deltaR * t), static_cast<GLubyte>(m_fromG + m_deltaG * t),
                           static_cast<GLubyte>(m_fromB + m_deltaB * t)));
}

CCBlink* CCBlink::create(float duration, unsigned int times) {
    auto* a = new CCBlink();
    a->initWithDuration(duration);
    // At least one blink, because update() divides by the count.
    a->m_nTimes = times > 0 ? times : 1;
    return autoreleased(a);
}

void CCBlink::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // Kept for stop(), since the blinking overwrites the node's visibility.
    m_bOriginalState = target->isVisible();
}

void CCBlink::stop() {
    // Whatever phase the blink is in, the node gets back the visibility it had at start.
    if (m_pTarget) m_pTarget->setVisible(m_bOriginalState);
    CCActionInterval::stop();
}

void CCBlink::update(float t) {
    // Once the clock has run out the node is left alone, and stop() decides its final visibility.
    if (!m_pTarget || isDone()) return;
    float slice = 1.f / m_nTimes;
    // Position within the current blink, hidden for the first half and shown for the second: two
    // blinks give a slice of 0.5, so t = 0.6 leaves 0.1 and hides the node, while t = 0.8 leaves
    // 0.3 and shows it.
    float m = std::fmod(t, slice);
    m_pTarget->setVisible(m > slice / 2);
}

}  // namespace engine
