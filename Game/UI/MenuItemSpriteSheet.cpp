/*
 * Builds menu buttons whose images are looked up by sprite-frame name, with or without a caption
 * on top. The static creators differ in the arguments they take and end in Make, which allocates
 * the item, runs the matching init method and hands back an autoreleased object or null. The
 * caption inits run the plain button's init first, because the caption is centred on the size the
 * button has by then. AttachLabel then wraps the text node, places it and adds it as a child.
 */
#include "Game/UI/MenuItemSpriteSheet.h"

#include "Game/Assets/TextureManager.h"
#include "Game/Texts/LocalizableBMLabel.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

namespace {
// A null name gives a null sprite without a lookup, which is how an optional selected or disabled
// image is left out.
engine::CCSprite* FrameSprite(const char* name) {
    return name != nullptr ? TextureManager::Instance().CreateSprite(name, 1) : nullptr;
}

// The init step is passed in as a callable, so each class can run its own init method with its own
// arguments. An item whose init fails is deleted directly, since it has not been autoreleased yet.
// On success the caller must add the item to a parent or retain it before the autorelease pool
// drains.
template <typename T, typename Init>
T* Make(Init init) {
    auto* item = new T();
    if (!init(item)) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}
}  // namespace

CCMenuItemSpriteSheet* CCMenuItemSpriteSheet::create(const char* normal, const char* selected, const char* disabled,
                                                     engine::CCObject* target, engine::SEL_MenuHandler selector) {
    return Make<CCMenuItemSpriteSheet>([&](CCMenuItemSpriteSheet* item) {
        return item->initWithFrameNames(normal, selected, disabled, target, selector);
    });
}

CCMenuItemSpriteSheet* CCMenuItemSpriteSheet::createNoDisabled(const char* normal, const char* selected,
                                                               engine::CCObject* target,
                                                               engine::SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
}

CCMenuItemSpriteSheet* CCMenuItemSpriteSheet::createNoTarget(const char* normal, const char* selected) {
    return create(normal, selected, nullptr, nullptr, nullptr);
}

bool CCMenuItemSpriteSheet::initWithFrameNames(const char* normal, const char* selected, const char* disabled,
                                               engine::CCObject* target, engine::SEL_MenuHandler selector) {
    engine::CCSprite* normalImage = FrameSprite(normal);
    if (normalImage == nullptr) {
        // Without its frame (sheet not loaded, name misspelt) the button stays usable, unseen.
        normalImage = engine::CCSprite::create();
        // An empty sprite has no size of its own. These 44 by 44 points give the button an area to
        // touch and the caption something to be centred on.
        normalImage->setContentSize(engine::CCSize(44, 44));
    }
    return initWithNormalSprite(normalImage, FrameSprite(selected), FrameSprite(disabled), target, selector);
}

CCMenuItemSpriteLabel* CCMenuItemSpriteLabel::create(const char* text, const char* fontFile, const char* normal,
                                                     const char* selected, const char* disabled,
                                                     engine::CCObject* target, engine::SEL_MenuHandler selector) {
    return Make<CCMenuItemSpriteLabel>([&](CCMenuItemSpriteLabel* item) {
        return item->initWithText(text, fontFile, normal, selected, disabled, target, selector);
    });
}

CCMenuItemSpriteLabel* CCMenuItemSpriteLabel::createNoDisabled(const char* text, const char* fontFile,
                                                               const char* normal, const char* selected,
                                                               engine::CCObject* target,
                                                               engine::SEL_MenuHandler selector) {
    return create(text, fontFile, normal, selected, nullptr, target, selector);
}

CCMenuItemSpriteLabel* CCMenuItemSpriteLabel::createLocalized(int textCategory, int textId, const char* fontBaseName,
                                                              const char* normal, const char* selected,
                                                              const char* disabled, engine::CCObject* target,
                                                              engine::SEL_MenuHandler selector) {
    return Make<CCMenuItemSpriteLabel>([&](CCMenuItemSpriteLabel* item) {
        return item->initWithTextId(textCategory, textId, fontBaseName, normal, selected, disabled, target,
                                    selector);
    });
}

bool CCMenuItemSpriteLabel::initWithText(const char* text, const char* fontFile, const char* normal,
                                         const char* selected, const char* disabled, engine::CCObject* target,
                                         engine::SEL_MenuHandler selector) {
    // The button must be set up before the caption, because LayoutLabel reads its content size.
    if (!initWithFrameNames(normal, selected, disabled, target, selector)) return false;
    engine::CCLabelBMFont* label = engine::CCLabelBMFont::create(text != nullptr ? text : "", fontFile);
    // Returning false makes Make delete the half-built item, so the creator returns null.
    if (label == nullptr) return false;  // a font that cannot be loaded
    AttachLabel(label);
    return true;
}

bool CCMenuItemSpriteLabel::initWithTextId(int textCategory, int textId, const char* fontBaseName,
                                           const char* normal, const char* selected, const char* disabled,
                                           engine::CCObject* target, engine::SEL_MenuHandler selector) {
    if (!initWithFrameNames(normal, selected, disabled, target, selector)) return false;
    // The point given here does not decide where the caption ends up: AttachLabel wraps the label
    // and LayoutLabel positions the wrapper.
    LocalizableBMLabel* label = LocalizableBMLabel::create(textCategory, textId, fontBaseName, -1.f,
                                                           engine::kCCTextAlignmentLeft, engine::CCPoint(0, 0));
    if (label == nullptr) return false;
    AttachLabel(label);
    return true;
}

// Takes any text node, so both caption kinds share it. m_label is set before LayoutLabel runs,
// which would otherwise return without placing anything; addChild then keeps the wrapper alive.
void CCMenuItemSpriteLabel::AttachLabel(engine::CCNode* label) {
    m_label = engine::CCMenuItemLabel::create(label);
    LayoutLabel();
    addChild(m_label, 1);
}

// Works from the current content size, so it can be called again after the button's size changes.
// For a button of 100 by 44 at a vertical scale of 2, the caption goes to (50, 20): half of 44 is
// 22, less 1 times 2.
void CCMenuItemSpriteLabel::LayoutLabel() {
    if (m_label == nullptr) return;
    ScreenUtils::Init();
    const engine::CCSize size = getContentSize();
    const float sx = ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode);
    const float sy = ScreenUtils::GetScaleY(ScreenUtils::CurrentScaleMode);
    m_label->setPosition(engine::CCPoint(size.width * 0.5f + 0.f * sx, size.height * 0.5f - 1.f * sy));
}

// The null check lets this run on an item that has no caption yet.
void CCMenuItemSpriteLabel::setOpacity(GLubyte opacity) {
    if (m_label != nullptr) m_label->setOpacity(opacity);
    CCMenuItemSpriteSheet::setOpacity(opacity);
}

BackButton* BackButton::create(engine::CCObject* target, engine::SEL_MenuHandler selector) {
    // The frame name is passed twice, so the normal and selected states get a sprite each; there
    // is no disabled image.
    return Make<BackButton>(
        [&](BackButton* item) { return item->initWithFrameNames(kFrame, kFrame, nullptr, target, selector); });
}

}  // namespace game
