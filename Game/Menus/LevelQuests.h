#pragma once
// The three goals of one adventure level, each on its row with a star: finishing the level,
// finishing it within the level's time limit, and the level's own goal. In progress mode (the
// level detail popup) it shows the level's stored record; in result mode (the adventure in-game
// menu) the running level's result, and at the end of the level it marks each goal reached or
// missed one after the other, pops in the stars earned in this run and tells its owner each
// goal's score bonus (GoalShown) and the end of the animation (Finished). It takes no touches.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/engine.h"
#include "Game/UI/EventHandler.h"

namespace game {

struct LevelProgress;

class LevelQuests : public engine::CCNodeRGBA {
public:
    static constexpr int kValueTag = 1;  // in a row
    static constexpr int kStarTag = 2;
    static constexpr float kGoalInterval = 0.8f;   // seconds between two animated goals
    static constexpr float kFinishedDelay = 1.4f;  // after the third

    // Autoreleased, or null. `level` is the global adventure level index.
    static LevelQuests* create(int32_t level, bool resultMode);
    bool initWithLevel(int32_t level, bool resultMode);
    // Rebuilds the rows; with `animate` in result mode the goals are then played out (once in
    // the panel's life).
    void SetLevel(bool animate);
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // Both get the panel as sender and a pointer to an int: the goal's bonus, or nothing.
    EventHandler GoalShown;
    EventHandler Finished;

    int GetNextGoal() const { return m_nextGoal; }
    bool IsFinishedSent() const { return m_finishedSent; }
    engine::CCNode* GetRow(int goal) { return getChildByTag(goal); }
    // The panels behind the rows, in goal order.
    const std::vector<engine::CCNode*>& GetRowBacks() const { return m_rowBacks; }

private:
    using engine::CCNodeRGBA::init;
    void AddGoalRow(int goal, const engine::CCPoint& position, const LevelProgress& record, uint32_t starBits,
                    const std::string& caption, const std::string& missedCaption, const std::string& value);
    void AnimateNextGoal();

    int32_t m_level = 0;
    bool m_resultMode = false;
    int m_nextGoal = 0;
    float m_timer = -0.2f;  // the first goal waits 1.0 s
    bool m_animate = false;
    bool m_finishedSent = false;
    uint32_t m_starBits = 0;  // the stars held before this run, in the animation
    std::vector<engine::CCNode*> m_rowBacks;  // children, kept by the node tree
};

}  // namespace game
