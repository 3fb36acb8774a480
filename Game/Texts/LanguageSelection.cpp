/*
 * Maps language names, preferred-language codes and locale values to text languages and back.
 * DeviceLanguage tries the override through LanguageFromName first, then the desktop locale
 * through LanguageFromLocaleCode. The two lookups share one code table but differ on a miss: the
 * first gives nothing, so the caller can fall back, while the second settles on English.
 */
#include "Game/Texts/LanguageSelection.h"

#include <cstring>

#include "Game/Foundation/NameTables.h"
#include "Game/Texts/TextLanguages.h"
#include "Platform/Services/LocaleCodes.h"

namespace game {
namespace {

struct CodeLanguage {
    const char* code;
    int language;
};
// Codes are compared whole and in their exact case, so each regional form needs its own row: "pt"
// and "pt-BR" give Brazilian, "pt-PT" gives Portuguese.
constexpr CodeLanguage kCodes[] = {
    {"es", lang::Spanish},    {"es-MX", lang::Spanish},   {"cs", lang::Czech},       {"de", lang::German},
    {"it", lang::Italian},    {"pt-PT", lang::Portuguese}, {"pt", lang::Brazilian},   {"pt-BR", lang::Brazilian},
    {"ru", lang::Russian},    {"tr", lang::Turkish},      {"ja", lang::Japanese},    {"ko", lang::Korean},
    {"zh-Hans", lang::Chinese}, {"zh-Hant", lang::Chinese}, {"nl", lang::Dutch},     {"fr", lang::French},
    {"en", lang::English},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

int LanguageFromLocaleCode(std::string_view code) {
    for (const CodeLanguage& c : kCodes) {
        if (code == c.code) return c.language;
    }
    return lang::English;
}

std::string LocaleCodeFromPosix(std::string_view value) { return platform::LanguageCodeFromLocale(value); }

std::string DesktopLocaleCode(const EnvironmentReader& getEnv) { return platform::LanguageCodeFromEnvironment(getEnv); }

std::optional<int> LanguageFromName(std::string_view name) {
    const std::string lower = Lower(name);
    // LanguageLast stands for "not found". Only this name lookup uses the lowered text; codes are
    // compared as written. "pt_BR.UTF-8" has an underscore, so it is converted to "pt-BR" and
    // found as Brazilian.
    const TextLanguage named = TextLanguageMap.GetValue(lower, LanguageLast);
    if (named != LanguageLast) return named;
    // A code or a locale: accept it only when it is one the table knows.
    const std::string code = name.find('_') != std::string_view::npos || name.find('.') != std::string_view::npos
                                 ? LocaleCodeFromPosix(name)
                                 : std::string(name);
    for (const CodeLanguage& c : kCodes) {
        if (code == c.code) return c.language;
    }
    return std::nullopt;
}

std::string PreferredLanguageCode(std::string_view name) {
    const std::optional<int> language = LanguageFromName(name);
    if (!language) return "";
    const std::string lower = Lower(name);
    if (TextLanguageMap.GetValue(lower, LanguageLast) == LanguageLast) {
        // Given as a code or a locale already.
        return name.find('_') != std::string_view::npos || name.find('.') != std::string_view::npos
                   ? LocaleCodeFromPosix(name)
                   : std::string(name);
    }
    // Indexed by the language's number, so the order must follow the lang values, and a new
    // language needs an entry here.
    static const char* const kCodeOfLanguage[] = {"",   "en", "zh-Hans", "es", "it", "ru", "cs",   "tr",
                                                  "pt-BR", "nl", "fr", "ja", "ko", "de", "pt-PT"};
    return kCodeOfLanguage[*language];
}

std::string LanguageName(int language) {
    if (language < lang::English || language >= lang::Last) return "";
    return TextLanguageMap.GetName(static_cast<TextLanguage>(language), "");
}

int DeviceLanguage(const std::string& overrideName, const EnvironmentReader& getEnv) {
    if (!overrideName.empty()) {
        // An unknown override is ignored and the locale decides.
        if (std::optional<int> language = LanguageFromName(overrideName)) return *language;
    }
    return LanguageFromLocaleCode(DesktopLocaleCode(getEnv));
}

}  // namespace game
