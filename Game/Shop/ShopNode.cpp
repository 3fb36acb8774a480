/*
 * Supplies the common parts of a shop list row: helpers that build its icon, prices, buttons and
 * notes, and the touch handling that ends in OnItemTapped. Buttons in m_menu reach that method as
 * menu items, while children tagged kTappableTag are found by the row's own hit test in TouchBegan
 * and TouchEnded. Those two are fed by the scene's touch controller, with which the row is
 * registered between onEnter and onExit. SetTouchEnabled governs both routes, and ShowSale keeps
 * the old price, its strike and the badge in step.
 */
#include "Game/Shop/ShopNode.h"

#include "Game/Assets/LabelSprite.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/StringUtils.h"
#include "Game/Shop/SaleBadge.h"
#include "Game/Texts/TextManager.h"
#include "Game/Utils/ScreenUtils.h"
#include "Game/Shop/ShopScene.h"
#include "Game/UI/FenwaxMenu.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/MenuTouchController.h"
#include "Game/UI/ScrollingList.h"

namespace game {
namespace {

const engine::ccColor3B kRed{255, 100, 100};
constexpr float kCaptionMargin = 8.f;  // points of a captioned button's face left either side of its caption

// The one touch of a single-finger set, or null.
engine::CCTouch* SingleTouch(engine::CCSet* touches) {
    if (touches == nullptr || touches->count() != 1) return nullptr;
    return static_cast<engine::CCTouch*>(touches->anyObject());
}

}  // namespace

// Fails only when the node or its menu cannot be made. The menu has to exist before AddRowButton
// is called, which adds to it without a check.
bool ShopNode::Init(ShopCategory* owner) {
    if (!engine::CCNode::init()) return false;
    m_owner = owner;
    m_menu = FenwaxMenu::create();
    if (m_menu == nullptr) return false;
    addChild(m_menu, kMenuZ);
    m_menu->setPosition(engine::CCPointZero);
    // Without the badge's frame the row simply shows no sale.
    m_saleBadge = SaleBadge::create(engine::CCPoint(-89.f * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode),
                                                    -22.f * ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode)));
    if (m_saleBadge != nullptr) {
        addChild(m_saleBadge, kBadgeZ);
        m_saleBadge->setVisible(false);
    }
    return true;
}

// Sets the row's own flag and the menu's together; FindTouchedItem reads the menu's flag as well,
// so icons and buttons stop responding at the same time.
void ShopNode::SetTouchEnabled(bool enabled) {
    m_touchEnabled = enabled;
    if (m_menu != nullptr) m_menu->touchFlag = enabled;
}

void ShopNode::Activate() {
    // A row scrolled out of view becomes active but takes no touches until SetInView(true).
    SetTouchEnabled(m_inView);
    m_active = true;
}

void ShopNode::Deactivate() {
    SetTouchEnabled(false);
    m_active = false;
}

void ShopNode::SetInView(bool inView) {
    // Remembered so that a later Activate can restore the right touch state.
    m_inView = inView;
    SetTouchEnabled(inView);
}

// Tests one point, not the whole button. For a row button, anchored at (0.5, 0), it is the middle
// of the lower edge, so a button cut off at the top of the clip can still count as inside. Null
// arguments give false.
bool ShopNode::ButtonInList(engine::CCNode* button, ScrollingList* list) {
    if (button == nullptr || list == nullptr) return false;
    const engine::CCSize size = button->getContentSize();
    const engine::CCPoint anchor = button->getAnchorPoint();
    engine::CCPoint point = button->convertToWorldSpace(engine::CCPointZero);
    point.x += size.width * anchor.x;
    point.y -= size.height * anchor.y;
    const engine::CCRect clip = list->GetClipRect();
    return point.x >= clip.getMinX() && point.x <= clip.getMaxX() && point.y >= clip.getMinY() &&
           point.y <= clip.getMaxY();
}

void ShopNode::Place(engine::CCNode* node, float x, float y) {
    if (node == nullptr) return;
    ScreenUtils::NodeSetPos(node, engine::CCPointZero, engine::CCPoint(x, y), false);
}

// Shrinks a label so that it ends before right, given in design points. Room is measured from the
// label's position, which suits labels anchored at their left, and text, scale and position must
// be set beforehand. At screen scale 1, right = 60 and x = -20 leave 80; a label 100 wide is
// scaled by 0.8. It is never enlarged, and is left alone when there is no room at all.
void ShopNode::FitBefore(engine::CCLabelBMFont* label, float right) {
    if (label == nullptr) return;
    const float room = right * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode) - label->getPositionX();
    const float width = label->getContentSize().width * label->getScaleX();
    if (room > 0.f && width > room) label->setScale(label->getScale() * room / width);
}

