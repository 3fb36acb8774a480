/*
 * Builds and drives the shop row of one outfit piece, which is bought first and put on in a
 * separate step. init creates the parts for all states at once, and Refresh shows those that fit
 * the moment, judging from the inventory, the hero's level and the piece worn in the same slot.
 * Buy and Equip check their conditions again, change the saved data, and only then redraw the row
 * and the scene. The stat figures are differences from the worn piece, so they go out of date
 * whenever the outfit changes and need another Refresh.
 */
#include "Game/Shop/ShopNodeOutfit.h"

#include <algorithm>
#include <utility>

#include "Game/Assets/LabelSprite.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/Inventory.h"
#include "Game/Services/Analytics.h"
#include "Game/Shop/NotEnoughCoinsPopup.h"
#include "Game/Shop/ShopNodeInfoPopup.h"
#include "Game/Shop/ShopScene.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

struct StatLine {
    EquipmentStat stat;
    const char* picture;
};
// The order here is the order of the figures from left to right.
constexpr StatLine kStatLines[] = {
    {StatHealth, "Shop/health.png"},
    {StatDamage, "Shop/damage.png"},
    {StatAgility, "Shop/agility.png"},
};

// Design points between the figures' points under the name, at least; a longer number pushes
// the next figure on.
constexpr float kStatStep = 44.f;
constexpr float kStatGap = 3.f;

// What a figure shows left and right of its point (its icon, its number), in the row's points.
std::pair<float, float> Extent(engine::CCNode* figure) {
    // Both sides start at 0, so the extent always includes the figure's own point: left is never
    // positive and right never negative.
    float left = 0.f, right = 0.f;
    if (engine::CCArray* children = figure->getChildren())
        for (engine::CCObject* object : *children) {
            auto* child = static_cast<engine::CCNode*>(object);
            if (!child->isVisible()) continue;
            // A child's box is in the figure's unscaled space, so the figure's scale is applied at
            // the end. A box from -12 to 30 at scale 0.75 gives -9 and 22.5 in the row's space.
            const engine::CCRect box = child->boundingBox();
            left = std::min(left, box.getMinX());
            right = std::max(right, box.getMaxX());
        }
    return {left * figure->getScaleX(), right * figure->getScaleX()};
}

const engine::ccColor3B kRed{255, 100, 100};
constexpr int kTextPutOn = 111;  // category 1: "Put on"
const engine::ccColor3B kGreen{0, 255, 0};

}  // namespace

