#pragma once
// The character page of the shop scene's page set: the hero's level, experience and statistics in
// a framed scrolling list, with a title and a back button. Every Show reads the values again and
// scrolls back to the top.
#include <memory>

#include "Game/UI/BaseMenuPage.h"

namespace game {

class BackButton;
class ScrollingList;
class StatsContent;

class CharacterMenu : public BaseMenuPage {
public:
    static CharacterMenu* create();
    ~CharacterMenu() override;
    bool init() override;
    void Show(int sceneMode, bool reshow) override;
    // As the back button.
    void OnBack() override;
    void OnBackButton(engine::CCObject* sender);

    BackButton* GetBackButton() const { return m_back; }
    ScrollingList* GetList() const { return m_list; }
    StatsContent* GetStats() const { return m_stats.get(); }

private:
    BackButton* m_back = nullptr;
    std::unique_ptr<StatsContent> m_stats;
    ScrollingList* m_list = nullptr;  // a child at z 3
};

}  // namespace game
