#pragma once
// Loading spread over frames: one piece a frame, after the level's own updates, so that it stays
// out of the level's step. The figure and sound preloaders are its two kinds.

#include <cstddef>

#include "Engine/engine.h"

namespace game {

class OneAFrameLoader : public engine::CCObject {
public:
    // Runs after the level's own updates in each frame.
    static constexpr int kUpdatePriority = 10;

    // Stops before the remaining pieces (the level is left); unscheduled.
    void Stop();
    void update(float dt) override;
    bool IsDone() const { return m_next >= m_count; }
    // Pieces gone through: loaded here, or found loaded.
    size_t GetDoneCount() const { return m_next; }

protected:
    explicit OneAFrameLoader(size_t count) : m_count(count) {}
    // Scheduled from the next frame on, unless there is nothing to load.
    void ScheduleIfPending();
    // A piece found loaded already costs no frame.
    virtual bool IsLoaded(size_t) const { return false; }
    virtual void Load(size_t index) = 0;

private:
    size_t m_count;
    size_t m_next = 0;
    bool m_scheduled = false;
};

}  // namespace game
