#pragma once
// The hero's profile and lifetime statistics as the rows of a vertical scrolling list: level,
// experience with its bar, the next level's experience, health, damage and agility; then the best
// and total distance, score, crystals and bonuses; the kills of every enemy kind; the kills of every
// boss. The rows read the profile when they are made and again on every Refresh. Not a node: the
// list holds the rows, the owner holds this.
#include <vector>

#include "Engine/engine.h"

namespace game {

class ProgressBar;
class ScrollingList;

class StatsContent {
public:
    // Builds every row into `list` (vertical, empty, spacing set by the owner).
    explicit StatsContent(ScrollingList* list);
    StatsContent(const StatsContent&) = delete;
    StatsContent& operator=(const StatsContent&) = delete;

    // Every value row and the experience bar read the profile again.
    void Refresh();

    // The rows in list order (the value rows themselves, not their holders), without the spacer.
    const std::vector<engine::CCNode*>& GetRows() const { return m_rows; }
    ProgressBar* GetExperienceBar() const { return m_experienceBar; }

private:
    static engine::CCNode* CreateTitle(const std::string& text, float labelScale, float height);

    std::vector<engine::CCNode*> m_rows;  // held by the list
    ProgressBar* m_experienceBar = nullptr;
};

}  // namespace game
