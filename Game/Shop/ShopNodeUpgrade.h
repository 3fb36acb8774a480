#pragma once
// The row of one upgrade (the hero's health, damage and agility, the six power-ups): picture,
// name, the bonus per level, a bar of level pips, the next level's price (struck-through sale
// value beside it), a buy button, an information button, the minimum hero level while his level
// is too low, and a check mark at the last level. Buying pays crystals for one level.
#include "Game/Progress/ShopItem.h"
#include "Game/Shop/ShopNode.h"

namespace game {

class DiscreteProgressBar;
class LabelSprite;

class ShopNodeUpgrade : public ShopNode {
public:
    static ShopNodeUpgrade* create(const ShopItem& item, ShopCategory* owner);
    bool init(const ShopItem& item, ShopCategory* owner);

    void Refresh() override;
    void UpdateVisibility(ScrollingList* list) override;
    void OnItemTapped(engine::CCObject* item) override;

    const ShopItem& GetItem() const { return m_item; }
    LabelSprite* GetPrice() const { return m_price; }
    engine::CCSprite* GetCheckMark() const { return m_checkMark; }
    engine::CCLabelBMFont* GetNameLabel() const { return m_nameLabel; }
    LabelSprite* GetStatLabel() const { return m_statLabel; }
    engine::CCLabelBMFont* GetMinLevelLabel() const { return m_minLevelLabel; }
    DiscreteProgressBar* GetLevelBar() const { return m_levelBar; }
    engine::CCLabelBMFont* GetOldPriceLabel() const { return m_oldPriceLabel; }
    engine::CCSprite* GetStrikeLine() const { return m_strikeLine; }
    engine::CCMenuItem* GetBuyButton() const { return m_buyButton; }
    engine::CCMenuItem* GetInfoButton() const { return m_infoButton; }
    engine::CCSprite* GetIcon() const { return m_icon; }

private:
    void Buy();

    ShopItem m_item;
    LabelSprite* m_price = nullptr;
    engine::CCSprite* m_checkMark = nullptr;
    engine::CCLabelBMFont* m_nameLabel = nullptr;
    LabelSprite* m_statLabel = nullptr;
    engine::CCLabelBMFont* m_minLevelLabel = nullptr;
    DiscreteProgressBar* m_levelBar = nullptr;
    engine::CCLabelBMFont* m_oldPriceLabel = nullptr;
    engine::CCSprite* m_strikeLine = nullptr;
    engine::CCMenuItem* m_buyButton = nullptr;
    engine::CCMenuItem* m_infoButton = nullptr;
    engine::CCSprite* m_icon = nullptr;
};

}  // namespace game
