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
constexpr int32_t kImmortalityBoostItem = 701;
constexpr int32_t kMagnetBoostItem = 702;
const engine::ccColor3B kRed{255, 100, 100};
}  // namespace

ShopNodeConsumable* ShopNodeConsumable::create(const ShopItem& item, ShopCategory* owner) {
    auto* row = new ShopNodeConsumable();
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
    ScreenUtils::FitNodeWidth(m_nameLabel, 135.f, 1.0f);
    m_nameLabel->setAnchorPoint(engine::CCPoint(0.f, 0.5f));
    addChild(m_nameLabel, 2);

    m_durationLabel = MakeLabel("", "fonts/small");
    Place(m_durationLabel, -41.f, 0.f);
    m_durationLabel->setAnchorPoint(engine::CCPoint(0.f, 0.5f));
    m_durationLabel->setScale(kSmallTextScale);
    addChild(m_durationLabel, 2);

    m_icon = TextureManager::Instance().CreateSprite(m_item.icon + ".png", 1);
    if (m_icon != nullptr) {
        Place(m_icon, -72.f, -3.f);
        addChild(m_icon, 2);
    }

    LabelSpriteDesc priceDesc;
    priceDesc.InitIcon("ui_crystal_small.png", StringUtils::IntToString(m_item.GetPrice(owned, false)));
    priceDesc.font = texts.GetFontFile("fonts/small");
    m_price = LabelSprite::create(priceDesc);
    if (m_price != nullptr) {
        Place(m_price, -20.f, -17.f);
        m_price->setScale(kSmallTextScale);
        addChild(m_price, 11);
    }

    m_buyButton = CCMenuItemSpriteSheet::createNoDisabled("Buttons/btn_buy_off.png", "Buttons/btn_buy_on.png", this,
                                                          menu_selector(ShopNode::OnItemTapped));
    if (m_buyButton != nullptr) {
        Place(m_buyButton, 74.f, -32.f);
        m_buyButton->setAnchorPoint(engine::CCPoint(0.5f, 0.f));
        m_menu->addChild(m_buyButton, 1);
    }

    m_checkMark = TextureManager::Instance().CreateSprite("check.png", 1);
    if (m_checkMark != nullptr) {
        Place(m_checkMark, 70.f, -10.f);
        addChild(m_checkMark, 0);
    }

    m_oldPriceLabel = MakeLabel("", "fonts/small");
    Place(m_oldPriceLabel, -20.f, -11.f);
    m_oldPriceLabel->setAnchorPoint(engine::CCPoint(0.f, 0.5f));
    m_oldPriceLabel->setColor(kRed);
    m_oldPriceLabel->setScale(kSmallTextScale);
    addChild(m_oldPriceLabel, 2);

    m_strikeLine = TextureManager::Instance().CreateSprite("separator300.png", 1);
    if (m_strikeLine != nullptr) {
        m_strikeLine->setColor(kRed);
        addChild(m_strikeLine, 0);
        m_strikeLine->setPosition(m_oldPriceLabel->getPosition());
    }

    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    const float sy = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    setContentSize(engine::CCSize(194.f * sx, 65.f * sy));
    return true;
}

void ShopNodeConsumable::Refresh() {
    const int32_t owned = Inventory::Instance().GetCount(m_item.GetMainProductId());
    const int32_t max = m_item.GetMainProduct().maxLevel;
    const int32_t heroLevel = CharacterData::Instance().GetLevel();
    auto required = m_item.levelValues.find(owned + 1);
    const int32_t requiredLevel = required != m_item.levelValues.end() ? required->second : m_item.requiredLevel;
    const bool complete = owned == max;

    if (m_checkMark != nullptr) m_checkMark->setVisible(complete);
    if (m_buyButton != nullptr) m_buyButton->setVisible(heroLevel >= requiredLevel && !complete);
    if (m_price != nullptr) {
        m_price->setVisible(!complete);
        m_price->SetText(StringUtils::IntToString(m_item.GetPrice(owned, false)));
    }

    float seconds = 0.f;
    if (m_item.id == kImmortalityBoostItem) seconds = Immortality::GetDuration();
    if (m_item.id == kMagnetBoostItem) seconds = Magnet::GetDuration();
    const int whole = static_cast<int>(seconds);
    if (whole >= 1) {
        const std::string text = TextManager::Instance().Text(1, 92) + ": " + StringUtils::IntToString(whole) + " s";
        m_durationLabel->setString(text.c_str());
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
    Analytics::Instance().OnInventoryItemBought("CONSUMABLES", name, character.GetLevel(),
                                                inventory.GetCount(ProductCrystals));
    SoundManager::Instance().PlayEffect("ui_click");
    if (scene != nullptr) scene->RefreshCharacterInfo();
}

}  // namespace game