ShopNodeOutfit* ShopNodeOutfit::create(const ShopItem& item, ShopCategory* owner) {
    auto* row = new ShopNodeOutfit();
    if (!row->init(item, owner)) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

bool ShopNodeOutfit::init(const ShopItem& item, ShopCategory* owner) {
    if (!ShopNode::Init(owner)) return false;
    m_item = item;
    TextManager& texts = TextManager::Instance();
    // This refers to data reached through m_item, so it must be taken after the item has been
    // copied in.
    const EquipmentInfo& piece = m_item.GetMainProduct();

    m_nameLabel = MakeLabel(texts.Text(13, m_item.id), "fonts/basic");
    Place(m_nameLabel, -41.f, 14.f);
    m_nameLabel->setScale(0.6f);
    m_nameLabel->setAnchorPoint(engine::CCPoint(0.f, 0.5f));
    FitBefore(m_nameLabel, kNameRight);
    addChild(m_nameLabel, 2);

    // What wearing the piece would change, side by side under the name (written by Refresh).
    float x = -41.f;
    for (const StatLine& line : kStatLines) {
        // A stat the piece lacks does not move x on, so the figures close up: health and agility
        // without damage stand at -31 and 13.
        if (!piece.HasStat(line.stat)) continue;
        LabelSpriteDesc desc;
        // The "+0" only holds the place until Refresh writes the real difference.
        desc.InitIcon(line.picture, "+0");
        desc.font = texts.GetFontFile("fonts/small");
        LabelSprite* label = LabelSprite::create(desc);
        if (label == nullptr) continue;
        Place(label, x + 10.f, 0.f);
        label->setScale(kSmallTextScale);
        addChild(label, 2);
        m_statLabels.push_back({label, line.stat});
        x += kStatStep;
    }

    // The picture opens the piece's information, as an upgrade's does.
    m_icon = AddIcon(m_item.icon, true);

    // The price is always the one for 0 owned, since a piece is sold only while the player does
    // not have it.
    m_price = AddPrice(m_item.GetPrice(0, false));

    m_buyButton = AddRowButton("Buttons/btn_buy_off.png", "Buttons/btn_buy_on.png");
    // Buying does not dress the hero: putting the piece on is this second, captioned step.
    m_equipButton = AddRowButton("Buttons/btn_equip_off.png", "Buttons/btn_equip_on.png", kTextPutOn);

    m_minLevelLabel = AddMinLevelNote();

    m_checkMark = AddCheckMark();

    AddOldPrice(-12.f, m_oldPriceLabel, m_strikeLine);

    SetRowSize();
    return true;
}

// The slot stored in the product's own stats wins; the offer's subcategory serves only when the
// product names none.
EShopSubcategory ShopNodeOutfit::GetSlot() const {
    const EquipmentInfo& piece = m_item.GetMainProduct();
    return piece.HasStat(StatSlot) ? static_cast<EShopSubcategory>(piece.GetStat(StatSlot)) : m_item.subcategory;
}

// The default piece of a slot counts as owned although the inventory may hold none, so it can be
// put back on but is never for sale.
bool ShopNodeOutfit::IsOwned() const {
    const EProducts product = m_item.GetMainProductId();
    return Inventory::Instance().GetCount(product) >= 1 || CharacterData::DefaultPiece(GetSlot()) == product;
}

bool ShopNodeOutfit::IsWorn() const { return CharacterData::Instance().GetWorn(GetSlot()) == m_item.GetMainProductId(); }

void ShopNodeOutfit::Refresh() {
    const bool owned = IsOwned();
    const bool worn = IsWorn();
    // The level matters only before the purchase. With a required level of 7, a hero at level 5
    // sees the note, and at level 7 the buy button. Once owned, the piece shows the put-on button
    // at any level, and the check mark while it is worn.
    const bool locked = !owned && CharacterData::Instance().GetLevel() < m_item.requiredLevel;

    if (m_checkMark != nullptr) m_checkMark->setVisible(worn);
    if (m_buyButton != nullptr) m_buyButton->setVisible(!owned && !locked);
    if (m_equipButton != nullptr) m_equipButton->setVisible(owned && !worn);
    if (m_price != nullptr) {
        m_price->setVisible(!owned);
        m_price->SetText(StringUtils::IntToString(m_item.GetPrice(0, false)));
    }
    m_minLevelLabel->setVisible(locked);
    std::string note = TextManager::Instance().Text(1, 24);
    StringUtils::ReplaceNumber(note, "{value}", static_cast<float>(m_item.requiredLevel));
    m_minLevelLabel->setString(note.c_str());
    // Centred near the buy button's place, the note keeps clear of the list's scroll bar.
    ScreenUtils::FitNodeWidth(m_minLevelLabel, kNoteWidth * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode),
                              kSmallTextScale);
    // The sale is looked up by the real inventory count, while showing it depends on IsOwned,
    // which also covers a default piece with a count of 0.
    const int32_t count = Inventory::Instance().GetCount(m_item.GetMainProductId());
    ShowSale(m_price, m_oldPriceLabel, m_strikeLine, m_item.GetSale(count), !owned);

    // Against the piece worn in the slot now.
    for (const Stat& line : m_statLabels) {
        // A negative number brings its own minus sign, so only the plus is added. No change reads
        // "+0" and counts as green; -5 is red.
        const int32_t bonus = CharacterData::Instance().GetStatBonus(line.stat, m_item.GetMainProductId());
        line.label->SetText((bonus >= 0 ? "+" : "") + StringUtils::IntToString(bonus));
        if (line.label->GetValueLabel() != nullptr) line.label->GetValueLabel()->setColor(bonus >= 0 ? kGreen : kRed);
    }
    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    // This runs after the texts are set, because their widths decide the spacing. It goes from
    // left to right, since each figure is measured from the one before it at its final place; the
    // first never moves.
    for (size_t i = 1; i < m_statLabels.size(); ++i) {
        engine::CCNode* before = m_statLabels[i - 1].label;
        engine::CCNode* figure = m_statLabels[i].label;
        // Extent's left side is zero or negative, so subtracting it adds room for the icon. At
        // scale 1, a figure at -31 reaching 40 to the right, followed by one reaching 9 to the
        // left, gives -31 + 40 + 3 + 9 = 21. That beats the minimum step's 13, so the second
        // figure moves to 21.
        const float after = before->getPositionX() + Extent(before).second + kStatGap * sx - Extent(figure).first;
        figure->setPositionX(std::max(before->getPositionX() + kStatStep * sx, after));
    }
}

