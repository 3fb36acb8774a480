#pragma once
// The small notice at the top of the screen during a run: an achievement completed (with its
// reward of 100 crystals), a survival quest completed or a survival quest failed. The events are
// queued as they come and shown one after the other, each faded in, held two seconds and faded out.
// Every level adds one; it listens to the achievements' and the quests' events while it exists.
#include <cstdint>
#include <deque>

#include "Engine/engine.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/Quest.h"

namespace game {

class FenwaxMenu;
class FrameSprite;
class LabelSprite;

class AchievementControl : public engine::CCNodeRGBA {
public:
    enum class State { Idle, FadingIn, Shown, FadingOut };
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kHoldSeconds = 2.0f;

    // One queued notice: an achievement, or (with AchievementNone) a quest.
    struct Entry {
        AchievementId achievement = AchievementNone;
        QuestID quest = QuestInvalid;
    };

    // Autoreleased, or null when the node cannot be initialised.
    static AchievementControl* create();
    ~AchievementControl() override;
    bool init() override;

    void OnAchievementCompleted(AchievementId id) { m_queue.push_back({id, QuestInvalid}); }
    void OnQuestCompleted(QuestID id) { m_queue.push_back({AchievementNone, id}); }
    void OnQuestFailed(QuestID id) { m_queue.push_back({AchievementNone, id}); }
    // Every frame: the next notice when none shows, and the end of the hold.
    void Tick(float dt);
    // The top of the notice's frame, in design points below the screen's top edge: below what the
    // screen shows along its top (the HUD's panels and counters), so that it covers none of it.
    void SetTopInset(float points);
    float GetTopInset() const { return m_topInset; }
    // Design points below the top edge that the tallest notice (an achievement's) reaches down to.
    float GetBandDepth() const;
    // Design points the notice's frame keeps from either side of the screen (the power-up timers
    // hang down the left side).
    void SetSideInset(float points) { m_sideInset = points; }

    State GetState() const { return m_state; }
    const std::deque<Entry>& GetQueue() const { return m_queue; }
    engine::CCLabelBMFont* GetLabel() const { return m_label; }
    LabelSprite* GetReward() const { return m_reward; }
    FrameSprite* GetFrame() const { return m_frame; }

private:
    void ShowNotice(const Entry& entry);
    void HideNotice();
    // Puts a child at its place below the top edge and the inset.
    void PlaceFromTop(engine::CCNode* node, float y);
    // Builds the frame around the text when the text's size changed.
    void FrameText(float height);

    FrameSprite* m_frame = nullptr;  // children, kept by the node tree
    engine::CCLabelBMFont* m_label = nullptr;
    LabelSprite* m_reward = nullptr;
    FenwaxMenu* m_menu = nullptr;
    std::deque<Entry> m_queue;
    State m_state = State::Idle;
    float m_shownTime = 0.f;
    float m_frameWidth = 0.f;
    float m_frameHeight = 0.f;
    float m_topInset = 17.f;
    float m_sideInset = 0.f;
};

}  // namespace game
