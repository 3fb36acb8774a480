/*
 * Places a value label against a caption or an icon, on either side of a gap around the node's
 * origin. create runs Build first, which makes the children and pulls in the text source's first
 * string, and then init, which needs the value label for its height. Later text changes go through
 * SetText, directly or by way of Refresh, and Centre then shifts caption and value so that the
 * pair stays balanced when that option is on.
 */
#include "Game/Assets/LabelSprite.h"

#include <algorithm>
#include <cmath>

#include "Game/Assets/TextureManager.h"
#include "Game/Texts/TextManager.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

// The description is blanked first, here and in the other Init functions, so spacing, font and the
// other options must be set afterwards; earlier values are lost.
void LabelSpriteDesc::InitCaption(const std::string& caption_, const std::string& value_) {
    *this = LabelSpriteDesc{};
    caption = caption_;
    value = value_;
}
void LabelSpriteDesc::InitCaptionSource(const std::string& caption_, const TextSource& source) {
    *this = LabelSpriteDesc{};
    caption = caption_;
    textSource = source;
}
void LabelSpriteDesc::InitIcon(const std::string& icon_, const std::string& value_) {
    *this = LabelSpriteDesc{};
    icon = icon_;
    value = value_;
}
void LabelSpriteDesc::InitIconSource(const std::string& icon_, const TextSource& source) {
    *this = LabelSpriteDesc{};
    icon = icon_;
    textSource = source;
}

LabelSprite* LabelSprite::create(const LabelSpriteDesc& desc) {
    auto* widget = new LabelSprite(desc);
    // Build has to come first because init reads m_valueLabel; if either fails, the widget is
    // deleted before it reaches the autorelease pool.
    if (!widget->Build() || !widget->init()) {
        delete widget;
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

LabelSprite::~LabelSprite() = default;

bool LabelSprite::Build() {
    m_textSource = m_desc.textSource;
    const std::string font = !m_desc.font.empty() ? m_desc.font : TextManager::Instance().GetFontFile("fonts/basic");
    m_valueLabel = engine::CCLabelBMFont::create(m_desc.value.c_str(), font.c_str());
    if (m_valueLabel == nullptr) {
        engine::CCLog("LabelSprite: font %s cannot be read", font.c_str());
        return false;
    }
    m_text = m_desc.value;
    addChild(m_valueLabel);
    // The source's text replaces desc.value before anything is measured; Centre does nothing yet,
    // as there is no caption.
    Refresh();

    const float half = m_desc.spacing * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode) / 2.f;
    if (!m_desc.caption.empty()) {
        m_captionLabel = engine::CCLabelBMFont::create(m_desc.caption.c_str(), font.c_str());
        if (m_captionLabel != nullptr) {
            addChild(m_captionLabel);
            m_captionLabel->setAnchorPoint(engine::CCPoint(1.f, 0.5f));
            m_valueLabel->setAnchorPoint(engine::CCPoint(0.f, 0.5f));
            m_captionLabel->setPosition(engine::CCPoint(-half, 0.f));
            m_valueLabel->setPosition(engine::CCPoint(half, 0.f));
            const float limit = std::trunc(m_desc.captionWidthLimit);
            const float width = m_captionLabel->getContentSize().width;
            // A long caption shrinks to the limit and a short one is not enlarged: limit 120 and
            // width 160 give scale 0.75, width 100 gives 1.
            if (limit >= 1.f && width > 0.f) m_captionLabel->setScale(std::min(limit / width, 1.f));
            Centre();
        }
    }
    if (!m_desc.icon.empty()) {
        m_icon = TextureManager::Instance().CreateSprite(m_desc.icon, 1);
        if (m_icon == nullptr) {
            // No picture: the widget goes on without an icon.
            engine::CCLog("LabelSprite: icon frame \"%s\" is not in any loaded sheet", m_desc.icon.c_str());
        } else {
            addChild(m_icon);
            if (!m_desc.iconAfterValue) {
                m_icon->setAnchorPoint(engine::CCPoint(1.f, 0.5f));
                m_icon->setPosition(engine::CCPoint(-half, 0.f));
                m_valueLabel->setAnchorPoint(engine::CCPoint(0.f, 0.5f));
                m_valueLabel->setPosition(engine::CCPoint(half, 0.f));
            } else {
                m_valueLabel->setAnchorPoint(engine::CCPoint(1.f, 0.5f));
                m_valueLabel->setPosition(engine::CCPoint(-half, 0.f));
                m_icon->setAnchorPoint(engine::CCPoint(0.f, 0.5f));
                m_icon->setPosition(engine::CCPoint(half, 0.f));
            }
        }
    }
    return true;
}

bool LabelSprite::init() {
    if (!CCNodeRGBA::init()) return false;
    // The width is reported as 0, and the height is that of the value at creation; SetText does
    // not update it.
    setContentSize(engine::CCSize(0.f, m_valueLabel->getContentSize().height));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void LabelSprite::SetText(const std::string& text) {
    m_text = text;
    if (m_valueLabel != nullptr) m_valueLabel->setString(text.c_str());
    Centre();
}

void LabelSprite::Centre() {
    if (!m_desc.centred || m_captionLabel == nullptr || m_valueLabel == nullptr) return;
    const float half = m_desc.spacing * ScreenUtils::GetScaleX(ScreenUtils::CurrentScaleMode) / 2.f;
    // With half 5, a caption 60 wide and a value 20 wide, before is 65, after 25 and shift 20: the
    // caption spans -45 to 15 and the value 25 to 45.
    const float before = m_captionLabel->getContentSize().width * m_captionLabel->getScaleX() + half;
    const float after = m_valueLabel->getContentSize().width * m_valueLabel->getScaleX() + half;
    const float shift = (before - after) / 2.f;
    m_captionLabel->setPosition(engine::CCPoint(shift - half, 0.f));
    m_valueLabel->setPosition(engine::CCPoint(shift + half, 0.f));
}

// Without a source the current text stays; with one, its result overwrites whatever SetText put
// there.
void LabelSprite::Refresh() {
    if (m_textSource) SetText(m_textSource());
}

}  // namespace game
