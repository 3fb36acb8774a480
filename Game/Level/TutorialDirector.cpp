/*
 * Steps through a list of lessons with one index, m_step, and passes that index to the current
 * level's HUD. Build fills the list and starts the run; OnFinish moves the index on until it
 * passes the end, which clears m_running and sets m_done. Update waits for m_done before it asks
 * the level for the popup.
 */
#include "Game/Level/TutorialDirector.h"

#include "Game/Level/LevelBase.h"
#include "Game/Level/LevelSession.h"

namespace game {
namespace {
LevelBase* CurrentLevel() { return LevelSession::Instance().GetCurrentLevel(); }
}  // namespace

void TutorialDirector::Reset() {
    m_running = false;
    m_done = false;
    m_endShown = false;
    m_steps.clear();
    m_step = 0;
    // GetSegment prefers this string to the lesson list and Build does not touch it, so it has to
    // be emptied here.
    m_segment.clear();
}

void TutorialDirector::Build() {
    static const char* const kSegments[] = {"release/T001", "release/T002", "release/T003",
                                            "release/T004", "release/T005", "release/T006"};
    m_steps.clear();
    for (int i = 0; i < 6; ++i) m_steps.push_back({i, kSegments[i]});
    m_step = 0;
    m_running = true;
    m_done = false;
}

const std::string& TutorialDirector::GetSegment() const {
    // The caller gets a reference, so the empty fallback must outlive the call.
    static const std::string none;
    if (!m_segment.empty()) return m_segment;
    if (m_step >= 0 && m_step < static_cast<int>(m_steps.size())) return m_steps[static_cast<size_t>(m_step)].segment;
    return none;
}

void TutorialDirector::SetStep(bool running, const std::string& segmentPath) {
    m_running = running;
    m_segment = segmentPath;
}

void TutorialDirector::OnStart() {
    if (!m_running) return;
    if (LevelBase* level = CurrentLevel()) level->SetHudTutorialStep(m_step);
}

void TutorialDirector::OnFinish() {
    if (!m_running) return;
    // The hint is asked for before the index moves, so it belongs to the lesson just finished.
    // After the sixth lesson the index goes from 5 to 6, the list's size, and the run ends.
    if (LevelBase* level = CurrentLevel()) level->ShowHudTutorialHint(m_step);
    ++m_step;
    if (m_step >= static_cast<int>(m_steps.size())) {
        m_running = false;
        m_done = true;
    }
}

void TutorialDirector::OnCheckpoint(int kind) {
    if (!m_running) return;
    if (LevelBase* level = CurrentLevel()) level->ShowHudTutorialArrow(m_step, kind);
}

void TutorialDirector::Update(float) {
    if (!m_done || m_endShown) return;
    m_endShown = true;
    if (LevelBase* level = CurrentLevel()) level->ShowEndTutorialPopup();
}

}  // namespace game
