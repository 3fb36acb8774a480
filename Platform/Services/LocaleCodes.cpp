/*
 * Picks one locale value from the environment and reduces it to a language code, falling back to
 * English.
 */
#include "Platform/Services/LocaleCodes.h"

#include <cstring>

namespace platform {

std::string LanguageCodeFromLocale(std::string_view locale) {
    // Cuts encoding and modifier: "de_AT@euro" becomes "de_AT", which is not in the table and ends
    // as "de".
    std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return "en";
    static const struct {
        const char* locale;
        const char* code;
    } kRegional[] = {{"pt_PT", "pt-PT"}, {"pt_BR", "pt-BR"},   {"es_MX", "es-MX"},   {"zh_CN", "zh-Hans"},
                     {"zh_SG", "zh-Hans"}, {"zh_TW", "zh-Hant"}, {"zh_HK", "zh-Hant"}, {"zh_MO", "zh-Hant"}};
    for (const auto& r : kRegional)
        if (name == r.locale) return r.code;
    return std::string(name.substr(0, name.find_first_of("_-")));
}

std::string LanguageCodeFromEnvironment(const EnvironmentReader& getEnv) {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getEnv ? getEnv(variable) : nullptr;
        if (!value || !*value) continue;
        std::string_view text(value);
        // "pt_BR:en" gives "pt_BR"; a list starting with a colon gives nothing, and the search
        // moves on to LC_ALL.
        if (std::strcmp(variable, "LANGUAGE") == 0) text = text.substr(0, text.find(':'));  // a list
        if (text.empty()) continue;
        // The first usable value decides, so "C" here ends the search with "en".
        return LanguageCodeFromLocale(text);
    }
    return "en";
}

}  // namespace platform