engine::CCLabelBMFont* ShopNode::MakeLabel(const std::string& text, const char* fontBase) {
    engine::CCLabelBMFont* label = engine::CCLabelBMFont::create(text.c_str(), TextManager::Instance().GetFontFile(fontBase));
    // Falls back to an empty label, since AddMinLevelNote and AddOldPrice use the result without a
    // null check.
    return label != nullptr ? label : engine::CCLabelBMFont::create();
}

engine::CCSprite* ShopNode::AddIcon(const std::string& icon, bool tappable) {
    engine::CCSprite* sprite = TextureManager::Instance().CreateSprite(icon + ".png", 1);
    if (sprite == nullptr) return nullptr;
    Place(sprite, -72.f, -3.f);
    // The tag is what makes FindTouchedItem consider the icon; without it, taps pass over it.
    if (tappable) sprite->setTag(kTappableTag);
    addChild(sprite, 2);
    return sprite;
}

LabelSprite* ShopNode::AddPrice(int value) {
    LabelSpriteDesc desc;
    desc.InitIcon("ui_crystal_small.png", StringUtils::IntToString(value));
    desc.font = TextManager::Instance().GetFontFile("fonts/small");
    LabelSprite* price = LabelSprite::create(desc);
    if (price == nullptr) return nullptr;
    Place(price, -20.f, -17.f);
    price->setScale(kSmallTextScale);
    addChild(price, 11);
    return price;
}

CCMenuItemSpriteSheet* ShopNode::AddRowButton(const char* offFrame, const char* onFrame) {
    CCMenuItemSpriteSheet* button =
        CCMenuItemSpriteSheet::createNoDisabled(offFrame, onFrame, this, menu_selector(ShopNode::OnItemTapped));
    if (button == nullptr) return nullptr;
    Place(button, 74.f, -32.f);
    button->setAnchorPoint(engine::CCPoint(0.5f, 0.f));
    m_menu->addChild(button, 1);
    return button;
}

// Variant with a localised caption, whose label is fitted to the face less kCaptionMargin.
CCMenuItemSpriteSheet* ShopNode::AddRowButton(const char* offFrame, const char* onFrame, int captionTextId) {
    CCMenuItemSpriteLabel* button = CCMenuItemSpriteLabel::createLocalized(
        1, captionTextId, "fonts/small", offFrame, onFrame, nullptr, this, menu_selector(ShopNode::OnItemTapped));
    if (button == nullptr) return nullptr;
    if (button->GetLabel() != nullptr)
        ScreenUtils::FitNodeWidth(button->GetLabel(), button->getContentSize().width - kCaptionMargin, 1.f);
    // As wide as the buy button's place allows, its right edge where the buy button's is.
    Place(button, 96.f - button->getContentSize().width * 0.5f, -32.f);
    button->setAnchorPoint(engine::CCPoint(0.5f, 0.f));
    m_menu->addChild(button, 1);
    return button;
}

engine::CCLabelBMFont* ShopNode::AddMinLevelNote() {
    engine::CCLabelBMFont* note = MakeLabel("", "fonts/small");
    note->setColor(kRed);
    note->setScale(kSmallTextScale);
    Place(note, 58.f, -20.f);
    addChild(note, 2);
    return note;
}

engine::CCSprite* ShopNode::AddCheckMark() {
    engine::CCSprite* mark = TextureManager::Instance().CreateSprite("check.png", 1);
    if (mark == nullptr) return nullptr;
    Place(mark, 70.f, -10.f);
    addChild(mark, 0);
    return mark;
}

// Hands back both parts through the references. The label is always set; the strike may be null,
// which ShowSale allows for.
void ShopNode::AddOldPrice(float y, engine::CCLabelBMFont*& label, engine::CCSprite*& strike) {
    label = MakeLabel("", "fonts/small");
    Place(label, -20.f, y);
    label->setAnchorPoint(engine::CCPoint(0.f, 0.5f));
    label->setColor(kRed);
    label->setScale(kSmallTextScale);
    addChild(label, 2);

    strike = TextureManager::Instance().CreateSprite("separator300.png", 1);
    if (strike == nullptr) return;
    strike->setColor(kRed);
    addChild(strike, 0);
    // Copies the label's place, so the label has to be positioned first; ShowSale later adjusts
    // only x and the width.
    strike->setPosition(label->getPosition());
}

void ShopNode::SetRowSize() {
    setContentSize(engine::CCSize(194.f * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode),
                                  65.f * ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode)));
}

