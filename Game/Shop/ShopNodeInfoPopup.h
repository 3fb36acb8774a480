#pragma once
// One shop offer in detail: its picture, name and description and, for the upgrades, what the
// current level gives and what the first or next level would give.
#include <string>

#include "Game/Progress/ShopItem.h"
#include "Game/UI/PopupWindow.h"

namespace game {

class ShopNodeInfoPopup : public PopupWindow {
public:
    static ShopNodeInfoPopup* create(const ShopItem& item);
    bool init(const ShopItem& item);

    // The lines of an upgrade at `level` (empty for an offer without them): the current level
    // and its value, then the first or the next level's value and step.
    static std::string FormatStats(int32_t product, int32_t level);

    const ShopItem& GetItem() const { return m_item; }
    engine::CCNode* GetContent() const { return m_content; }
    engine::CCLabelBMFont* GetStatsLabel() const { return m_statsLabel; }
    float GetContentHeight() const { return m_height; }

private:
    void AddStatLines();

    ShopItem m_item;
    engine::CCNodeRGBA* m_content = nullptr;
    engine::CCLabelBMFont* m_statsLabel = nullptr;
    float m_height = 0.f;  // screen points
};

}  // namespace game
