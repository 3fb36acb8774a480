#pragma once
// The tutorial of a running level: its six lessons, which one runs, and what the tutorial triggers
// show on the HUD; at the end the level shows its end-of-tutorial popup once.
#include <string>
#include <vector>

namespace game {

// One lesson of the tutorial: its kind and the segment that teaches it.
struct TutorialStep {
    int type = 0;
    std::string segment;  // "release/T001" ...
};

class TutorialDirector {
public:
    // No tutorial runs and no lesson is set (every level load).
    void Reset();
    // The six lessons, "release/T001" to "release/T006"; the tutorial runs.
    void Build();
    bool IsRunning() const { return m_running; }
    bool IsDone() const { return m_done; }
    const std::vector<TutorialStep>& GetSteps() const { return m_steps; }
    int GetStepIndex() const { return m_step; }
    // The current lesson's segment, as the segment streamer asks for it.
    const std::string& GetSegment() const;
    // Runs the tutorial on one lesson's segment (tests of the streamer).
    void SetStep(bool running, const std::string& segmentPath);

    // The tutorial triggers (from inside the physics step); nothing when no tutorial runs.
    void OnStart();
    void OnFinish();
    void OnFailed() {}
    void OnCheckpoint(int kind);
    // Once the last lesson is done: the level's end-of-tutorial popup, once.
    void Update(float dt);

private:
    std::vector<TutorialStep> m_steps;
    int m_step = 0;
    bool m_running = false;
    bool m_done = false;
    bool m_endShown = false;
    std::string m_segment;  // a single lesson set from outside
};

}  // namespace game
