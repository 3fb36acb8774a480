#pragma once
// The tutorial of a running level: its six lessons, one per segment, and the script over them. The
// tutorial triggers the hero touches show a lesson, complete it or fail it and show its hints; a
// blow the hero takes fails the lesson too (and gives his health back, so the tutorial cannot kill
// him). Lesson by lesson the script switches the hero controller's input on and off, and in the
// last one it has the segment's orc attack the hero so that he learns to block, then to strike.
// Once the last lesson is done the "Tutorial" setting is cleared and the level shows its
// end-of-tutorial popup a little more than half a second later.
#include <string>
#include <vector>

namespace game {

class Character;
class Enemy;

// One lesson of the tutorial: its kind and the segment that teaches it.
struct TutorialStep {
    int type = 0;
    std::string segment;  // "release/T001" ...
};

class TutorialDirector {
public:
    static constexpr int kStrikeLesson = 4;  // taps strike the segment's orc down
    static constexpr int kFightLesson = 5;   // the orc fights back: block, then strike
    static constexpr float kEndDelay = 0.5f;           // seconds from the last lesson to the popup
    static constexpr float kFirstAttackDelay = 3.5f;   // seconds the fight lesson's orc waits
    static constexpr float kBlockHoldSeconds = 1.f;    // the hero blocks this long before the second prompt
    static constexpr float kAttackInterval = 3.f;      // the orc attacks again while the hero keeps blocking

    // No tutorial runs and no lesson is set (every level load).
    void Reset();
    // The six lessons, "release/T001" to "release/T006"; the tutorial runs and no quest progresses.
    void Build();
    bool IsRunning() const { return m_running; }
    bool IsDone() const { return m_done; }
    const std::vector<TutorialStep>& GetSteps() const { return m_steps; }
    int GetStepIndex() const { return m_step; }
    // The type of the running lesson, -1 when none runs.
    int GetStepType() const;
    bool IsStepFailed() const { return m_stepFailed; }
    bool IsStepCompleted() const { return m_stepCompleted; }
    // The strike or the fight lesson's orc while the level still holds it, else null.
    Enemy* GetLessonEnemy() const;
    int GetFightPhase() const { return m_fightPhase; }
    // The current lesson's segment, as the segment streamer asks for it.
    const std::string& GetSegment() const;
    // Runs the tutorial on one lesson's segment (tests of the streamer).
    void SetStep(bool running, const std::string& segmentPath);

    // The tutorial triggers (from inside the physics step); nothing when no tutorial runs.
    void OnStart();
    void OnFinish();
    // The "tutorialfailed" trigger, and every blow the hero takes.
    void OnFailed();
    void OnCheckpoint(int kind);
    // Every fixed level step: the end of the tutorial and the fight lesson; `hero` may be null.
    void Update(float dt, Character* hero);

private:
    void ShowStep();
    void CompleteStep();
    void FailStep();
    void UpdateFight(float dt, Character* hero);
    // Moves the frozen orc up to the hero until he is inside its reach.
    static void StepIntoReach(Enemy* orc, Character* hero);
    // The orc attacks the hero; `prompted` holds its swing until the hero has blocked.
    void SendAttack(Character* hero, bool prompted);
    // The first orc of the lesson's segment, the one the hero stands in at its start trigger, or
    // null.
    static Enemy* LessonOrc(const Character* hero);
    // The lesson's orc, forgotten once the level no longer holds it.
    Enemy* LiveEnemy();

    std::vector<TutorialStep> m_steps;
    int m_step = 0;
    bool m_running = false;
    bool m_done = false;
    bool m_stepFailed = false;
    bool m_stepCompleted = false;
    Enemy* m_enemy = nullptr;  // the strike or the fight lesson's orc; not owned
    float m_fightTimer = 0.f;
    int m_fightPhase = 0;
    float m_endTimer = 0.f;
    std::string m_segment;  // a single lesson set from outside
};

}  // namespace game
