/*
 * Builds a bitmap-font label from a category and text id: create makes and initialises it, and
 * initWithTextId looks up the text and font file in TextManager and hands both to the base class.
 */
#include "Game/Texts/LocalizableBMLabel.h"

#include <memory>

#include "Game/Texts/TextFormat.h"
#include "Game/Texts/TextManager.h"

namespace game {

LocalizableBMLabel* LocalizableBMLabel::create(int category, int textId, const std::string& fontName, float width,
                                               engine::CCTextAlignment alignment, const engine::CCPoint& imageOffset) {
    auto label = std::make_unique<LocalizableBMLabel>();
    if (!label->initWithTextId(category, textId, std::string(), fontName, width, alignment, imageOffset)) {
        return nullptr;  // the engine leaves a failed label to its owner: freed here
    }
    // The autorelease pool takes over the object's reference, so the unique_ptr must let go of it,
    // or the label would be deleted twice.
    label->autorelease();
    return label.release();
}

bool LocalizableBMLabel::initWithTextId(int category, int textId, const std::string& argument,
                                        const std::string& fontName, float width, engine::CCTextAlignment alignment,
                                        const engine::CCPoint& imageOffset) {
    // The argument has to be stored before FormatText runs below, since that reads the member.
    m_argument = argument;
    m_category = category;
    m_textId = textId;
    m_fontName = fontName;
    TextManager& texts = TextManager::Instance();
    const std::string text = textId < 1 ? std::string() : FormatText(texts.Text(category, textId));
    return initWithString(text.c_str(), texts.GetFontFile(m_fontName), width, alignment, imageOffset);
}

std::string LocalizableBMLabel::FormatText(const std::string& text) const {
    return FillFirstArgument(text, m_argument);
}

}  // namespace game
