/*
 * Builds and runs the shop row that sells one upgrade level by level. The row keeps no level of
 * its own: the level is the count of the item's main product in the inventory, read when needed.
 * init creates and places the parts, and Refresh then decides from that level and the hero's level
 * which of them show. A tap arrives in OnItemTapped, which opens a popup or goes on to Buy; Buy
 * changes the inventory first and then brings the row, the scene and the hero's statistics up to
 * date.
 */
#include "Game/Shop/ShopNodeUpgrade.h"

#include <algorithm>

#include "Game/Assets/LabelSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/Inventory.h"
#include "Game/Services/Analytics.h"
#include "Game/Shop/NotEnoughCoinsPopup.h"
#include "Game/Shop/ShopNodeInfoPopup.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/DiscreteProgressBar.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

// The number is only printed in the row: item 600 shows "+80". An item without an entry gets no
// bonus label.
struct StatBonus {
    int32_t item;
    const char* picture;
    int bonus;
};
// The bonus per level of the hero's own upgrades (the per-level steps of his statistics).
constexpr StatBonus kStatBonuses[] = {
    {600, "Shop/health.png", 80},
    {601, "Shop/damage.png", 10},
    {602, "Shop/agility.png", 1},
    {603, "Shop/stamina.png", 1},
};

// What Buy does for an item besides the purchase: the statistic to recompute, null where there is
// none, and the key for the analytics. An item without an entry gets neither step.
struct Upgraded {
    int32_t item;
    void (CharacterData::*update)();
    const char* key;
};
constexpr Upgraded kUpgraded[] = {
    {600, &CharacterData::UpdateHealth, "HEALTH"},
    {601, &CharacterData::UpdateDamage, "DAMAGE"},
    {602, &CharacterData::UpdateAgility, "AGILITY"},
    {610, nullptr, "CRYSTALS"},
    {611, nullptr, "MEGA_CRYSTAL"},
    {612, nullptr, "HEALING"},
    {613, nullptr, "IMMORTALITY"},
    {614, nullptr, "MAGNET"},
    {615, nullptr, "EXTRA_SCORE"},
};

const engine::ccColor3B kGreen{0, 255, 0};

}  // namespace

