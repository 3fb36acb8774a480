#pragma once
// The active survival quests in the survival in-game menu: one row per quest (description,
// progress, crystal reward, a mark when completed or failed) and a skip button per quest in the
// owner's menu. At the end of a run it plays the completion of every completed quest: the reward
// is paid, the row fades out and the replacement quest fades in on the same line. A skip replaces
// a quest for 1500 crystals after a confirmation.
//
// Slot s stands at y = 41 x s (times the screen's y factor): slot 0 is the lowest line.
#include <cstdint>

#include "Engine/engine.h"
#include "Game/Progress/Quest.h"
#include "Game/UI/EventHandler.h"

namespace game {

class FenwaxMenu;
struct PopupResult;

class QuestList : public engine::CCNodeRGBA {
public:
    static constexpr int32_t kSkipPrice = 1500;  // crystals
    static constexpr int kDescriptionTag = 3001;
    static constexpr int kProgressTag = 3002;
    static constexpr int kCompletedTag = 3004;
    static constexpr int kFailedTag = 3005;
    static constexpr int kSkipTagOffset = 1000;  // a skip button's tag: its quest + 1000
    static constexpr float kRowStep = 41.f;      // design points between two lines

    // Autoreleased, or null. The skip buttons go into `buttonMenu`, which the owner keeps.
    static QuestList* create(FenwaxMenu* buttonMenu);
    bool init() override;

    // Refreshes every row; the skip buttons show only when `showButtons`.
    void UpdateRows(bool showButtons);
    // Plays every completed quest's completion (nothing unless `show`); Finished follows 1.5 s
    // later, or at once when none was completed.
    void ShowCompletedQuests(bool show, bool nested = false);
    // Fills a quest text's placeholders with the quest's values.
    static std::string FormatQuestText(const std::string& text, const Quest& quest);

    // Set by the owner; each gets the list as sender. QuestCompleted and QuestSkipped carry a
    // pointer to the new quest's QuestID.
    EventHandler QuestCompleted;
    EventHandler QuestSkipped;
    EventHandler Finished;

    engine::CCNode* GetRow(int slot) const { return slot >= 0 && slot < 3 ? m_rows[slot] : nullptr; }
    QuestID GetPendingSkip() const { return m_pendingSkip; }
    void OnQuestButton(engine::CCObject* sender);
    void OnSkipConfirmed(PopupResult* result);

private:
    explicit QuestList(FenwaxMenu* buttonMenu) : m_buttonMenu(buttonMenu) {}
    engine::CCNode* CreateQuestRow(const Quest& quest, float y);
    void RebuildRow(const Quest& quest);
    void CompleteQuest(QuestID id, bool skipped);
    void OnRowFaded(engine::CCNode* row);
    void FireFinished();
    static float RowY(int slot);

    FenwaxMenu* m_buttonMenu;            // the owner's; holds the skip buttons
    engine::CCNode* m_rows[3] = {};      // children, by slot
    QuestID m_pendingSkip = QuestInvalid;
};

}  // namespace game
