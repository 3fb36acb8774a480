/*
 * Keeps per-frame update entries and timed selectors per target and runs them once per tick. Each
 * kind of entry has an index map from target to entry, which is the truth about what is scheduled,
 * plus ordered lists that update() walks. Removal takes the entry out of the map at once but only
 * marks it in the list. Marked entries are deleted by purgeMarkedEntries(), which runs before and
 * after the walk and in the destructor. While m_bUpdating is set, removed timers, target releases
 * and new update entries are parked and dealt with at the end of the tick, so callbacks may
 * schedule and unschedule freely.
 */
#include "Engine/Scheduler/CCScheduler.h"

#include <algorithm>

namespace engine {

// --- CCTimer -------------------------------------------------------------------------------------

CCTimer::CCTimer(CCObject* target, SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay)
    : m_pTarget(target),
      m_pfnSelector(selector),
      m_fInterval(interval),
      m_fDelay(delay),
      m_uRepeat(repeat),
      m_bRunForever(repeat == kCCRepeatForever),
      m_bUseDelay(delay > 0.f) {}

// The counters are written before the callback runs in every branch, so a callback that comes back
// to the scheduler sees the timer in its new state. At most one call is made per visit, however
// large dt is.
bool CCTimer::update(float dt) {
    if (m_fElapsed == -1.f) {
        // The first visit only arms the timer.
        m_fElapsed = 0.f;
        // The dt of the arming visit is dropped: with interval 1, time starts to count from the
        // second visit.
        m_uTimesExecuted = 0;
        return true;
    }
    m_fElapsed += dt;
    // Plain endless timers take this short path, which leaves m_uTimesExecuted alone since no
    // limit applies to them.
    if (m_bRunForever && !m_bUseDelay) {
        if (m_fElapsed >= m_fInterval) {
            float elapsed = m_fElapsed;
            // The excess is dropped, not carried over: with interval 0.5 and an elapsed time of
            // 0.6, the callback gets 0.6 and the next wait starts from 0.
            m_fElapsed = 0.f;
            (m_pTarget->*m_pfnSelector)(elapsed);
        }
        return true;
    }
    if (m_bUseDelay) {
        if (m_fElapsed >= m_fDelay) {
            float elapsed = m_fElapsed;
            // After the delay the excess is kept and counts towards the first interval, while the
            // callback still receives the whole time waited.
            m_fElapsed -= m_fDelay;
            ++m_uTimesExecuted;
            m_bUseDelay = false;
            (m_pTarget->*m_pfnSelector)(elapsed);
        }
    } else if (m_fElapsed >= m_fInterval) {
        float elapsed = m_fElapsed;
        m_fElapsed = 0.f;
        ++m_uTimesExecuted;
        (m_pTarget->*m_pfnSelector)(elapsed);
    }
    // The first call is not counted as a repeat. With m_uRepeat 2 the result stays true after
    // calls 1 and 2 and turns false after call 3; with 0 it turns false after the first call.
    return m_bRunForever || m_uTimesExecuted <= m_uRepeat;
}

// --- CCScheduler ---------------------------------------------------------------------------------

CCScheduler::CCScheduler() {
    m_updates0.reserve(256);
}

CCScheduler::~CCScheduler() {
    // This marks the remaining entries and gives back the retains on their targets; the purge that
    // follows frees the entries themselves.
    unscheduleAllWithMinPriority(kCCPrioritySystem);
    purgeMarkedEntries();
    for (CCObject* o : m_deferredReleases) o->release();
}

std::vector<CCScheduler::UpdateEntry*>& CCScheduler::listFor(int priority) {
    if (priority < 0) return m_updatesNeg;
    if (priority == 0) return m_updates0;
    return m_updatesPos;
}

// During a tick the target may be the object whose method is running, and dropping the last
// reference would destroy it under its own call. Callers do this last, when they no longer need
// the target.
void CCScheduler::releaseLater(CCObject* target) {
    if (m_bUpdating)
        m_deferredReleases.push_back(target);
    else
        target->release();
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kCCRepeatForever, 0.f, paused);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat,
                                   float delay, bool paused) {
    CCAssert(selector && target, "scheduleSelector: null selector or target");
    if (!selector || !target) return;
    TimerTarget* element;
    auto it = m_timerIndex.find(target);
    if (it == m_timerIndex.end()) {
        element = new TimerTarget{target, {}, paused};
        // One retain covers all timers of the target; it is given back once, in
        // removeTimerTarget().
        target->retain();
        m_timerTargets.push_back(element);
        m_timerIndex.emplace(target, element);
    } else {
        element = it->second;
        for (auto& timer : element->timers) {
            if (timer && timer->getSelector() == selector) {
                // Elapsed time, delay and repeat count of the running timer carry on unchanged.
                timer->setInterval(interval);
                return;
            }
        }
    }
    element->timers.push_back(std::make_unique<CCTimer>(target, selector, interval, repeat, delay));
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused) {
    CCAssert(target, "scheduleUpdateForTarget: null target");
    // The index also holds entries that are still pending, so a second call within the same tick
    // is ignored too.
    if (!target || m_updateIndex.count(target)) return;
    auto* entry = new UpdateEntry{target, priority, paused};
    target->retain();
    m_updateIndex.emplace(target, entry);
    // Inserting now could shift or reallocate the list that update() is walking by index.
    if (m_bUpdating) {
        // First called in the next tick.
        m_pendingUpdates.push_back(entry);
        return;
    }
    auto& list = listFor(priority);
    if (priority == 0) {
        list.push_back(entry);
    } else {
        // upper_bound finds the place after all entries of equal priority, which keeps ties in
        // scheduling order: a new 2 in the list 1, 2, 2, 3 goes right before the 3.
        auto pos = std::upper_bound(list.begin(), list.end(), priority,
                                    [](int p, const UpdateEntry* e) { return p < e->priority; });
        list.insert(pos, entry);
    }
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target) {
    if (!selector || !target) return;
    auto it = m_timerIndex.find(target);
    if (it == m_timerIndex.end()) return;
    TimerTarget* element = it->second;
    bool any = false;
    for (auto& timer : element->timers) {
        if (timer && timer->getSelector() == selector) {
            // The timer may be the one running now: keep it alive until the tick ends.
            if (m_bUpdating) m_deadTimers.push_back(std::move(timer));
            // The slot stays as null instead of being erased, because update() may be walking this
            // vector by index.
            timer.reset();
        } else if (timer) {
            any = true;
        }
    }
    // A target without live timers gives up its entry, and with it the retain.
    if (!any) removeTimerTarget(element);
}

