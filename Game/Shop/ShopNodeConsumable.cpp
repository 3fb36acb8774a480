/*
 * Builds and drives one shop row for a start boost. The row is laid out once in init, and Refresh
 * then fills in whatever depends on the player: owned count, hero level, price and power-up
 * duration. A tap on the buy button checks the offer's state, buys through the inventory and runs
 * Refresh again, so the row is drawn from the saved count and keeps none of its own. The scene's
 * crystal display and character info are updated afterwards, if a shop scene is current.
 */
#include "Game/Shop/ShopNodeConsumable.h"

#include "Game/Assets/LabelSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Pickables/Immortality.h"
#include "Game/Pickables/Magnet.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/Inventory.h"
#include "Game/Services/Analytics.h"
#include "Game/Shop/NotEnoughCoinsPopup.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {
// Offer ids compared with m_item.id in Refresh to choose which power-up's duration the row shows;
// an offer with another id shows no duration.
constexpr int32_t kImmortalityBoostItem = 701;
constexpr int32_t kMagnetBoostItem = 702;
}  // namespace

ShopNodeConsumable* ShopNodeConsumable::create(const ShopItem& item, ShopCategory* owner) {
    auto* row = new ShopNodeConsumable();
    // A row whose init fails has not been handed to anyone, so it is deleted directly. A finished
    // one is autoreleased: the caller must add it to a parent or retain it.
    if (!row->init(item, owner)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool ShopNodeConsumable::init(const ShopItem& item, ShopCategory* owner) {
    if (!ShopNode::Init(owner)) return false;
    m_item = item;
    const int32_t owned = Inventory::Instance().GetCount(m_item.GetMainProductId());
    TextManager& texts = TextManager::Instance();

    m_nameLabel = MakeLabel(texts.Text(13, m_item.id), "fonts/small");
    Place(m_nameLabel, -41.f, 14.f);
    m_nameLabel->setAnchorPoint(engine::CCPoint(0.f, 0.5f));
    FitBefore(m_nameLabel, kNameRight);
    addChild(m_nameLabel, 2);

    // Created empty because the duration is read in Refresh, so the row shows none until Refresh
    // has run.
    m_durationLabel = MakeLabel("", "fonts/small");
    Place(m_durationLabel, -41.f, 0.f);
    m_durationLabel->setAnchorPoint(engine::CCPoint(0.f, 0.5f));
    m_durationLabel->setScale(kSmallTextScale);
    addChild(m_durationLabel, 2);

    m_icon = AddIcon(m_item.icon, false);

    m_price = AddPrice(m_item.GetPrice(owned, false));

    // The button stays null when its picture cannot be read, which is why Refresh tests it, like
    // the price and the check mark, before use.
    m_buyButton = AddRowButton("Buttons/btn_buy_off.png", "Buttons/btn_buy_on.png");

    m_checkMark = AddCheckMark();

    AddOldPrice(-11.f, m_oldPriceLabel, m_strikeLine);

    SetRowSize();
    return true;
}

void ShopNodeConsumable::Refresh() {
    const int32_t owned = Inventory::Instance().GetCount(m_item.GetMainProductId());
    const int32_t max = m_item.GetMainProduct().maxLevel;
    const int32_t heroLevel = CharacterData::Instance().GetLevel();
    // The level needed is looked up for the next unit: with 0 owned the key is 1. A unit without
    // an entry of its own falls back to the offer's general required level.
    auto required = m_item.levelValues.find(owned + 1);
    const int32_t requiredLevel = required != m_item.levelValues.end() ? required->second : m_item.requiredLevel;
    const bool complete = owned == max;

    if (m_checkMark != nullptr) m_checkMark->setVisible(complete);
    // Below the required level only the button goes; the price stays visible until the boost is
    // complete.
    if (m_buyButton != nullptr) m_buyButton->setVisible(heroLevel >= requiredLevel && !complete);
    if (m_price != nullptr) {
        m_price->setVisible(!complete);
        m_price->SetText(StringUtils::IntToString(m_item.GetPrice(owned, false)));
    }

    float seconds = 0.f;
    if (m_item.id == kImmortalityBoostItem) seconds = Immortality::GetDuration();
    if (m_item.id == kMagnetBoostItem) seconds = Magnet::GetDuration();
    // Fractions are cut off, so 15.9 would show as 15 s. Below one whole second the label is left
    // as it was.
    const int whole = static_cast<int>(seconds);
    if (whole >= 1) {
        const std::string text = TextManager::Instance().Text(1, 92) + ": " + StringUtils::IntToString(whole) + " s";
        m_durationLabel->setString(text.c_str());
        // It ends before the buy button: a long one is drawn smaller.
        m_durationLabel->setScale(kSmallTextScale);
        if (m_buyButton != nullptr) {
            const float gap = 3.f * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
            // The label is anchored at its left edge, so its x is where the text starts. At scale
            // 1, with the button's left edge at 40 and the label at -41, the room is 40 - 3 + 41 =
            // 78 points.
            const float room = m_buyButton->boundingBox().getMinX() - gap - m_durationLabel->getPositionX();
            if (room > 0.f) ScreenUtils::FitNodeWidth(m_durationLabel, room, kSmallTextScale);
        }
    }
    ShowSale(m_price, m_oldPriceLabel, m_strikeLine, m_item.GetSale(owned), true);
}

void ShopNodeConsumable::UpdateVisibility(ScrollingList* list) { SetInView(ButtonInList(m_buyButton, list)); }

void ShopNodeConsumable::OnItemTapped(engine::CCObject* item) {
    // A hidden button (the boost is owned) buys nothing, also from a tap already under way: boosts
    // stack in the inventory, and the row sells one at a time.
    if (item == nullptr || item != m_buyButton || !m_buyButton->isVisible()) return;
    Inventory& inventory = Inventory::Instance();
    if (inventory.GetOfferState(m_item.id) == Inventory::kOfferUnavailable) {
        PopupWindow::Open(NotEnoughCoinsPopup::create(0));
        return;
    }
    // The inventory saves the purchase before the row shows it.
    inventory.Buy(m_item.id);
    Refresh();
    ShopScene* scene = ShopScene::Current();
    if (scene != nullptr) scene->RefreshCrystals();
    const std::string name = StringUtils::ToIdentifier(TextManager::Instance().EnglishText(13, m_item.id));
    CharacterData& character = CharacterData::Instance();
    // The crystal count is read after the purchase, so the balance reported is what the player has
    // left.
    Analytics::Instance().OnInventoryItemBought("CONSUMABLES", name, character.GetLevel(),
                                                inventory.GetCount(ProductCrystals));
    SoundManager::Instance().PlayEffect("ui_click");
    if (scene != nullptr) scene->RefreshCharacterInfo();
}

}  // namespace game
