#pragma once
// Drives per-frame updates and timed selectors. One tick, in order: dt is scaled; update entries
// with priority < 0 (the action manager first, at kCCPrioritySystem), = 0 (in scheduling order),
// > 0 (ascending, ties in scheduling order); then the timers, target by target in order of first
// registration. Both kinds of entry retain their target.
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Base/CCObject.h"
#include "Engine/Geometry/ccTypes.h"

namespace engine {

// One scheduled selector of one target (seconds of scaled time).
class CCTimer {
public:
    CCTimer(CCObject* target, SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);

    float getInterval() const { return m_fInterval; }
    void setInterval(float interval) { m_fInterval = interval; }
    SEL_SCHEDULE getSelector() const { return m_pfnSelector; }
    // Advances by dt; returns false once the timer has run its repeats and must be removed.
    bool update(float dt);

private:
    CCObject* m_pTarget;
    SEL_SCHEDULE m_pfnSelector;
    float m_fElapsed = -1.f;  // -1: not armed yet
    float m_fInterval;
    float m_fDelay;
    unsigned int m_uRepeat;
    unsigned int m_uTimesExecuted = 0;
    bool m_bRunForever;
    bool m_bUseDelay;
};

class CCScheduler : public CCObject {
public:
    CCScheduler();
    ~CCScheduler() override;

    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float scale) { m_fTimeScale = scale; }

    // One tick with the unscaled frame time.
    void update(float dt) override;

    // Interval 0 calls every tick; repeat kCCRepeatForever never ends, otherwise repeat+1 calls.
    // Scheduling a selector again only changes its interval.
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat, float delay,
                          bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused);
    // target->update(dt) each tick. A target that already has an update keeps it (and its priority).
    void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);
    void unscheduleSelector(SEL_SCHEDULE selector, CCObject* target);
    void unscheduleUpdateForTarget(const CCObject* target);
    // Timers and the update.
    void unscheduleAllForTarget(CCObject* target);
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int minPriority);

    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);
    bool isTargetPaused(CCObject* target);

    bool isScheduled(SEL_SCHEDULE selector, CCObject* target) const;
    bool hasUpdate(const CCObject* target) const;
    // Number of targets with an update entry or timers (for tests).
    std::size_t targetCount() const;

private:
    struct UpdateEntry {
        CCObject* target;
        int priority;
        bool paused;
        bool markedForDeletion = false;
    };
    struct TimerTarget {
        CCObject* target;
        std::vector<std::unique_ptr<CCTimer>> timers;  // null where a timer was removed
        bool paused;
        bool markedForDeletion = false;
    };

    std::vector<UpdateEntry*>& listFor(int priority);
    void removeUpdateEntry(UpdateEntry* entry);
    void purgeMarkedEntries();
    void compactTimers(TimerTarget* element);
    void removeTimerTarget(TimerTarget* element);
    void releaseLater(CCObject* target);

    float m_fTimeScale = 1.f;
    bool m_bUpdating = false;

    std::vector<UpdateEntry*> m_updatesNeg;
    std::vector<UpdateEntry*> m_updates0;
    std::vector<UpdateEntry*> m_updatesPos;
    std::vector<UpdateEntry*> m_pendingUpdates;  // added during a tick; join after it
    std::unordered_map<const CCObject*, UpdateEntry*> m_updateIndex;

    std::vector<TimerTarget*> m_timerTargets;  // order of first registration
    std::unordered_map<const CCObject*, TimerTarget*> m_timerIndex;
    bool m_bTimerTargetsDirty = false;
    bool m_bUpdatesDirty = false;
    std::vector<std::unique_ptr<CCTimer>> m_deadTimers;  // removed during a tick

    std::vector<CCObject*> m_deferredReleases;  // targets to release when the tick ends
};

}  // namespace engine
