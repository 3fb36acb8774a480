/*
 * Turns finger movement into a velocity and lets update apply it, so the touch handlers never set
 * the position themselves. ccTouchesMoved stores one finger step, which update adds once and
 * clears; ccTouchesEnded may store a flick velocity instead, which update keeps adding while
 * damping it. Within a frame the glide runs first, then the velocity, then the spring, which pulls
 * the layer back inside its bounds when neither a drag nor inertia is active. One finger is
 * tracked by its id from its touch down to its lift.
 */
#include "Game/UI/TouchMoveNode.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr float kFlickWindow = 0.3f;     // seconds since the last slow moment
constexpr float kFlickFactor = 0.1f;     // of the distance since then, per 1/60 s
constexpr float kDamping = 0.93f;        // per frame
constexpr float kOutsideDamping = 0.55f; // per frame, beyond a limit and moving out
constexpr float kResistance = 0.05f;     // share of the finger followed beyond a limit
constexpr float kSpring = 5.f;           // per second

engine::CCTouch* FirstTouch(engine::CCSet* touches) {
    if (touches == nullptr || touches->count() == 0) return nullptr;
    return static_cast<engine::CCTouch*>(*touches->begin());
}
}  // namespace

TouchMoveNode* TouchMoveNode::create() {
    auto* node = new TouchMoveNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    // The node leaves here without an owner: the caller has to add it to a parent or retain it, or
    // the autorelease pool frees it.
    node->autorelease();
    return node;
}

bool TouchMoveNode::init() {
    if (!engine::CCLayer::init()) return false;
    setTouchEnabled(true);
    return true;
}

void TouchMoveNode::onEnter() {
    engine::CCLayer::onEnter();
    scheduleUpdate();
}

void TouchMoveNode::onExit() {
    engine::CCLayer::onExit();
    unscheduleUpdate();
}

void TouchMoveNode::MoveTo(const engine::CCPoint& target, float duration) {
    if (m_gliding) return;
    m_gliding = true;
    // update divides by this duration, so zero or less is replaced by a small positive value.
    m_glideDuration = duration > 0.f ? duration : 1e-3f;
    m_glideTarget = target;
    m_glideTime = 0.f;
    m_glideOrigin = getPosition();
}

// Clearing the drag flag also lets the spring act on the next update if the layer is out of
// bounds.
void TouchMoveNode::Stop() {
    m_velocity = engine::CCPoint(0, 0);
    m_dragging = false;
    m_inertia = false;
    m_trackedId = 0;
}

void TouchMoveNode::update(float dt) {
    engine::CCLayer::update(dt);
    if (m_gliding) {
        // The time is advanced after it is used, so the first frame of a glide still shows the
        // origin.
        const float t = m_glideTime / m_glideDuration;
        const float k = std::sin(t * static_cast<float>(M_PI) / 2.f);
        setPosition(m_glideOrigin + (m_glideTarget - m_glideOrigin) * k);
        m_glideTime += dt;
        if (t >= 0.99f) m_gliding = false;
    }
    if (m_velocity.x != 0.f || m_velocity.y != 0.f) {
        // Velocity is per 1/60 s: 6 points at a dt of 1/30 moves the layer 12 points.
        engine::CCPoint p = getPosition() + m_velocity * (dt * 60.f);
        setPosition(p);
        if (m_inertia) {
            const bool outward = (p.y < 0 && m_velocity.y < 0) || (p.y > bounds.height && m_velocity.y > 0) ||
                                 (p.x < 0 && m_velocity.x < 0) || (p.x > bounds.width && m_velocity.x > 0);
            m_velocity = m_velocity * (outward ? kOutsideDamping : kDamping);
            if (std::fabs(m_velocity.y) < 0.1f) m_velocity = engine::CCPoint(0, 0);
        } else {
            m_velocity = engine::CCPoint(0, 0);  // a drag step: each move event applies once
        }
    } else {
        // Inertia ends one update after the velocity reached zero, and the spring below can start
        // in that same update.
        m_inertia = false;
    }
    if (!m_dragging && !m_inertia) {
        // Closes part of the distance to the violated limit: at -100 with dt 1/60 it moves 5/60 of
        // 100, to about -91.7. The min and max stop a dt above 0.2 s from carrying it past the
        // limit.
        auto spring = [&](float p, float bound) {
            if (p < 0) return std::min(0.f, p + kSpring * dt * (0 - p));
            if (p > bound) return std::max(bound, p + kSpring * dt * (bound - p));
            return p;
        };
        const engine::CCPoint p = getPosition();
        setPosition(engine::CCPoint(spring(p.x, bounds.width), spring(p.y, bounds.height)));
    }
    m_touchTime += dt;
}

// Must run after the velocity is set and before update uses it. Beyond a limit an outward step of
// 20 points becomes 1; inward steps keep their full size.
void TouchMoveNode::ApplyResistance() {
    const engine::CCPoint p = getPosition();
    if ((p.y <= 0 && m_velocity.y < 0) || (p.y > bounds.height && m_velocity.y > 0)) m_velocity.y *= kResistance;
    if ((p.x <= 0 && m_velocity.x < 0) || (p.x > bounds.width && m_velocity.x > 0)) m_velocity.x *= kResistance;
}

void TouchMoveNode::ccTouchesBegan(engine::CCSet* touches, engine::CCEvent*) {
    engine::CCTouch* touch = enabled ? FirstTouch(touches) : nullptr;
    if (touch == nullptr) return;
    if (m_trackedId == 0) {
        m_touchStart = m_lastTouch = touch->getLocation();
        m_touchTime = 0.f;
        m_dragging = true;
        m_trackedId = touch->getID();
    }
    m_gliding = false;  // a touch stops a glide where it is
}

void TouchMoveNode::ccTouchesMoved(engine::CCSet* touches, engine::CCEvent*) {
    engine::CCTouch* touch = enabled ? FirstTouch(touches) : nullptr;
    if (touch == nullptr || touch->getID() != m_trackedId) return;
    const engine::CCPoint p = touch->getLocation();
    m_velocity = p - m_lastTouch;
    m_lastTouch = p;
    // A nearly still moment vertically restarts the flick measurement, so a long slow drag that
    // ends in a quick swipe counts the swipe alone.
    if (std::fabs(m_velocity.y) < 1.f) {
        m_touchStart = p;
        m_touchTime = 0.f;
    }
    ApplyResistance();
}

void TouchMoveNode::ccTouchesEnded(engine::CCSet* touches, engine::CCEvent*) {
    engine::CCTouch* touch = enabled ? FirstTouch(touches) : nullptr;
    if (touch == nullptr || touch->getID() != m_trackedId) return;
    m_dragging = false;
    m_inertia = false;
    if (m_touchTime < kFlickWindow) {
        m_inertia = true;
        // A lift 60 points from the start, within the window, gives 6 points per 1/60 s, then 5.58
        // after one damped frame.
        m_velocity = (touch->getLocation() - m_touchStart) * kFlickFactor;
        ApplyResistance();
    }
    m_trackedId = 0;
}

}  // namespace game
