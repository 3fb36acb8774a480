/*
 * Delivers each set of touches to the registered delegates while letting those delegates add,
 * remove or reprioritise one another in mid-call. The four phase entry points funnel into
 * touches(), which walks copies of the handler lists and counts its nesting in m_dispatchDepth.
 * While that count is above zero, additions wait in m_pendingAdds, removals only set a flag, and
 * priority changes only store the number. applyPendingChanges() settles all three when the
 * outermost dispatch returns, or at once for a removal made outside a dispatch. Handlers are freed
 * only there, so pointers in the copied lists stay valid.
 */
#include "Engine/Input/CCTouchDispatcher.h"

#include <algorithm>

#include "Engine/Base/CCSet.h"
#include "Engine/Input/CCTouch.h"
#include "Engine/Input/CCTouchDelegate.h"

namespace engine {

CCTouchDispatcher::~CCTouchDispatcher() {
    removeAllDelegates();
    // removeAllDelegates() flushes only at depth zero; this call frees the flagged handlers
    // whatever the depth.
    applyPendingChanges();
}

// Also looks in the pending list, so a delegate added in the middle of a dispatch already counts
// as registered. Flagged handlers are passed over, so a delegate removed and added again within
// one dispatch gets a fresh handler while the old one waits to be freed.
CCTouchDispatcher::Handler* CCTouchDispatcher::find(CCTouchDelegate* delegate) const {
    for (auto* list : {&m_targeted, &m_standard, &m_pendingAdds})
        for (Handler* h : *list)
            if (h->delegate == delegate && !h->removed) return h;
    return nullptr;
}

bool CCTouchDispatcher::isRegistered(CCTouchDelegate* delegate) const { return find(delegate) != nullptr; }

// Gives 0 for an unregistered delegate, which looks the same as a real priority of 0;
// isRegistered() tells them apart.
int CCTouchDispatcher::priorityOf(CCTouchDelegate* delegate) const {
    Handler* h = find(delegate);
    return h ? h->priority : 0;
}

// A delegate has at most one live handler across both kinds, so a second registration is ignored
// even if it asks for another priority or the other kind.
void CCTouchDispatcher::addStandardDelegate(CCTouchDelegate* delegate, int priority) {
    if (!delegate || find(delegate)) return;
    // The cast yields null for a delegate that is not a CCObject. Nothing is retained then, so its
    // owner must keep it alive for as long as it is registered.
    add(new Handler{delegate, dynamic_cast<CCObject*>(delegate), priority, 0, false, false, false, {}});
}

void CCTouchDispatcher::addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate || find(delegate)) return;
    add(new Handler{delegate, dynamic_cast<CCObject*>(delegate), priority, 0, true, swallowsTouches, false, {}});
}

void CCTouchDispatcher::add(Handler* handler) {
    handler->serial = ++m_nextSerial;
    // Retained before the depth check, so a delegate still waiting in m_pendingAdds cannot die
    // before it joins a list.
    if (handler->object) handler->object->retain();
    if (m_dispatchDepth > 0) {
        m_pendingAdds.push_back(handler);
        return;
    }
    insertSorted(handler->targeted ? m_targeted : m_standard, handler);
}

// With priorities -1, 0, 0, 5 in the list, a new 0 stops at the first 0 and goes in at index 1.
void CCTouchDispatcher::insertSorted(std::vector<Handler*>& list, Handler* handler) {
    // Ascending priority; the newest first among equal priorities.
    auto pos = std::find_if(list.begin(), list.end(),
                            [&](const Handler* h) { return h->priority >= handler->priority; });
    list.insert(pos, handler);
}

// Gives back the touches whose end never reached this handler, then the delegate. The handler must
// already be out of every list, because releasing the delegate can run code that calls back into
// the dispatcher.
void CCTouchDispatcher::destroy(Handler* handler) {
    for (CCTouch* t : handler->claimed) t->release();
    if (handler->object) handler->object->release();
    delete handler;
}

void CCTouchDispatcher::removeDelegate(CCTouchDelegate* delegate) {
    if (!delegate) return;
    for (auto* list : {&m_targeted, &m_standard, &m_pendingAdds}) {
        for (Handler* h : *list) {
            if (h->delegate != delegate || h->removed) continue;
            // Only flagged here: a running dispatch may hold this handler in its copied list and
            // checks the flag before each call.
            h->removed = true;
            m_bHasRemovals = true;
        }
    }
    if (m_dispatchDepth == 0) applyPendingChanges();
}

void CCTouchDispatcher::removeAllDelegates() {
    for (auto* list : {&m_targeted, &m_standard, &m_pendingAdds})
        for (Handler* h : *list) h->removed = true;
    m_bHasRemovals = true;
    if (m_dispatchDepth == 0) applyPendingChanges();
}

void CCTouchDispatcher::setPriority(int priority, CCTouchDelegate* delegate) {
    Handler* h = find(delegate);
    if (!h || h->priority == priority) return;
    if (m_dispatchDepth > 0) {
        // Enough for a pending handler too, since it is inserted by this number when it joins its
        // list.
        h->priority = priority;  // re-sorted after the dispatch
        return;
    }
    auto& list = h->targeted ? m_targeted : m_standard;
    list.erase(std::find(list.begin(), list.end(), h));
    h->priority = priority;
    insertSorted(list, h);
}

