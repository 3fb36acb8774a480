#pragma once
// The popup the world map opens for an open adventure level: its number and title, the player's
// best score on it, its goals, a close and a play button, and, when friends have played it, a strip
// along the bottom of the screen with their avatars and scores. The play button closes it with
// the resume kind (6), the close button with the reject kind (2); the map reads the level index
// back from the popup's tag.
#include "Game/UI/PopupWindow.h"

namespace game {

class LevelQuests;
class ScrollingList;

class LevelDetailPopup : public PopupWindow {
public:
    static constexpr int kTitleCategory = 20;  // one title per level index
    static constexpr float kTitleWidth = 350.f;

    static LevelDetailPopup* create(int levelIndex);
    bool init(int levelIndex);
    // The friends strip slides in once the popup is shown.
    void OnShown() override;
    // The strip goes at once while the rest fades out.
    void Close(int immediate) override;

    engine::CCNodeRGBA* GetContent() const { return m_content; }
    engine::CCLabelBMFont* GetTitle() const { return m_title; }
    LevelQuests* GetGoals() const { return m_goals; }
    engine::CCLayerColor* GetFriendsStrip() const { return m_strip; }
    ScrollingList* GetFriendsList() const { return m_friends; }

private:
    void BuildFriendsStrip(int levelIndex);

    engine::CCNodeRGBA* m_content = nullptr;  // child at z 2
    engine::CCLabelBMFont* m_title = nullptr;
    LevelQuests* m_goals = nullptr;  // in the content node
    ScrollingList* m_friends = nullptr;
    engine::CCLayerColor* m_strip = nullptr;  // child at z 30
};

}  // namespace game
