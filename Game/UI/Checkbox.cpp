/*
 * Builds a two-picture toggle item with a caption and puts itself between the engine and the
 * caller. The engine's activation goes to OnToggle, which plays the click and then calls the
 * stored target and selector.
 */
#include "Game/UI/Checkbox.h"

#include "Game/Assets/SoundManager.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/MenuItemSpriteSheet.h"

namespace game {

namespace {
constexpr GLubyte kEnabledGrey = 255;
constexpr GLubyte kDisabledGrey = 150;
}  // namespace

Checkbox* Checkbox::create(const std::string& uncheckedFrame, const std::string& checkedFrame, int textId,
                           engine::CCObject* target, engine::SEL_MenuHandler selector) {
    auto* box = new Checkbox();
    if (!box->init(uncheckedFrame, checkedFrame, textId, target, selector)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool Checkbox::init(const std::string& uncheckedFrame, const std::string& checkedFrame, int textId,
                    engine::CCObject* target, engine::SEL_MenuHandler selector) {
    // No separate pressed look: both states show the same picture pressed and not.
    CCMenuItemSpriteSheet* unchecked = CCMenuItemSpriteSheet::createNoTarget(uncheckedFrame.c_str(),
                                                                             uncheckedFrame.c_str());
    CCMenuItemSpriteSheet* checked = CCMenuItemSpriteSheet::createNoTarget(checkedFrame.c_str(), checkedFrame.c_str());
    // This picture becomes index 0; the checked one is added further down as index 1, the order
    // IsChecked and SetChecked rely on.
    if (unchecked == nullptr || checked == nullptr || !initWithItem(unchecked)) return false;
    // The item's own target is the box, so the caller's target is kept apart in m_target and
    // reached through OnToggle.
    CCMenuItem::setTarget(this, menu_selector(Checkbox::OnToggle));
    TextManager& texts = TextManager::Instance();
    m_label = engine::CCLabelBMFont::create(texts.Text(1, textId).c_str(), texts.GetFontFile("fonts/basic"));
    if (m_label == nullptr) return false;  // the font cannot be loaded
    addChild(m_label);
    m_label->setAnchorPoint(engine::CCPoint(0.f, 0.5f));
    // Needs both the label and the box's content size, so it comes after initWithItem and the
    // label's creation.
    SetLabelOffset(0);
    addSubItem(checked);
    m_target = target;
    m_selector = selector;
    return true;
}

void Checkbox::SetLabelOffset(int offset) {
    m_labelOffset = offset;
    // The label is anchored at its left middle: a box 40 wide with offset 5 puts the caption's
    // left edge at x 45, and half its height as y sets its bottom level with the box's.
    m_label->setPosition(engine::CCPoint(getContentSize().width + static_cast<float>(offset),
                                         m_label->getContentSize().height * 0.5f));
}

void Checkbox::SetEnabled(bool enabled) {
    setEnabled(enabled);
    const GLubyte g = enabled ? kEnabledGrey : kDisabledGrey;
    setColor(engine::ccc3(g, g, g));
    m_label->setColor(engine::ccc3(g, g, g));
}

void Checkbox::OnToggle(engine::CCObject*) {
    SoundManager::Instance().PlayEffect("ui_click");
    // The box passes itself as sender, so the receiver can ask it for IsChecked.
    if (m_target != nullptr && m_selector != nullptr) (m_target->*m_selector)(this);
}

}  // namespace game
