#pragma once
// The row of one start boost (magnet, immortality): picture, name, how long its power-up lasts,
// the price (struck-through sale value beside it), a buy button and, while the boost is owned,
// a check mark. A boost is owned at most once and spent by the next level start.
#include "Game/Progress/ShopItem.h"
#include "Game/Shop/ShopNode.h"

namespace game {

class LabelSprite;

class ShopNodeConsumable : public ShopNode {
public:
    static ShopNodeConsumable* create(const ShopItem& item, ShopCategory* owner);
    bool init(const ShopItem& item, ShopCategory* owner);

    void Refresh() override;
    void UpdateVisibility(ScrollingList* list) override;
    void OnItemTapped(engine::CCObject* item) override;

    const ShopItem& GetItem() const { return m_item; }
    LabelSprite* GetPrice() const { return m_price; }
    engine::CCSprite* GetCheckMark() const { return m_checkMark; }
    engine::CCLabelBMFont* GetNameLabel() const { return m_nameLabel; }
    engine::CCLabelBMFont* GetDurationLabel() const { return m_durationLabel; }
    engine::CCMenuItem* GetBuyButton() const { return m_buyButton; }
    engine::CCSprite* GetIcon() const { return m_icon; }
    engine::CCLabelBMFont* GetOldPriceLabel() const { return m_oldPriceLabel; }
    engine::CCSprite* GetStrikeLine() const { return m_strikeLine; }

private:
    ShopItem m_item;
    LabelSprite* m_price = nullptr;
    engine::CCSprite* m_checkMark = nullptr;
    engine::CCLabelBMFont* m_nameLabel = nullptr;
    engine::CCLabelBMFont* m_durationLabel = nullptr;
    engine::CCMenuItem* m_buyButton = nullptr;
    engine::CCSprite* m_icon = nullptr;
    engine::CCLabelBMFont* m_oldPriceLabel = nullptr;
    engine::CCSprite* m_strikeLine = nullptr;
};

}  // namespace game