void ShopNodeOutfit::UpdateVisibility(ScrollingList* list) {
    // The buy and equip buttons share their place.
    SetInView(ButtonInList(m_buyButton != nullptr ? m_buyButton : m_equipButton, list));
}

void ShopNodeOutfit::OnItemTapped(engine::CCObject* item) {
    // A button or icon whose picture could not be read is a null member, and a null item would
    // compare equal to it; this test keeps that from reaching isVisible().
    if (item == nullptr) return;
    // A hidden button does nothing, also from a tap already under way.
    if (item == m_buyButton && m_buyButton->isVisible()) Buy();
    else if (item == m_equipButton && m_equipButton->isVisible()) Equip();
    else if (item == m_icon) PopupWindow::Open(ShopNodeInfoPopup::create(m_item));
}

// Null means the slot has no name in the statistics; Buy then skips the report but completes the
// purchase as usual.
const char* ShopNodeOutfit::AnalyticsKind(EShopSubcategory slot) {
    switch (slot) {
        case SubcategoryWeapons: return "WEAPON";
        case SubcategoryHelmets: return "HELMET";
        case SubcategoryArmor: return "ARMOR";
        case SubcategoryGloves: return "GLOVE";
        case SubcategoryBoots: return "BOOT";
        default: return nullptr;
    }
}

void ShopNodeOutfit::Buy() {
    Inventory& inventory = Inventory::Instance();
    // The same conditions that show the buy button are tested again here, so the purchase does not
    // rest on what the row last displayed.
    if (IsOwned() || CharacterData::Instance().GetLevel() < m_item.requiredLevel) return;
    if (inventory.GetOfferState(m_item.id) == Inventory::kOfferUnavailable) {
        PopupWindow::Open(NotEnoughCoinsPopup::create(0));
        return;
    }
    // The inventory saves the purchase before the row shows it.
    if (!inventory.Buy(m_item.id)) return;
    // Reached only after a successful purchase. The piece now counts as owned, so the put-on
    // button takes the buy button's place.
    Refresh();
    ShopScene* scene = ShopScene::Current();
    if (scene != nullptr) scene->RefreshCrystals();
    if (const char* kind = AnalyticsKind(GetSlot())) {
        // The English name is used so that a piece is reported alike whatever language the shop is
        // shown in.
        const std::string name = StringUtils::ToIdentifier(TextManager::Instance().EnglishText(13, m_item.id));
        Analytics::Instance().OnInventoryItemBought(kind, name, CharacterData::Instance().GetLevel(),
                                                    inventory.GetCount(ProductCrystals));
    }
    SoundManager::Instance().PlayEffect("ui_click");
    if (scene != nullptr) scene->RefreshCharacterInfo();
}

void ShopNodeOutfit::Equip() {
    if (!IsOwned()) return;
    // The character data saves the outfit and recomputes the hero's values.
    CharacterData::Instance().Equip(GetSlot(), m_item.GetMainProductId());
    SoundManager::Instance().PlayEffect("ui_click");
    ShopScene* scene = ShopScene::Current();
    if (scene != nullptr) {
        // The piece worn before in the slot shows no more.
        scene->ResetHeroOutfit();
        // The new outfit is applied after the reset; in the opposite order the reset would undo
        // it.
        scene->UpdateHeroOutfit();
        scene->RefreshCharacterInfo();
    }
    // The piece is now the worn one, so the check mark replaces the put-on button and the figures
    // are compared anew.
    Refresh();
}

}  // namespace game