// Returns null when init fails. The row is autoreleased, so the caller has to add it to a parent
// or retain it to keep it.
ShopNodeUpgrade* ShopNodeUpgrade::create(const ShopItem& item, ShopCategory* owner) {
    auto* row = new ShopNodeUpgrade();
    if (!row->init(item, owner)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool ShopNodeUpgrade::init(const ShopItem& item, ShopCategory* owner) {
    if (!ShopNode::Init(owner)) return false;
    m_item = item;
    const int32_t level = Inventory::Instance().GetCount(m_item.GetMainProductId());
    TextManager& texts = TextManager::Instance();

    m_nameLabel = MakeLabel(texts.Text(13, m_item.id), "fonts/basic");
    Place(m_nameLabel, -41.f, 14.f);
    m_nameLabel->setScale(0.6f);
    m_nameLabel->setAnchorPoint(engine::CCPoint(0.f, 0.5f));
    addChild(m_nameLabel, 2);

    for (const StatBonus& stat : kStatBonuses) {
        if (stat.item != m_item.id) continue;
        LabelSpriteDesc desc;
        std::string text = "+{0}";
        StringUtils::ReplaceNumber(text, "{0}", static_cast<float>(stat.bonus));
        desc.InitIcon(stat.picture, text);
        desc.font = texts.GetFontFile("fonts/small");
        m_statLabel = LabelSprite::create(desc);
        if (m_statLabel != nullptr) {
            Place(m_statLabel, 62.f, 25.f);
            m_statLabel->setAnchorPoint(engine::CCPoint(1.f, 0.5f));
            m_statLabel->setScale(kSmallTextScale);
            m_statLabel->setColor(kGreen);
            if (m_statLabel->GetValueLabel() != nullptr) m_statLabel->GetValueLabel()->setColor(kGreen);
            addChild(m_statLabel, 2);
        }
    }

    // A long name ("Beweglichkeit") is drawn smaller rather than run under the bonus beside it.
    float nameRight = kNameRight;
    if (m_statLabel != nullptr) {
        const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
        // Turns the bonus label's left edge from world into row units and leaves a gap of 3. With
        // the edge at 300, the row at 100 and a scale of 2 the limit is 200 / 2 - 3 = 97, unless
        // kNameRight is smaller.
        nameRight = std::min(nameRight, (ScreenUtils::NodeWorldBox(m_statLabel).getMinX() - getPositionX()) / sx - 3.f);
    }
    FitBefore(m_nameLabel, nameRight);

    m_icon = AddIcon(m_item.icon, true);

    const EquipmentInfo& product = m_item.GetMainProduct();
    // A product with a maximum below 1 gets no bar, so m_levelBar can stay null.
    if (product.maxLevel >= 1) {
        DiscreteProgressBarDesc desc;
        desc.pipCount = product.maxLevel;
        desc.spacing = 1.0f;
        desc.filledFrame = "Shop/shop_pearl.png";
        desc.emptyFrame = "Shop/shop_dent.png";
        desc.keepEmptyPips = true;
        m_levelBar = DiscreteProgressBar::create(desc);
        if (m_levelBar != nullptr) {
            Place(m_levelBar, 0.f, 1.f);
            addChild(m_levelBar, 5);
        }
    }

    m_price = AddPrice(m_item.GetPrice(level, false));

    m_buyButton = AddRowButton("Buttons/btn_buy_off.png", "Buttons/btn_buy_on.png");

    m_minLevelLabel = AddMinLevelNote();

    // The selector names the base class's method, but the call is virtual and ends in this class's
    // OnItemTapped.
    m_infoButton = CCMenuItemSpriteSheet::createNoDisabled("info.png", "info.png", this,
                                                           menu_selector(ShopNode::OnItemTapped));
    if (m_infoButton != nullptr) {
        Place(m_infoButton, -55.f, -18.f);
        m_menu->addChild(m_infoButton, 3);
    }

    m_checkMark = AddCheckMark();

    AddOldPrice(-12.f, m_oldPriceLabel, m_strikeLine);

    SetRowSize();
    return true;
}

// The required hero level is looked up for the level on sale, not the one owned: with 2 levels
// owned, key 3 is searched, and the item's general requirement applies if it is absent. If that
// gives 10 and the hero is at 8, the note replaces the buy button while the price stays. The last
// level overrides the lock: only then does the check mark show, and price, bonus, note and button
// go.
void ShopNodeUpgrade::Refresh() {
    const int32_t level = Inventory::Instance().GetCount(m_item.GetMainProductId());
    const int32_t max = m_item.GetMainProduct().maxLevel;
    const int32_t heroLevel = CharacterData::Instance().GetLevel();
    auto required = m_item.levelValues.find(level + 1);
    const int32_t requiredLevel = required != m_item.levelValues.end() ? required->second : m_item.requiredLevel;
    const bool complete = level == max;
    const bool locked = heroLevel < requiredLevel;

    if (m_checkMark != nullptr) m_checkMark->setVisible(complete);
    if (m_buyButton != nullptr) m_buyButton->setVisible(!locked && !complete);
    if (m_price != nullptr) m_price->setVisible(!complete);
    m_minLevelLabel->setVisible(locked && !complete);
    if (m_statLabel != nullptr) m_statLabel->setVisible(!complete);

    std::string note = TextManager::Instance().Text(1, 24);
    StringUtils::ReplaceNumber(note, "{value}", static_cast<float>(requiredLevel));
    // The text is set before the fitting below, which has to measure the final string.
    m_minLevelLabel->setString(note.c_str());
    // Centred near the buy button's place, the note keeps clear of the list's scroll bar.
    ScreenUtils::FitNodeWidth(m_minLevelLabel, kNoteWidth * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode),
                              kSmallTextScale);
    if (m_price != nullptr) m_price->SetText(StringUtils::IntToString(m_item.GetPrice(level, false)));
    if (m_levelBar != nullptr && m_levelBar->GetValue() != level) {
        m_levelBar->SetValue(level);
        m_levelBar->UpdatePips();
    }
    ShowSale(m_price, m_oldPriceLabel, m_strikeLine, m_item.GetSale(level), !complete);
}

void ShopNodeUpgrade::UpdateVisibility(ScrollingList* list) { SetInView(ButtonInList(m_buyButton, list)); }

void ShopNodeUpgrade::OnItemTapped(engine::CCObject* item) {
    // The null test keeps a null sender from matching a button that could not be built, whose
    // pointer is null too.
    if (item != nullptr && item == m_buyButton) {
        // A hidden button (level locked, last level) buys nothing, also from a tap already under way.
        if (!m_buyButton->isVisible()) return;
        if (Inventory::Instance().GetOfferState(m_item.id) == Inventory::kOfferUnavailable) {
            PopupWindow::Open(NotEnoughCoinsPopup::create(0));
            return;
        }
        Buy();
        return;
    }
    if (item != nullptr && (item == m_infoButton || item == m_icon)) PopupWindow::Open(ShopNodeInfoPopup::create(m_item));
}

// The order counts: Refresh and the analytics read the count after the purchase, so going from
// level 2 to 3 shows and reports 3. The statistics are recomputed before RefreshCharacterInfo,
// which would otherwise show the old values. The scene may be null; the purchase then still goes
// through.
void ShopNodeUpgrade::Buy() {
    Inventory& inventory = Inventory::Instance();
    // The inventory saves the purchase before the row shows it.
    inventory.Buy(m_item.id);
    Refresh();
    ShopScene* scene = ShopScene::Current();
    if (scene != nullptr) scene->RefreshCrystals();
    CharacterData& character = CharacterData::Instance();
    for (const Upgraded& upgraded : kUpgraded) {
        if (upgraded.item != m_item.id) continue;
        if (upgraded.update != nullptr) (character.*upgraded.update)();
        Analytics::Instance().OnItemUpgraded(upgraded.key, inventory.GetCount(m_item.GetMainProductId()),
                                             character.GetLevel(), inventory.GetCount(ProductCrystals));
    }
    SoundManager::Instance().PlayEffect("ui_click");
    if (scene != nullptr) scene->RefreshCharacterInfo();
}

}  // namespace game
