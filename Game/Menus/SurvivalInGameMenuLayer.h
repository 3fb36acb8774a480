#pragma once
// The in-game menu of survival runs, the tutorial included: the pause menu and the end-of-run
// menu. It shows the run's score, distance, crystals and experience, the crystal balance and the
// active quests (paid out and replaced at the end of the run), with buttons to resume, restart,
// return to the main menu, open the character screen, share the run's video and, in the
// tutorial, skip it.
#include "Game/Menus/InGameMenuLayer.h"

namespace game {

class QuestList;

class SurvivalInGameMenuLayer : public InGameMenuLayer {
public:
    static constexpr float kFinishedShift = 55.f;  // the row closes the resume button's gap

    // Autoreleased, or null when the layer cannot be initialised.
    static SurvivalInGameMenuLayer* create();
    bool init() override;

    void Show(bool levelFinished) override;
    void OnMenuShown(bool levelFinished) override;
    void UpdateCrystals() override;
    void OnQuestsShown();
    void OnSkipTutorialConfirmed(PopupResult* result);

    engine::CCMenuItem* GetResumeButton() const { return m_resume; }
    engine::CCMenuItem* GetRestartButton() const { return m_restart; }
    engine::CCMenuItem* GetMenuButton() const { return m_returnToMenu; }
    engine::CCMenuItem* GetStatisticsButton() const { return m_statistics; }
    engine::CCMenuItem* GetVideoButton() const { return m_video; }
    engine::CCMenuItem* GetSkipButton() const { return m_skipTutorial; }
    engine::CCLabelBMFont* GetTitle() const { return m_title; }
    LabelSprite* GetBalanceLabel() const { return m_balance; }
    LabelSprite* GetScoreLabel() const { return m_score; }
    QuestList* GetQuestList() const { return m_quests; }

protected:
    void OnButton(engine::CCObject* sender) override;

private:
    void PlaceButtons(bool levelFinished);

    CCMenuItemSpriteSheet* m_resume = nullptr;  // children of the button menu
    CCMenuItemSpriteSheet* m_restart = nullptr;
    CCMenuItemSpriteSheet* m_returnToMenu = nullptr;
    CCMenuItemSpriteSheet* m_statistics = nullptr;
    CCMenuItemSpriteSheet* m_skipTutorial = nullptr;
    CCMenuItemSpriteSheet* m_video = nullptr;
    LabelSprite* m_crystals = nullptr;  // children of the layer
    LabelSprite* m_distance = nullptr;
    LabelSprite* m_score = nullptr;
    LabelSprite* m_experience = nullptr;
    LabelSprite* m_balance = nullptr;
    engine::CCLabelBMFont* m_title = nullptr;
    QuestList* m_quests = nullptr;
    float m_left = 60.f;  // b: the row's offset, 15 in the tutorial
    bool m_tutorial = false;
};

}  // namespace game
