#pragma once
// A bitmap-font label made from a text key instead of a text: the text comes from the table of
// the language in force, its first "{0}" is filled with the argument, and it is drawn in that
// language's file of the given font.
#include <string>

#include "Engine/engine.h"

namespace game {

class LocalizableBMLabel : public engine::CCLabelBMFont {
public:
    LocalizableBMLabel() = default;
    ~LocalizableBMLabel() override = default;

    // A new autoreleased label with an empty argument, or null when its font cannot be loaded.
    // `fontName` is a font base name ("fonts/basic"); `width` in points (-1: automatic).
    static LocalizableBMLabel* create(int category, int textId, const std::string& fontName,
                                      float width = engine::kCCLabelAutomaticWidth,
                                      engine::CCTextAlignment alignment = engine::kCCTextAlignmentLeft,
                                      const engine::CCPoint& imageOffset = engine::CCPoint(0, 0));

    // A text id below 1 gives an empty label in the font. False when the font cannot be loaded.
    bool initWithTextId(int category, int textId, const std::string& argument, const std::string& fontName,
                        float width, engine::CCTextAlignment alignment, const engine::CCPoint& imageOffset);

    // The text with its first "{0}" replaced by the argument (unchanged when the argument is empty).
    std::string FormatText(const std::string& text) const;

    int GetCategory() const { return m_category; }
    int GetTextId() const { return m_textId; }
    const std::string& GetArgument() const { return m_argument; }
    const std::string& GetFontName() const { return m_fontName; }

private:
    std::string m_argument;
    int m_category = 0;
    int m_textId = 0;
    std::string m_fontName;
};

}  // namespace game