// Here sale is the number written into the struck-out label, not a discount. Zero or less hides
// label, strike and badge; otherwise show decides whether they appear, though text and strike are
// laid out either way.
void ShopNode::ShowSale(LabelSprite* price, engine::CCLabelBMFont* oldPrice, engine::CCSprite* strike, int sale,
                        bool show) {
    if (oldPrice == nullptr) return;
    oldPrice->setVisible(false);
    if (sale > 0) {
        if (price != nullptr && price->GetValueLabel() != nullptr)
            price->GetValueLabel()->setPosition(engine::CCPoint(0.f, -4.f));
        oldPrice->setVisible(show);
        oldPrice->setString(StringUtils::IntToString(sale).c_str());
        if (strike != nullptr) {
            const float width = strike->getContentSize().width;
            const float text = oldPrice->getContentSize().width * oldPrice->getScaleX();
            // The strike is 4 points longer than the text: text 30 wide on a picture 300 wide
            // gives a scale of 34 / 300. The label is anchored at its left, so its middle is half
            // the text width further right.
            if (width > 0.f) strike->setScaleX((text + 4.f) / width);
            strike->setPositionX(oldPrice->getPositionX() + text * 0.5f + 0.5f);
        }
    }
    // Strike and badge copy the label's final state, so the three cannot disagree.
    const bool shown = oldPrice->isVisible();
    if (strike != nullptr) strike->setVisible(shown);
    if (m_saleBadge != nullptr) m_saleBadge->setVisible(shown);
}

void ShopNode::onEnter() {
    engine::CCNode::onEnter();
    ShopScene* scene = ShopScene::Current();
    // The flag keeps the row from being added twice. Without a scene or controller it stays false
    // and onExit has nothing to remove.
    if (scene != nullptr && scene->GetTouchController() != nullptr && !m_registered) {
        scene->GetTouchController()->AddListener(this);
        m_registered = true;
    }
}

void ShopNode::onExit() {
    engine::CCNode::onExit();
    ShopScene* scene = ShopScene::Current();
    if (scene != nullptr && scene->GetTouchController() != nullptr && m_registered)
        scene->GetTouchController()->RemoveListener(this);
    // Cleared even when the scene is already gone, so that the row registers again the next time
    // it enters.
    m_registered = false;
}

// Only remembers where the touch began and on which item; the decision falls in TouchEnded.
void ShopNode::TouchBegan(engine::CCSet* touches, engine::CCEvent*) {
    engine::CCTouch* touch = SingleTouch(touches);
    if (!m_touchEnabled || touch == nullptr || !m_active) return;
    m_touchStart = touch->getLocation();
    m_touchedItem = FindTouchedItem(m_touchStart);
}

void ShopNode::TouchEnded(engine::CCSet* touches, engine::CCEvent*) {
    engine::CCTouch* touch = SingleTouch(touches);
    if (!m_touchEnabled || touch == nullptr || m_touchedItem == nullptr || !m_active) return;
    const engine::CCPoint end = touch->getLocation();
    const float dx = end.x - m_touchStart.x;
    const float dy = end.y - m_touchStart.y;
    engine::CCNode* item = m_touchedItem;
    // Cleared before the handler runs, so one touch yields at most one tap.
    m_touchedItem = nullptr;
    // A tap must end close to its start and on the same item, which keeps a scrolling drag from
    // counting. Squared lengths avoid a root: a move of (3, 4) is compared as 25.
    if (dx * dx + dy * dy < kTapDistanceSquared && FindTouchedItem(end) == item) OnItemTapped(item);
}

// Returns the first visible tagged child under a world point, in child order, or null. Nothing is
// found while the menu's touchFlag is off.
engine::CCNode* ShopNode::FindTouchedItem(const engine::CCPoint& point) {
    engine::CCArray* children = getChildren();
    if (children == nullptr) return nullptr;
    const bool accepting = m_menu == nullptr || m_menu->touchFlag;
    const engine::CCAffineTransform toWorld = nodeToWorldTransform();
    for (unsigned i = 0; i < children->count(); ++i) {
        auto* child = static_cast<engine::CCNode*>(children->objectAtIndex(i));
        if (!child->isVisible() || child->getTag() != kTappableTag) continue;
        if (!accepting) continue;
        const engine::CCSize size(child->getContentSize().width * child->getScaleX(),
                                  child->getContentSize().height * child->getScaleY());
        const engine::CCPoint anchor = child->getAnchorPoint();
        // The child's lower left corner in the row's coordinates, taken from its position, anchor
        // and scaled size, and then converted to world space to match the touch.
        const engine::CCPoint corner(child->getPositionX() - size.width * anchor.x,
                                     child->getPositionY() - size.height * anchor.y);
        const engine::CCPoint origin = engine::CCPointApplyAffineTransform(corner, toWorld);
        if (point.x >= origin.x && point.x <= origin.x + size.width && point.y >= origin.y &&
            point.y <= origin.y + size.height)
            return child;
    }
    return nullptr;
}

}  // namespace game