void CCScheduler::removeTimerTarget(TimerTarget* element) {
    // The index entry goes first, so scheduling the same target again builds a new TimerTarget
    // while the marked one waits for the purge.
    m_timerIndex.erase(element->target);
    element->markedForDeletion = true;
    m_bTimerTargetsDirty = true;
    if (m_bUpdating) {
        // One of these timers may be the one whose callback is running, so they are parked in
        // m_deadTimers until the walk is over.
        for (auto& timer : element->timers)
            if (timer) m_deadTimers.push_back(std::move(timer));
    }
    element->timers.clear();
    releaseLater(element->target);
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* target) {
    auto it = m_updateIndex.find(target);
    if (it == m_updateIndex.end()) return;
    UpdateEntry* entry = it->second;
    m_updateIndex.erase(it);
    removeUpdateEntry(entry);
}

// The caller has already erased the index entry. Only the mark is set here, because the entry may
// sit in a list being walked or in m_pendingUpdates.
void CCScheduler::removeUpdateEntry(UpdateEntry* entry) {
    entry->markedForDeletion = true;
    m_bUpdatesDirty = true;
    releaseLater(entry->target);
}

void CCScheduler::unscheduleAllForTarget(CCObject* target) {
    if (!target) return;
    auto it = m_timerIndex.find(target);
    if (it != m_timerIndex.end()) removeTimerTarget(it->second);
    unscheduleUpdateForTarget(target);
}

void CCScheduler::unscheduleAll() { unscheduleAllWithMinPriority(kCCPriorityNonSystemMin); }

// The priority filters update entries only; timers have none and are removed for every target.
void CCScheduler::unscheduleAllWithMinPriority(int minPriority) {
    std::vector<TimerTarget*> timers;
    // Removal erases from the index, which would invalidate the iterator of a loop over it, so the
    // entries are collected first.
    for (auto& kv : m_timerIndex) timers.push_back(kv.second);
    for (TimerTarget* t : timers) removeTimerTarget(t);
    std::vector<UpdateEntry*> updates;
    for (auto& kv : m_updateIndex)
        if (kv.second->priority >= minPriority) updates.push_back(kv.second);
    for (UpdateEntry* e : updates) {
        m_updateIndex.erase(e->target);
        removeUpdateEntry(e);
    }
}

void CCScheduler::pauseTarget(CCObject* target) {
    if (auto it = m_timerIndex.find(target); it != m_timerIndex.end()) it->second->paused = true;
    if (auto it = m_updateIndex.find(target); it != m_updateIndex.end()) it->second->paused = true;
}

void CCScheduler::resumeTarget(CCObject* target) {
    if (auto it = m_timerIndex.find(target); it != m_timerIndex.end()) it->second->paused = false;
    if (auto it = m_updateIndex.find(target); it != m_updateIndex.end()) it->second->paused = false;
}

bool CCScheduler::isTargetPaused(CCObject* target) {
    if (auto it = m_timerIndex.find(target); it != m_timerIndex.end()) return it->second->paused;
    if (auto it = m_updateIndex.find(target); it != m_updateIndex.end()) return it->second->paused;
    return false;
}

