#pragma once
// The boss of a running level: which boss the run meets (the adventure level's, or the next one
// of a shuffled bag of the four in survival), when its segments start (at once in an adventure
// level with a boss, past 300 m of a survival zone outside the tutorial), and the distance budget
// the hero has to kill it before it leaves.
#include <functional>
#include <vector>

namespace game {

class Boss;

class BossCountdown {
public:
    static constexpr float kStartDistance = 300.f;  // survival: the zone's distance before the boss

    // No boss chosen or met (every level load); the survival bag stays.
    void Reset();
    // Chooses the run's boss kind for the game mode; true when one is chosen.
    bool Choose(int mode);
    int GetChosen() const { return m_chosen; }
    // Once per level: the level switches to the chosen boss's segments.
    void Start();
    // The level reached its boss placeholder.
    void Spawn();
    void OnKilled();
    // The boss segments end and the level goes on to its end segment, the boss bar hidden: the
    // boss was killed, ran out of its budget or could not be made.
    void EndSegments();
    void OnRemoved() { m_boss = nullptr; }
    // One fixed step: starts the boss segments when their time has come, else counts the budget
    // down by the distance run.
    void Update(int mode, bool tutorialRunning);

    Boss* GetBoss() const { return m_boss; }
    bool IsTimedOut() const { return m_timedOut; }
    bool IsKilled() const { return m_killed; }
    bool IsLeftOut() const { return m_leftOut; }
    bool AreSegmentsStarted() const { return m_segmentsStarted; }
    float GetBudget() const { return m_budget; }
    const std::vector<int>& GetBag() const { return m_bag; }
    // Makes the boss of a kind and places it; stands for the enemy spawner until it exists.
    using Spawner = std::function<Boss*(int kind)>;
    void SetSpawner(Spawner spawner) { m_spawner = std::move(spawner); }

private:
    void UpdateBudget();

    Boss* m_boss = nullptr;
    int m_chosen = 4;  // BossLast: none
    float m_distance = 0.f;
    bool m_timedOut = false;
    bool m_killed = false;
    bool m_leftOut = false;  // the boss could not be made: none comes in this level
    bool m_segmentsStarted = false;
    std::vector<int> m_bag;
    float m_budget = 0.f;
    Spawner m_spawner;
};

}  // namespace game
