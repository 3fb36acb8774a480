/*
 * Implements the pressable items of a menu: a plain one, one drawn with images, one with a label
 * and one that cycles through sub-items. Each create function runs an init method and hands back
 * an autoreleased item. A press calls selected(), leaving or releasing calls unselected(), and a
 * release over the item then calls activate(), which ends in CCMenuItem::activate() and the
 * target's selector. The subclasses change only what is shown around those calls, and keep the
 * content size equal to what they show, because that size is the hit area.
 */
#include "Engine/Menus/CCMenuItem.h"

#include <cstdarg>

#include "Engine/Actions/CCActionInterval.h"
#include "Engine/Base/CCArray.h"
#include "Engine/Nodes/CCLabelProtocol.h"

namespace engine {

namespace {
// Ends each create function: a successful item is autoreleased, so a caller that wants to keep it
// must retain it or add it to a parent. A failed one is deleted and null is returned.
template <class T>
T* finish(T* item, bool ok) {
    if (ok) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}
}  // namespace

// --- CCMenuItem ----------------------------------------------------------------------------------

CCMenuItem* CCMenuItem::create() { return create(nullptr, nullptr); }

CCMenuItem* CCMenuItem::create(CCObject* target, SEL_MenuHandler selector) {
    auto* item = new CCMenuItem();
    return finish(item, item->initWithTarget(target, selector));
}

bool CCMenuItem::initWithTarget(CCObject* target, SEL_MenuHandler selector) {
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pListener = target;
    m_pfnSelector = selector;
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

// An item at (100, 50) of size 80 × 20 with the centre anchor gives origin (60, 40). Scale and
// rotation are not applied.
CCRect CCMenuItem::rect() {
    return CCRect(m_obPosition.x - m_obContentSize.width * m_obAnchorPoint.x,
                  m_obPosition.y - m_obContentSize.height * m_obAnchorPoint.y, m_obContentSize.width,
                  m_obContentSize.height);
}

// Does nothing when the item is disabled or has no target or selector. As the target is held by a
// plain pointer, clear it with setTarget() before the target is destroyed.
void CCMenuItem::activate() {
    CCObject* listener = m_pListener;
    SEL_MenuHandler selector = m_pfnSelector;
    if (m_bEnabled && listener && selector != nullptr) (listener->*selector)(this);
}

void CCMenuItem::setTarget(CCObject* target, SEL_MenuHandler selector) {
    m_pListener = target;
    m_pfnSelector = selector;
}

// --- CCMenuItemSprite ----------------------------------------------------------------------------

namespace {
// The setters find the old image through its member pointer, not its tag. While an image is being
// replaced, two children briefly carry the same tag.
enum { kNormalTag = 0x1, kSelectedTag = 0x2, kDisableTag = 0x3 };
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normal, CCNode* selected, CCNode* disabled) {
    return create(normal, selected, disabled, nullptr, nullptr);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normal, CCNode* selected, CCObject* target,
                                           SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

CCMenuItemSprite* CCMenuItemSprite::create(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* target,
                                           SEL_MenuHandler selector) {
    auto* item = new CCMenuItemSprite();
    return finish(item, item->initWithNormalSprite(normal, selected, disabled, target, selector));
}

bool CCMenuItemSprite::initWithNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled, CCObject* target,
                                            SEL_MenuHandler selector) {
    CCMenuItem::initWithTarget(target, selector);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    // setNormalImage() returns early for an image already held, so the size is set here as well.
    if (m_pNormalImage) setContentSize(m_pNormalImage->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;  // even without a normal image: the item then simply cannot be hit
}

// The early return keeps an image already in place from being added twice and then removed.
// Anchored at its lower-left corner, the image fills the content box. Only the normal image sets
// the size, and null shrinks the box to zero.
void CCMenuItemSprite::setNormalImage(CCNode* image) {
    if (image == m_pNormalImage) return;
    if (image) {
        addChild(image, 0, kNormalTag);
        image->setAnchorPoint(CCPoint(0, 0));
    }
    if (m_pNormalImage) removeChild(m_pNormalImage, true);
    m_pNormalImage = image;
    setContentSize(image ? image->getContentSize() : CCSizeZero);
    updateImagesVisibility();
}

// Leaves the content size alone: with a 100 × 40 normal image and a 120 × 50 selected one, the hit
// area stays 100 × 40. Null means a press keeps showing the normal image.
void CCMenuItemSprite::setSelectedImage(CCNode* image) {
    if (image == m_pSelectedImage) return;
    if (image) {
        addChild(image, 0, kSelectedTag);
        image->setAnchorPoint(CCPoint(0, 0));
    }
    if (m_pSelectedImage) removeChild(m_pSelectedImage, true);
    m_pSelectedImage = image;
    updateImagesVisibility();
}

// Null is allowed: a disabled item then falls back to its normal image.
void CCMenuItemSprite::setDisabledImage(CCNode* image) {
    if (image == m_pDisabledImage) return;
    if (image) {
        addChild(image, 0, kDisableTag);
        image->setAnchorPoint(CCPoint(0, 0));
    }
    if (m_pDisabledImage) removeChild(m_pDisabledImage, true);
    m_pDisabledImage = image;
    updateImagesVisibility();
}

void CCMenuItemSprite::selected() {
    CCMenuItem::selected();
    // Without a normal image the pressed state is still recorded, but no image is switched.
    if (!m_pNormalImage) return;
    if (m_pDisabledImage) m_pDisabledImage->setVisible(false);
    if (m_pSelectedImage) {
        m_pNormalImage->setVisible(false);
        m_pSelectedImage->setVisible(true);
    } else {
        m_pNormalImage->setVisible(true);  // no pressed image: keep showing the normal one
    }
}

void CCMenuItemSprite::unselected() {
    CCMenuItem::unselected();
    if (!m_pNormalImage) return;
    m_pNormalImage->setVisible(true);
    if (m_pSelectedImage) m_pSelectedImage->setVisible(false);
    if (m_pDisabledImage) m_pDisabledImage->setVisible(false);
}

void CCMenuItemSprite::setEnabled(bool enabled) {
    // Without this return, enabling an already enabled item during a press would swap its pressed
    // image back to the normal one.
    if (m_bEnabled == enabled) return;
    CCMenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// Chooses by m_bEnabled alone and ignores the pressed state, so replacing an image during a press
// brings the normal one back.
void CCMenuItemSprite::updateImagesVisibility() {
    if (m_bEnabled) {
        if (m_pNormalImage) m_pNormalImage->setVisible(true);
        if (m_pSelectedImage) m_pSelectedImage->setVisible(false);
        if (m_pDisabledImage) m_pDisabledImage->setVisible(false);
    } else if (m_pDisabledImage) {
        if (m_pNormalImage) m_pNormalImage->setVisible(false);
        if (m_pSelectedImage) m_pSelectedImage->setVisible(false);
        m_pDisabledImage->setVisible(true);
    } else {
        if (m_pNormalImage) m_pNormalImage->setVisible(true);
        if (m_pSelectedImage) m_pSelectedImage->setVisible(false);
    }
}

// --- CCMenuItemLabel -----------------------------------------------------------------------------

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label) { return create(label, nullptr, nullptr); }

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label, CCObject* target, SEL_MenuHandler selector) {
    auto* item = new CCMenuItemLabel();
    return finish(item, item->initWithLabel(label, target, selector));
}

// Succeeds even with a null label. The colours are reset here, so call setDisabledColor() after
// it.
bool CCMenuItemLabel::initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector) {
    CCMenuItem::initWithTarget(target, selector);
    m_fOriginalScale = 1.f;
    m_tColorBackup = ccWHITE;
    m_tDisabledColor = ccc3(126, 126, 126);
    setLabel(label);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCMenuItemLabel::setLabel(CCNode* label) {
    if (label == m_pLabel) return;
    if (label) {
        addChild(label);
        // With the label's corner on the item's corner, the label's content size can serve
        // directly as the item's hit box.
        label->setAnchorPoint(CCPoint(0, 0));
        setContentSize(label->getContentSize());
    }
    if (m_pLabel) removeChild(m_pLabel, true);
    m_pLabel = label;
}

void CCMenuItemLabel::setString(const char* text) {
    // A label that does not implement CCLabelProtocol keeps its text, and a null label is skipped,
    // as dynamic_cast yields null for both.
    if (auto* label = dynamic_cast<CCLabelProtocol*>(m_pLabel)) label->setString(text);
    if (m_pLabel) setContentSize(m_pLabel->getContentSize());
}

void CCMenuItemLabel::activate() {
    if (!m_bEnabled) return;
    // Ends the shrink that unselected() has just started and restores the scale at once, so the
    // handler sees the item at its resting size. Other actions running on the item stop too.
    stopAllActions();
    setScale(m_fOriginalScale);
    CCMenuItem::activate();
}

void CCMenuItemLabel::selected() {
    if (!m_bEnabled) return;
    CCMenuItem::selected();
    // The resting scale is read only when no zoom is running. Pressed again at 1.1 on the way back
    // to 1, the item would otherwise record 1.1 and grow to 1.32 instead of 1.2.
    if (CCAction* zoom = getActionByTag(kZoomActionTag))
        stopAction(zoom);
    else
        m_fOriginalScale = getScale();
    CCAction* zoomIn = CCScaleTo::create(0.1f, m_fOriginalScale * 1.2f);
    zoomIn->setTag(kZoomActionTag);
    runAction(zoomIn);
}

void CCMenuItemLabel::unselected() {
    if (!m_bEnabled) return;
    CCMenuItem::unselected();
    // The zoom in must stop first, or two actions would drive the scale at once.
    stopActionByTag(kZoomActionTag);
    CCAction* zoomOut = CCScaleTo::create(0.1f, m_fOriginalScale);
    // Carries the same tag as the zoom in, so a press during the shrink finds it and keeps the
    // recorded resting scale.
    zoomOut->setTag(kZoomActionTag);
    runAction(zoomOut);
}

void CCMenuItemLabel::setEnabled(bool enabled) {
    // The colour is saved only on a real change. A second disable would otherwise save the
    // disabled colour as the backup, and enabling could not bring the first one back.
    if (m_bEnabled != enabled) {
        if (auto* label = dynamic_cast<CCRGBAProtocol*>(m_pLabel)) {
            if (!enabled) {
                m_tColorBackup = label->getColor();
                label->setColor(m_tDisabledColor);
            } else {
                label->setColor(m_tColorBackup);
            }
        }
    }
    CCMenuItem::setEnabled(enabled);
}

// --- CCMenuItemToggle ----------------------------------------------------------------------------

CCMenuItemToggle::~CCMenuItemToggle() { CC_SAFE_RELEASE(m_pSubItems); }

// The sub-items must end with a null pointer. A null first item gives an empty toggle.
CCMenuItemToggle* CCMenuItemToggle::createWithTarget(CCObject* target, SEL_MenuHandler selector, CCMenuItem* item,
                                                     ...) {
    CCArray* items = CCArray::create();
    if (item) {
        items->addObject(item);
        va_list args;
        va_start(args, item);
        while (CCMenuItem* next = va_arg(args, CCMenuItem*)) items->addObject(next);
        va_end(args);
    }
    return createWithTarget(target, selector, items);
}

CCMenuItemToggle* CCMenuItemToggle::createWithTarget(CCObject* target, SEL_MenuHandler selector, CCArray* items) {
    auto* toggle = new CCMenuItemToggle();
    return finish(toggle, toggle->initWithTarget(target, selector, items));
}

CCMenuItemToggle* CCMenuItemToggle::create() {
    auto* toggle = new CCMenuItemToggle();
    return finish(toggle, toggle->initWithItem(nullptr));
}

CCMenuItemToggle* CCMenuItemToggle::create(CCMenuItem* item) {
    auto* toggle = new CCMenuItemToggle();
    return finish(toggle, toggle->initWithItem(item));
}

bool CCMenuItemToggle::initWithItem(CCMenuItem* item) {
    CCArray* items = CCArray::create();
    if (item) items->addObject(item);
    return initWithTarget(nullptr, nullptr, items);
}

bool CCMenuItemToggle::initWithTarget(CCObject* target, SEL_MenuHandler selector, CCArray* items) {
    CCMenuItem::initWithTarget(target, selector);
    setSubItems(items ? items : CCArray::create());
    // No valid index equals this value, so setSelectedIndex(0) does not return early as unchanged.
    // With an empty list it stays, and selectedItem() returns null.
    m_uSelectedIndex = 0xffffffffu;
    setSelectedIndex(0);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Retains before releasing, so passing the array already held cannot free it. The array is shared
// with the caller, not copied, and neither the shown child nor the index is updated here.
void CCMenuItemToggle::setSubItems(CCArray* items) {
    CC_SAFE_RETAIN(items);
    CC_SAFE_RELEASE(m_pSubItems);
    m_pSubItems = items;
}

// Needs the array that initWithTarget() sets. The first sub-item added to an empty list is shown
// at once, and later ones wait for their turn.
void CCMenuItemToggle::addSubItem(CCMenuItem* item) {
    if (!item) return;
    m_pSubItems->addObject(item);
    if (m_pSubItems->count() == 1) {
        m_uSelectedIndex = 0xffffffffu;
        setSelectedIndex(0);
    }
}

// An index out of range or already current is ignored. The outgoing sub-item is removed without
// cleanup and stays alive through the array, ready to be shown again.
void CCMenuItemToggle::setSelectedIndex(unsigned int index) {
    if (index == m_uSelectedIndex || index >= m_pSubItems->count()) return;
    m_uSelectedIndex = index;
    if (CCNode* current = getChildByTag(kCurrentItemTag)) removeChild(current, false);
    auto* item = static_cast<CCMenuItem*>(m_pSubItems->objectAtIndex(index));
    addChild(item, 0, kCurrentItemTag);
    CCSize s = item->getContentSize();
    setContentSize(s);
    // Sub-items have a centre anchor by default, so the middle of the box makes them fill it: a 60
    // × 20 item goes to (30, 10).
    item->setPosition(CCPoint(s.width / 2, s.height / 2));
}

CCMenuItem* CCMenuItemToggle::selectedItem() {
    if (m_uSelectedIndex >= m_pSubItems->count()) return nullptr;
    return static_cast<CCMenuItem*>(m_pSubItems->objectAtIndex(m_uSelectedIndex));
}

void CCMenuItemToggle::activate() {
    // With three sub-items, index 2 moves to (2 + 1) % 3 = 0. The count check avoids a division by
    // zero. The handler reads the new index, and the sub-item's own activate() is not called.
    if (m_bEnabled && m_pSubItems->count() > 0) setSelectedIndex((m_uSelectedIndex + 1) % m_pSubItems->count());
    CCMenuItem::activate();
}

// The press is passed to the shown sub-item, which draws it. On release the menu calls
// unselected() before activate(), so the same sub-item is restored before the switch.
void CCMenuItemToggle::selected() {
    CCMenuItem::selected();
    if (CCMenuItem* item = selectedItem()) item->selected();
}

void CCMenuItemToggle::unselected() {
    CCMenuItem::unselected();
    if (CCMenuItem* item = selectedItem()) item->unselected();
}

void CCMenuItemToggle::setEnabled(bool enabled) {
    if (m_bEnabled == enabled) return;
    CCMenuItem::setEnabled(enabled);
    // Sub-items not shown are changed too, so a later switch shows the right state.
    for (CCObject* o : m_pSubItems->data()) static_cast<CCMenuItem*>(o)->setEnabled(enabled);
}

}  // namespace engine