bool CCScheduler::isScheduled(SEL_SCHEDULE selector, CCObject* target) const {
    auto it = m_timerIndex.find(target);
    if (it == m_timerIndex.end()) return false;
    for (auto& timer : it->second->timers)
        if (timer && timer->getSelector() == selector) return true;
    return false;
}

bool CCScheduler::hasUpdate(const CCObject* target) const { return m_updateIndex.count(target) > 0; }

std::size_t CCScheduler::targetCount() const {
    std::size_t n = m_updateIndex.size();
    // Targets with both kinds of entry count once: 3 updates and 2 timer targets, one of them
    // shared, give 4.
    for (auto& kv : m_timerIndex)
        if (!m_updateIndex.count(kv.first)) ++n;
    return n;
}

// Must not run while update() walks the lists, since it deletes entries and moves the rest.
// remove_if keeps the survivors in order.
void CCScheduler::purgeMarkedEntries() {
    if (m_bUpdatesDirty) {
        for (auto* list : {&m_updatesNeg, &m_updates0, &m_updatesPos}) {
            auto end = std::remove_if(list->begin(), list->end(), [](UpdateEntry* e) {
                if (!e->markedForDeletion) return false;
                delete e;
                return true;
            });
            list->erase(end, list->end());
        }
        m_bUpdatesDirty = false;
    }
    if (!m_pendingUpdates.empty()) {
        std::vector<UpdateEntry*> pending;
        pending.swap(m_pendingUpdates);
        for (UpdateEntry* e : pending) {
            // An entry added and removed within one tick never reached a list, so it is deleted
            // here.
            if (e->markedForDeletion) {
                delete e;
                continue;
            }
            auto& list = listFor(e->priority);
            if (e->priority == 0) {
                list.push_back(e);
            } else {
                auto pos = std::upper_bound(list.begin(), list.end(), e->priority,
                                            [](int p, const UpdateEntry* x) { return p < x->priority; });
                list.insert(pos, e);
            }
        }
    }
    if (m_bTimerTargetsDirty) {
        auto end = std::remove_if(m_timerTargets.begin(), m_timerTargets.end(), [](TimerTarget* t) {
            if (!t->markedForDeletion) return false;
            delete t;
            return true;
        });
        m_timerTargets.erase(end, m_timerTargets.end());
        m_bTimerTargetsDirty = false;
    }
}

void CCScheduler::compactTimers(TimerTarget* element) {
    auto& timers = element->timers;
    timers.erase(std::remove(timers.begin(), timers.end(), nullptr), timers.end());
}

void CCScheduler::update(float dt) {
    purgeMarkedEntries();  // removals made between ticks
    m_bUpdating = true;
    if (m_fTimeScale != 1.f) dt *= m_fTimeScale;

    for (auto* list : {&m_updatesNeg, &m_updates0, &m_updatesPos}) {
        // Additions during the tick go to m_pendingUpdates, so these lists do not grow here.
        const std::size_t n = list->size();
        for (std::size_t i = 0; i < n; ++i) {
            UpdateEntry* e = (*list)[i];
            // The flags are read at the moment of the visit, so a pause or removal made by an
            // earlier callback already holds in this tick.
            if (!e->paused && !e->markedForDeletion) e->target->update(dt);
        }
    }

    // Timers: targets and timers added during this loop are visited when they lie ahead.
    for (std::size_t i = 0; i < m_timerTargets.size(); ++i) {
        TimerTarget* element = m_timerTargets[i];
        if (element->paused || element->markedForDeletion) continue;
        bool removedAny = false;
        // The size is read again on each pass because a callback may add timers. The raw pointer
        // below stays valid if the vector reallocates, as only the unique_ptr moves.
        for (std::size_t j = 0; j < element->timers.size(); ++j) {
            CCTimer* timer = element->timers[j].get();
            if (!timer) {
                removedAny = true;
                continue;
            }
            if (!timer->update(dt)) {
                // Finished its repeats (unless the callback already removed it).
                if (!element->markedForDeletion && j < element->timers.size() && element->timers[j].get() == timer)
                    unscheduleSelector(timer->getSelector(), element->target);
            }
            // The element itself is still allocated here even when marked, because deletion waits
            // for the purge.
            if (element->markedForDeletion || element->paused) break;
        }
        if (removedAny && !element->markedForDeletion) compactTimers(element);
    }

    // Cleared before the releases below, so that anything a target's destructor unschedules is
    // released directly and not queued again.
    m_bUpdating = false;
    m_deadTimers.clear();
    purgeMarkedEntries();
    std::vector<CCObject*> releases;
    // Swapped into a local list so that the loop does not run over a member that the released
    // objects could reach through the scheduler.
    releases.swap(m_deferredReleases);
    for (CCObject* o : releases) o->release();
}

}  // namespace engine
