#pragma once
// The row of one outfit piece (helmet, armour, gloves, boots, weapon): picture (tapped, the piece's
// information), name, what wearing it would change in health, damage and agility against the piece
// worn now, and by state: the price (struck-through sale value
// beside it) and a buy button; the minimum hero level while his level is too low; an equip button
// once the piece is owned; a check mark while the hero wears it. Equipping dresses the shop's hero
// preview and refreshes his stats.
#include <vector>

#include "Game/Progress/ShopItem.h"
#include "Game/Shop/ShopNode.h"

namespace game {

class LabelSprite;

class ShopNodeOutfit : public ShopNode {
public:
    static ShopNodeOutfit* create(const ShopItem& item, ShopCategory* owner);
    bool init(const ShopItem& item, ShopCategory* owner);

    void Refresh() override;
    void UpdateVisibility(ScrollingList* list) override;
    void OnItemTapped(engine::CCObject* item) override;

    // The slot the piece is worn in.
    EShopSubcategory GetSlot() const;
    bool IsOwned() const;
    bool IsWorn() const;

    const ShopItem& GetItem() const { return m_item; }
    LabelSprite* GetPrice() const { return m_price; }
    engine::CCSprite* GetCheckMark() const { return m_checkMark; }
    engine::CCLabelBMFont* GetNameLabel() const { return m_nameLabel; }
    engine::CCLabelBMFont* GetMinLevelLabel() const { return m_minLevelLabel; }
    // The health, damage and agility the piece has, each against the piece worn in its slot.
    struct Stat {
        LabelSprite* label;
        EquipmentStat stat;
    };
    const std::vector<Stat>& GetStatLabels() const { return m_statLabels; }
    // The kind the purchase of a slot's piece is reported under; null for no outfit slot.
    static const char* AnalyticsKind(EShopSubcategory slot);
    engine::CCLabelBMFont* GetOldPriceLabel() const { return m_oldPriceLabel; }
    engine::CCSprite* GetStrikeLine() const { return m_strikeLine; }
    engine::CCMenuItem* GetBuyButton() const { return m_buyButton; }
    engine::CCMenuItem* GetEquipButton() const { return m_equipButton; }
    engine::CCSprite* GetIcon() const { return m_icon; }

private:
    void Buy();
    void Equip();

    ShopItem m_item;
    LabelSprite* m_price = nullptr;
    engine::CCSprite* m_checkMark = nullptr;
    engine::CCLabelBMFont* m_nameLabel = nullptr;
    engine::CCLabelBMFont* m_minLevelLabel = nullptr;
    std::vector<Stat> m_statLabels;
    engine::CCLabelBMFont* m_oldPriceLabel = nullptr;
    engine::CCSprite* m_strikeLine = nullptr;
    engine::CCMenuItem* m_buyButton = nullptr;
    engine::CCMenuItem* m_equipButton = nullptr;
    engine::CCSprite* m_icon = nullptr;
};

}  // namespace game
