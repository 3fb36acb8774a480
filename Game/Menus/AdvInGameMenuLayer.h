#pragma once
// The in-game menu of adventure levels: the pause menu and the end-of-level menu of one level of
// the world map. As the survival menu, with the level's number, title and state in its title, a
// next-level button, the level's goals panel instead of the quest list, and a score that counts
// up as the goals pay their bonuses.
#include <cstdint>

#include "Game/Menus/InGameMenuLayer.h"

namespace game {

class LevelQuests;

class AdvInGameMenuLayer : public InGameMenuLayer {
public:
    static constexpr int32_t kScoreStep = 11;        // points per count-up step
    static constexpr float kScoreStepSeconds = 0.02f;

    // Autoreleased, or null when the layer cannot be initialised.
    static AdvInGameMenuLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void Show(bool levelFinished) override;
    void OnGoalBonus(int32_t bonus) { m_targetScore += bonus; }
    void OnGoalsShown();

    engine::CCMenuItem* GetResumeButton() const { return m_resume; }
    engine::CCMenuItem* GetNextButton() const { return m_next; }
    engine::CCMenuItem* GetRestartButton() const { return m_restart; }
    engine::CCMenuItem* GetMenuButton() const { return m_returnToMenu; }
    engine::CCMenuItem* GetStatisticsButton() const { return m_statistics; }
    engine::CCMenuItem* GetVideoButton() const { return m_video; }
    engine::CCLabelBMFont* GetTitle() const { return m_title; }
    LevelQuests* GetGoals() const { return m_goals; }
    int64_t GetShownScore() const { return m_shownScore; }
    int64_t GetTargetScore() const { return m_targetScore; }

protected:
    void OnButton(engine::CCObject* sender) override;

private:
    void PlaceButtons(float shift, float nextShift);

    CCMenuItemSpriteSheet* m_resume = nullptr;  // children of the button menu
    CCMenuItemSpriteSheet* m_next = nullptr;
    CCMenuItemSpriteSheet* m_restart = nullptr;
    CCMenuItemSpriteSheet* m_returnToMenu = nullptr;
    CCMenuItemSpriteSheet* m_statistics = nullptr;
    CCMenuItemSpriteSheet* m_video = nullptr;
    LabelSprite* m_crystals = nullptr;  // children of the layer
    LabelSprite* m_distance = nullptr;
    LabelSprite* m_score = nullptr;
    LabelSprite* m_experience = nullptr;
    LevelQuests* m_goals = nullptr;
    engine::CCLabelBMFont* m_title = nullptr;
    int64_t m_shownScore = 0;
    int64_t m_targetScore = 0;
    float m_countTimer = 0.f;
};

}  // namespace game
