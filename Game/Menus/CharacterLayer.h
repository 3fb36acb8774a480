#pragma once
// The character screen a running level shows from its in-game menu: the hero's statistics (the
// same rows as the character page) in a framed scrolling list, with a title and a back button, as
// a layer over the level. The level slides it in and out and refreshes it each time it shows it.
#include <functional>
#include <memory>

#include "Engine/engine.h"

namespace game {

class BackButton;
class FenwaxMenu;
class ScrollingList;
class StatsContent;

class CharacterLayer : public engine::CCLayer {
public:
    // Autoreleased, or null when the layer cannot be initialised.
    static CharacterLayer* create();
    ~CharacterLayer() override;
    bool init() override;

    // The values read again and the list back at its start.
    virtual void Refresh();
    // What the back button does (the level closes the screen).
    void SetBackCallback(std::function<void()> callback) { m_back = std::move(callback); }
    // The back button's selector: ignored while a popup or a slide animates.
    void OnBack(engine::CCObject* sender);

    int GetRefreshCount() const { return m_refreshCount; }
    BackButton* GetBackButton() const { return m_backButton; }
    ScrollingList* GetList() const { return m_list; }
    StatsContent* GetStats() const { return m_stats.get(); }

private:
    std::function<void()> m_back;
    int m_refreshCount = 0;
    BackButton* m_backButton = nullptr;  // in m_menu
    std::unique_ptr<StatsContent> m_stats;
    ScrollingList* m_list = nullptr;  // a child at z 3
    FenwaxMenu* m_menu = nullptr;
};

}  // namespace game
