/*
 * Steps one index through a count of pieces, leaving to the subclass what a piece is.
 */
#include "Game/Level/Preload/OneAFrameLoader.h"

namespace game {

void OneAFrameLoader::ScheduleIfPending() {
    if (IsDone()) return;
    engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(this, kUpdatePriority, false);
    m_scheduled = true;
}

void OneAFrameLoader::Stop() {
    // With 2 of 5 pieces done the count becomes 2, and IsDone holds.
    m_count = m_next;  // the pieces not loaded yet are forgotten
    if (!m_scheduled) return;
    m_scheduled = false;
    engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
}

void OneAFrameLoader::update(float) {
    while (!IsDone() && IsLoaded(m_next)) ++m_next;
    // The index moves on before Load's body runs.
    if (!IsDone()) Load(m_next++);
    if (IsDone()) Stop();
}

}  // namespace game