// Removals go first, so a handler both added and removed during one dispatch is freed without ever
// entering a live list.
void CCTouchDispatcher::applyPendingChanges() {
    if (m_bHasRemovals) {
        std::vector<Handler*> dead;
        for (auto* list : {&m_targeted, &m_standard, &m_pendingAdds}) {
            // A partition keeps the dead pointers intact at the tail, where std::remove_if would
            // leave unspecified values and the handlers could not be freed.
            auto end = std::stable_partition(list->begin(), list->end(), [](Handler* h) { return !h->removed; });
            dead.insert(dead.end(), end, list->end());
            list->erase(end, list->end());
        }
        // Cleared before the handlers are destroyed: a destructor that removes another delegate
        // sets it again and runs its own flush, while this loop goes on over its local list.
        m_bHasRemovals = false;
        for (Handler* h : dead) destroy(h);  // may run destructors that touch the dispatcher
    }
    // Priorities changed during the dispatch.
    for (auto* list : {&m_targeted, &m_standard})
        std::stable_sort(list->begin(), list->end(), [](const Handler* a, const Handler* b) {
            if (a->priority != b->priority) return a->priority < b->priority;
            // The larger serial is the later registration, so serials 7 and 4 at equal priority
            // are ordered 7, 4, matching insertSorted().
            return a->serial > b->serial;
        });
    std::vector<Handler*> adds;
    // Swapped into a local so the member is already empty while the handlers are inserted. They go
    // in by registration order, which leaves the newest in front among equals.
    adds.swap(m_pendingAdds);
    for (Handler* h : adds) insertSorted(h->targeted ? m_targeted : m_standard, h);
}

void CCTouchDispatcher::touchesBegan(CCSet* t, CCEvent* e) { touches(t, e, CCTOUCHBEGAN); }
void CCTouchDispatcher::touchesMoved(CCSet* t, CCEvent* e) { touches(t, e, CCTOUCHMOVED); }
void CCTouchDispatcher::touchesEnded(CCSet* t, CCEvent* e) { touches(t, e, CCTOUCHENDED); }
void CCTouchDispatcher::touchesCancelled(CCSet* t, CCEvent* e) { touches(t, e, CCTOUCHCANCELLED); }

void CCTouchDispatcher::touches(CCSet* touchSet, CCEvent* event, unsigned int phase) {
    if (!m_bDispatchEvents || !touchSet || touchSet->count() == 0) return;
    ++m_dispatchDepth;
    // Swallowed touches are taken out of this copy, so the caller's set, which the loop below
    // iterates, is never changed.
    CCSet* remaining = touchSet->copy();

    // Snapshots: lists only change after the dispatch, but a nested dispatch could apply changes.
    std::vector<Handler*> targeted = m_targeted;
    std::vector<Handler*> standard = m_standard;

    for (CCObject* o : *touchSet) {
        auto* touch = static_cast<CCTouch*>(o);
        for (Handler* h : targeted) {
            if (h->removed) continue;
            bool claimed = false;
            if (phase == CCTOUCHBEGAN) {
                claimed = h->delegate->ccTouchBegan(touch, event);
                // A delegate that was removed during its own call gets no claim recorded, yet its
                // answer still counts for swallowing below.
                if (claimed && !h->removed) {
                    touch->retain();
                    h->claimed.push_back(touch);
                }
            } else {
                // Claims are matched by pointer, so a touch must be the same object from its began
                // phase to its end.
                auto it = std::find(h->claimed.begin(), h->claimed.end(), touch);
                if (it != h->claimed.end()) {
                    claimed = true;
                    if (phase == CCTOUCHMOVED) {
                        h->delegate->ccTouchMoved(touch, event);
                    } else {
                        // Forget the claim before the call, so re-entrant removal stays consistent.
                        h->claimed.erase(it);
                        if (phase == CCTOUCHENDED)
                            h->delegate->ccTouchEnded(touch, event);
                        else
                            h->delegate->ccTouchCancelled(touch, event);
                        // Balances the retain made when the touch was claimed; done after the
                        // callback so the touch outlives the call.
                        touch->release();
                    }
                }
            }
            // Applies in every phase, not just the first. If a swallowing delegate at priority 0
            // holds the touch, a targeted one at priority 5 sees none of its moves, and neither do
            // the standard delegates.
            if (claimed && h->swallows) {
                remaining->removeObject(touch);
                break;
            }
        }
    }

    if (remaining->count() > 0) {
        for (Handler* h : standard) {
            if (h->removed) continue;
            switch (phase) {
                case CCTOUCHBEGAN: h->delegate->ccTouchesBegan(remaining, event); break;
                case CCTOUCHMOVED: h->delegate->ccTouchesMoved(remaining, event); break;
                case CCTOUCHENDED: h->delegate->ccTouchesEnded(remaining, event); break;
                default: h->delegate->ccTouchesCancelled(remaining, event); break;
            }
        }
    }
    remaining->release();
    // A nested dispatch leaves the depth above zero here, so the outer loops never have handlers
    // freed beneath them.
    if (--m_dispatchDepth == 0) applyPendingChanges();
}

}  // namespace engine
