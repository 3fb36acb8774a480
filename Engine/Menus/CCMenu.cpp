/*
 * Builds a menu and turns one touch into a press, slide and release over its items. The create
 * functions gather items into an array that initWithArray() adds as children. A touch then runs
 * from ccTouchBegan() through ccTouchMoved() to ccTouchEnded() or ccTouchCancelled(), all sharing
 * m_eState and m_pSelectedItem. The selected item may be null in the tracking state, when the
 * finger has slid off the items. The menu takes no reference to the selected item, so whatever
 * ends tracking or removes that item must clear the pointer.
 */
#include "Engine/Menus/CCMenu.h"

#include <cstdarg>

#include "Engine/Base/CCArray.h"
#include "Engine/Director/CCDirector.h"
#include "Engine/Input/CCTouch.h"
#include "Engine/Menus/CCMenuItem.h"

namespace engine {

CCMenu* CCMenu::create() { return createWithArray(nullptr); }

// The list must end with a null pointer, which stops the va_arg loop. A null first item gives an
// empty menu and the remaining arguments are not read.
CCMenu* CCMenu::create(CCMenuItem* item, ...) {
    CCArray* items = CCArray::create();
    if (item) {
        items->addObject(item);
        va_list args;
        va_start(args, item);
        while (CCMenuItem* next = va_arg(args, CCMenuItem*)) items->addObject(next);
        va_end(args);
    }
    return createWithArray(items);
}

CCMenu* CCMenu::createWithItem(CCMenuItem* item) { return create(item, nullptr); }

CCMenu* CCMenu::createWithArray(CCArray* items) {
    auto* menu = new CCMenu();
    if (menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool CCMenu::init() { return initWithArray(nullptr); }

bool CCMenu::initWithArray(CCArray* items) {
    if (!CCLayerRGBA::init()) return false;
    setTouchPriority(kCCMenuHandlerPriority);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    m_bEnabled = true;
    CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    // With the anchor ignored for positioning, the menu's origin lands on the window centre, so
    // the align methods can lay items out around (0, 0).
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setContentSize(winSize);
    setPosition(CCPoint(winSize.width / 2, winSize.height / 2));
    if (items) {
        int z = 0;
        // Rising z values keep the array's order among the children, so where items overlap,
        // itemForTouch() finds the earlier one first.
        for (CCObject* o : items->data()) addChild(static_cast<CCNode*>(o), z++);
    }
    m_pSelectedItem = nullptr;
    m_eState = kCCMenuStateWaiting;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Lets go of a touch without activating anything. Repeating the call is harmless, as the state is
// then already waiting.
void CCMenu::stopTracking() {
    if (m_eState == kCCMenuStateTrackingTouch && m_pSelectedItem) m_pSelectedItem->unselected();
    m_pSelectedItem = nullptr;
    m_eState = kCCMenuStateWaiting;
}

void CCMenu::onExit() {
    stopTracking();
    CCLayerRGBA::onExit();
}

void CCMenu::removeChild(CCNode* child, bool cleanup) {
    // Drops the pointer before the base class can free the child. Tracking goes on: a later move
    // may select another item, and a release over nothing just returns to waiting.
    if (child && child == m_pSelectedItem) m_pSelectedItem = nullptr;
    CCLayerRGBA::removeChild(child, cleanup);
}

void CCMenu::setTouchEnabled(bool enabled) {
    // Unregistering while a touch is tracked: its end would never arrive, so let it go now.
    if (!enabled && m_bTouchEnabled) stopTracking();
    CCLayerRGBA::setTouchEnabled(enabled);
}

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch) {
    CCPoint location = touch->getLocation();
    for (CCObject* o : getChildren()->data()) {
        auto* item = dynamic_cast<CCMenuItem*>(o);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        CCPoint local = item->convertToNodeSpace(location);
        CCRect r = item->rect();
        // rect() is in the parent's space but the touch has been converted to the item's own, so
        // only the size is kept. An item of 100 × 40 is hit at local (99, 10) wherever it stands.
        r.origin = CCPointZero;
        if (r.containsPoint(local)) return item;
    }
    return nullptr;
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (m_eState != kCCMenuStateWaiting || !m_bVisible || !m_bEnabled) return false;
    // A hidden ancestor hides the menu too, though the menu's own visible flag stays set.
    for (CCNode* c = m_pParent; c; c = c->getParent())
        if (!c->isVisible()) return false;
    m_pSelectedItem = itemForTouch(touch);
    if (!m_pSelectedItem) return false;
    m_eState = kCCMenuStateTrackingTouch;
    m_pSelectedItem->selected();
    return true;
}

void CCMenu::ccTouchEnded(CCTouch*, CCEvent*) {
    if (m_eState != kCCMenuStateTrackingTouch) return;
    CCMenuItem* item = m_pSelectedItem;
    m_pSelectedItem = nullptr;
    // The state is reset before any callback, so a handler that disables touch or takes the menu
    // off the scene finds no tracked item to unselect again.
    m_eState = kCCMenuStateWaiting;
    if (!item) return;
    // The handler may remove the item or the whole menu.
    retain();
    item->retain();
    item->unselected();
    item->activate();
    item->release();
    release();
}

void CCMenu::ccTouchCancelled(CCTouch*, CCEvent*) { stopTracking(); }

void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (m_eState != kCCMenuStateTrackingTouch) return;
    CCMenuItem* current = itemForTouch(touch);
    if (current == m_pSelectedItem) return;
    if (m_pSelectedItem) m_pSelectedItem->unselected();
    m_pSelectedItem = current;
    if (m_pSelectedItem) m_pSelectedItem->selected();
}

void CCMenu::alignItemsVertically() { alignItemsVerticallyWithPadding(5.f); }

void CCMenu::alignItemsVerticallyWithPadding(float padding) {
    // Starting at minus one padding cancels the extra one the loop adds. Two items 40 high with
    // padding 5 give 85, so y starts at 42.5 and their centres land at 22.5 and -22.5.
    float height = -padding;
    for (CCObject* o : getChildren()->data())
        if (auto* item = dynamic_cast<CCMenuItem*>(o))
            height += item->getContentSize().height * item->getScaleY() + padding;
    float y = height / 2.f;
    for (CCObject* o : getChildren()->data()) {
        auto* item = dynamic_cast<CCMenuItem*>(o);
        if (!item) continue;
        float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(CCPoint(0, y - h / 2.f));
        y -= h + padding;
    }
}

void CCMenu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5.f); }

void CCMenu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (CCObject* o : getChildren()->data())
        if (auto* item = dynamic_cast<CCMenuItem*>(o))
            width += item->getContentSize().width * item->getScaleX() + padding;
    // Works from the left edge rightwards. Widths 100 and 60 with padding 5 total 165, so x starts
    // at -82.5 and the centres land at -32.5 and 52.5.
    float x = -width / 2.f;
    for (CCObject* o : getChildren()->data()) {
        auto* item = dynamic_cast<CCMenuItem*>(o);
        if (!item) continue;
        float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(CCPoint(x + w / 2.f, 0));
        x += w + padding;
    }
}

}  // namespace engine
