/*
 * Tests how the game picks its language from the desktop environment or from a name given by the
 * user. The environment is read through a callback, so the tests supply their own variables and do
 * not depend on the machine. A locale is first reduced to a code such as "pt-BR" and the code is
 * then mapped to a language, with English as the fallback. A name that is recognised takes
 * precedence over the locale.
 */
#include "Game/Texts/LanguageSelection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Game/Texts/TextLanguages.h"

namespace game {
namespace {

TEST(LanguageSelection, PosixLocalesMapToTheirLanguage) {
    // The region usually does not matter: es_MX is simply Spanish. Portuguese needs it, since "pt"
    // alone means Brazilian and pt_PT does not, and a bare "zh" falls back to English while zh_CN,
    // zh_TW and zh_HK give Chinese. Encodings and "@euro" are ignored.
    const std::pair<const char*, int> cases[] = {
        {"de_DE.UTF-8", lang::German},      {"de_AT", lang::German},         {"es_ES.UTF-8", lang::Spanish},
        {"es_MX", lang::Spanish},           {"fr_CA.utf8", lang::French},    {"it_IT@euro", lang::Italian},
        {"nl_BE", lang::Dutch},             {"pt_PT.UTF-8", lang::Portuguese}, {"pt_BR.UTF-8", lang::Brazilian},
        {"pt", lang::Brazilian},            {"cs_CZ", lang::Czech},          {"ru_RU.KOI8-R", lang::Russian},
        {"tr_TR", lang::Turkish},           {"ja_JP.UTF-8", lang::Japanese}, {"ko_KR", lang::Korean},
        {"zh_CN.UTF-8", lang::Chinese},     {"zh_TW", lang::Chinese},        {"zh_HK", lang::Chinese},
        {"zh", lang::English},              {"en_GB.UTF-8", lang::English},  {"C", lang::English},
        {"POSIX", lang::English},           {"", lang::English},             {"C.UTF-8", lang::English},
        {"sv_SE", lang::English},
    };
    for (auto [locale, language] : cases) {
        EXPECT_EQ(LanguageFromLocaleCode(LocaleCodeFromPosix(locale)), language) << locale;
    }
}

// The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG. LANGUAGE may be a list, of which "pt_BR:pt:en"
// yields its first entry, and an empty variable counts as unset, so the last case falls through to
// LANG.
TEST(LanguageSelection, LocaleVariablesInTheirOrderOfPrecedence) {
    using Env = std::map<std::string, std::string>;
    const struct {
        Env env;
        const char* code;
    } cases[] = {
        {{}, "en"},
        {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "it_IT"}}, "it"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "de_DE"}, {"LC_MESSAGES", "it_IT"}}, "de"},
        {{{"LANGUAGE", "pt_BR:pt:en"}, {"LC_ALL", "de_DE"}}, "pt-BR"},
        {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "nl_NL"}}, "nl"},
    };
    for (const auto& c : cases) {
        // Works like getenv: null for an unset variable, else a pointer into the case's own map,
        // which outlives the call.
        auto get = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DesktopLocaleCode(get), c.code);
    }
}

TEST(LanguageSelection, NamedLanguageOverridesTheLocale) {
    auto german = [](const char* name) -> const char* { return std::string(name) == "LANG" ? "de_DE" : nullptr; };
    EXPECT_EQ(DeviceLanguage("", german), lang::German);
    EXPECT_EQ(DeviceLanguage("french", german), lang::French);
    EXPECT_EQ(DeviceLanguage("Brazilian", german), lang::Brazilian);
    EXPECT_EQ(DeviceLanguage("pt-PT", german), lang::Portuguese);
    EXPECT_EQ(DeviceLanguage("ko_KR.UTF-8", german), lang::Korean);
    EXPECT_EQ(DeviceLanguage("klingon", german), lang::German);  // an unknown name keeps the locale
    EXPECT_FALSE(LanguageFromName("klingon"));
    EXPECT_FALSE(LanguageFromName(""));
    // Last is one past the final language, so it ends the loop and has no name of its own.
    for (int language = lang::English; language < lang::Last; ++language) {
        EXPECT_EQ(LanguageFromName(LanguageName(language)), language);
        // The code handed to the platform service maps back to the same language.
        EXPECT_EQ(LanguageFromLocaleCode(PreferredLanguageCode(LanguageName(language))), language);
    }
    // The encoding is cut off and the underscore becomes a hyphen. The region survives even where
    // the game has a single table for the language, as with es-MX.
    EXPECT_EQ(PreferredLanguageCode("pt_PT.UTF-8"), "pt-PT");
    EXPECT_EQ(PreferredLanguageCode("es-MX"), "es-MX");
    EXPECT_EQ(PreferredLanguageCode("klingon"), "");
    EXPECT_EQ(LanguageName(lang::Last), "");
    EXPECT_EQ(LanguageName(lang::Brazilian), "brazilian");
}

}  // namespace
}  // namespace game
