#pragma once
// Routes touch events. Targeted delegates first (ascending priority, newest first among equals),
// each touch at a time: a claimed touch's later phases go only to its claimers, and a claim by a
// swallowing delegate hides the touch from everyone after it. Standard delegates then get the
// remaining set, in the same order. Delegates added during a dispatch join after it; delegates
// removed during a dispatch are not called again. The dispatcher retains its delegates.
#include <vector>

#include "Engine/Base/CCObject.h"

namespace engine {

class CCEvent;
class CCSet;
class CCTouch;
class CCTouchDelegate;

enum { CCTOUCHBEGAN = 0, CCTOUCHMOVED, CCTOUCHENDED, CCTOUCHCANCELLED, ccTouchMax };

class CCTouchDispatcher : public CCObject {
public:
    CCTouchDispatcher() = default;
    ~CCTouchDispatcher() override;

    void addStandardDelegate(CCTouchDelegate* delegate, int priority);
    void addTargetedDelegate(CCTouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(CCTouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(int priority, CCTouchDelegate* delegate);
    bool isRegistered(CCTouchDelegate* delegate) const;
    int priorityOf(CCTouchDelegate* delegate) const;

    // Off while a transition runs: events are then dropped.
    bool isDispatchEvents() const { return m_bDispatchEvents; }
    void setDispatchEvents(bool dispatch) { m_bDispatchEvents = dispatch; }

    void touchesBegan(CCSet* touches, CCEvent* event);
    void touchesMoved(CCSet* touches, CCEvent* event);
    void touchesEnded(CCSet* touches, CCEvent* event);
    void touchesCancelled(CCSet* touches, CCEvent* event);
    void touches(CCSet* touches, CCEvent* event, unsigned int phase);

private:
    struct Handler {
        CCTouchDelegate* delegate;
        CCObject* object;  // the delegate's CCObject base (retained), may be null
        int priority;
        unsigned long serial;  // registration order
        bool targeted;
        bool swallows;
        bool removed = false;
        std::vector<CCTouch*> claimed;
    };
    void add(Handler* handler);
    void insertSorted(std::vector<Handler*>& list, Handler* handler);
    void destroy(Handler* handler);
    Handler* find(CCTouchDelegate* delegate) const;
    void applyPendingChanges();

    std::vector<Handler*> m_targeted;
    std::vector<Handler*> m_standard;
    std::vector<Handler*> m_pendingAdds;
    bool m_bDispatchEvents = true;
    int m_dispatchDepth = 0;
    bool m_bHasRemovals = false;
    unsigned long m_nextSerial = 0;
};

}  // namespace engine
