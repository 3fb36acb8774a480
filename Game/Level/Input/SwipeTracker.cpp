/*
 * Turns raw touches into swipes, taps and holds for the hero's input. Each finger has a record of
 * where it began and where it is now, and the number of records drives the state: one finger may
 * swipe or tap, two or more are a hold. Update has to run between touch events, because a tap is
 * told from a longer press by the time it adds up.
 */
#include "Game/Level/Input/SwipeTracker.h"

#include <algorithm>
#include <cmath>

#include "Engine/Base/ProgramState.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {
// A swipe whose finger never came up.
const bool kResetRegistered =
    engine::ProgramState::AddReset("level: swipe", engine::StateScope::kProcess, [] { SwipeTracker::Instance().Reset(); });
}  // namespace

SwipeTracker& SwipeTracker::Instance() {
    static SwipeTracker tracker;
    return tracker;
}

void SwipeTracker::TouchesBegan(engine::CCSet* touches) {
    if (!m_enabled || touches == nullptr) return;
    // Counted apart from the records, so that TouchesEnded can notice ends whose beginnings were
    // not seen.
    m_touchCount += touches->count();
    for (engine::CCObject* object : *touches) {
        auto* touch = static_cast<engine::CCTouch*>(object);
        const engine::CCPoint at = touch->getLocation();
        m_records.push_back({touch->getID(), at, at});
    }
    if (m_records.size() == 1) {
        m_state = kOneFinger;
        m_heldTime = 0.f;
    } else if (m_records.size() >= 2) {
        m_state = kSeveralFingers;
        // Sent again for each further finger, so the receiver may get several begins for one hold.
        if (m_heroInput != nullptr) m_heroInput->OnHoldBegan();
    }
}

void SwipeTracker::TouchesMoved(engine::CCSet* touches) {
    if (!m_enabled || touches == nullptr) return;
    for (engine::CCObject* object : *touches) {
        auto* touch = static_cast<engine::CCTouch*>(object);
        for (TouchRecord& record : m_records)
            if (record.id == touch->getID()) record.current = touch->getLocation();
    }
    // With several fingers down, positions are still recorded but neither swipes nor moves are
    // reported.
    if (m_records.size() != 1) return;
    const TouchRecord& record = m_records.front();
    if (m_state == kOneFinger) {
        m_swipeDirection = DetectSwipe(record);
        if (m_swipeDirection != SwipeDirection::None) {
            m_state = kSwipeDone;  // one swipe per touch
            if (m_heroInput != nullptr) m_heroInput->OnSwipe(m_swipeDirection);
        }
    }
    // Sent for a single finger on each move, also after its swipe has been reported.
    if (m_heroInput != nullptr) m_heroInput->OnTouchMoved(record.current);
}

// Only vertical travel counts, measured from the start of the touch and compared with a distance
// scaled to the screen. Exactly that distance is not yet a swipe.
SwipeDirection SwipeTracker::DetectSwipe(const TouchRecord& record) const {
    const float dy = record.current.y - record.start.y;
    if (std::fabs(dy) > kSwipeDistance * ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode))
        return dy > 0.f ? SwipeDirection::Up : SwipeDirection::Down;
    return SwipeDirection::None;
}

void SwipeTracker::TouchesEnded(engine::CCSet* touches) {
    if (!m_enabled || touches == nullptr) return;
    // One finger counted and two ended gives -1, which leads to the full reset below.
    m_touchCount -= touches->count();
    if (m_touchCount < 0) {
        // Touches that began while the tracker was off or before a reset.
        m_touchCount = 0;
        Reset();
        return;
    }
    for (engine::CCObject* object : *touches) {
        const int id = static_cast<engine::CCTouch*>(object)->getID();
        m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                       [id](const TouchRecord& r) { return r.id == id; }),
                        m_records.end());
    }
    // A finger that has swiped is in kSwipeDone and so cannot also tap. The tap is reported at (0,
    // 0), not at the place touched.
    if (m_records.empty() && m_state == kOneFinger && m_heldTime < kTapTime) {
        if (m_heroInput != nullptr) m_heroInput->OnTap(engine::CCPoint(0, 0));
    } else if (m_records.size() <= 1 && m_state == kSeveralFingers) {
        if (m_heroInput != nullptr) m_heroInput->OnHoldEnded();  // the hold ends
        // The finger left over starts afresh from here; otherwise its travel during the hold could
        // count as a swipe at its next move.
        for (TouchRecord& record : m_records) record.start = record.current;
    }
    if (m_records.size() == 1) {
        m_state = kOneFinger;
        // The tap test asks for less than kTapTime, so this value already fails it.
        m_heldTime = kTapTime;  // may still swipe, can no longer tap
    }
    m_swipeDirection = SwipeDirection::None;
}

void SwipeTracker::TouchesCancelled(engine::CCSet* touches) {
    if (m_enabled) TouchesEnded(touches);
}

void SwipeTracker::Update(float dt) {
    // Time counts only while a lone finger has not swiped yet.
    if (m_state == kOneFinger) m_heldTime += dt;
}

void SwipeTracker::Reset() {
    m_state = kIdle;
    m_swipeDirection = SwipeDirection::None;
    m_touchCount = 0;
    m_records.clear();
    m_heldTime = 0.f;
    // Sent even when no hold was on, so the receiver must accept an end without a begin. The
    // enabled flag and the receiver itself survive a reset.
    if (m_heroInput != nullptr) m_heroInput->OnHoldEnded();
}

}  // namespace game
