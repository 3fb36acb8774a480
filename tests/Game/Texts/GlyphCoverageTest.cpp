// Every character of every table has a glyph in the font files of its language.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Labels/BMFontConfiguration.h"
#include "Game/Texts/TextFactory.h"
#include "Game/Texts/TextManager.h"

namespace game {
namespace {

TEST(GlyphCoverage, EveryTableCharacterHasAGlyphInItsLanguagesFonts) {
    TextManager& tm = TextManager::Instance();
    for (int language : TextFactory::Instance().Languages()) {
        // GetFontFile() and Current() both depend on the language in force, so it is set before
        // either is used.
        tm.SetLanguage(language);
        for (const char* base : {"fonts/basic", "fonts/small", "fonts/title"}) {
            for (const char* folder : {"/ipad/", "/ipadhd/"}) {
                // Both resolutions have font files of their own, and a glyph may be missing from
                // just one of them, so each is loaded and searched separately.
                const std::string path = std::string(QUILL_RESOURCES_DIR) + folder + tm.GetFontFile(base);
                std::string error;
                auto font = engine::BMFontConfiguration::LoadFile(path, &error);
                ASSERT_TRUE(font) << path << ": " << error;
                int missing = 0;
                for (const auto& [category, texts] : tm.Current()->categories) {
                    for (const auto& [id, text] : texts) {
                        for (char32_t c : engine::DecodeUtf8(text)) {
                            // A line break is laid out and not drawn, so it needs no glyph.
                            if (c == U'\n' || font->glyph(c)) continue;
                            // At most five characters per font file are described, to keep the log
                            // readable when a whole script is absent. The counter goes on, so the
                            // check below still gives the full number, and a character that occurs
                            // twice counts twice.
                            if (++missing <= 5) {
                                ADD_FAILURE() << path << " lacks U+" << std::hex << static_cast<unsigned>(c) << std::dec
                                              << " of " << category << "/" << id;
                            }
                        }
                    }
                }
                EXPECT_EQ(missing, 0) << path;
            }
        }
    }
}

}  // namespace
}  // namespace game
