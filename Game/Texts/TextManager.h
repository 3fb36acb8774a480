#pragma once
// The text table of the language in force, an English reference table kept beside it for
// keys that must not depend on the language, and the font file of each interface font.
#include <map>
#include <memory>
#include <string>

#include "Game/Texts/TextBase.h"

namespace game {

class TextManager {
public:
    static TextManager& Instance();

    // Makes the table of `language` current (English when none is registered for it) and
    // empties the font cache. The first call also builds the English reference table.
    void SetLanguage(int language);
    // Back to no language and no tables, as at the program's start.
    void Reset();

    // The language in force: the current table's, or 0 before the first SetLanguage.
    int Language() const { return m_current ? m_current->language : 0; }

    const TextBase* Current() const { return m_current.get(); }
    const TextBase* English() const { return m_english.get(); }

    // The text of a key in the language in force. A key the table lacks falls back to a
    // related key of the same table, then to the English table, then to the key itself
    // written "category/id", so a screen never shows an empty or broken label for it.
    // The reference stays valid until the next SetLanguage.
    const std::string& Text(int category, int id);
    // The same from the English reference table (for language-independent keys).
    const std::string& EnglishText(int category, int id);

    // The font file of a font base name ("fonts/basic") in the language in force; the text
    // stays valid until the next SetLanguage.
    const char* GetFontFile(const std::string& baseName);

private:
    TextManager() = default;
    ~TextManager();
    const std::string& Lookup(const TextBase* table, int category, int id);

    // Destroyed in reverse order: font cache first, then English, then current.
    std::unique_ptr<TextBase> m_current;
    std::unique_ptr<TextBase> m_english;
    std::map<std::string, std::string> m_fontFiles;
    std::map<std::pair<int, int>, std::string> m_missingKeys;  // "category/id" texts handed out
};

}  // namespace game
