#include "Platform/Desktop/DesktopHostInfo.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "Platform/ServiceSettings.h"

namespace platform {

std::string LanguageCodeFromLocale(const std::string& locale) {
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return "en";
    static const struct {
        const char* locale;
        const char* code;
    } kRegional[] = {{"pt_PT", "pt-PT"}, {"pt_BR", "pt-BR"},   {"es_MX", "es-MX"},   {"zh_CN", "zh-Hans"},
                     {"zh_SG", "zh-Hans"}, {"zh_TW", "zh-Hant"}, {"zh_HK", "zh-Hant"}, {"zh_MO", "zh-Hant"}};
    for (const auto& r : kRegional)
        if (name == r.locale) return r.code;
    return name.substr(0, name.find_first_of("_-"));
}

std::string DesktopHostInfo::PreferredLanguage() const {
    if (!Settings().preferredLanguage.empty()) return Settings().preferredLanguage;
    for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (!value || !*value) continue;
        std::string first(value);
        first = first.substr(0, first.find(':'));  // $LANGUAGE is a list
        if (first.empty()) continue;
        return LanguageCodeFromLocale(first);
    }
    return "en";
}

std::string DesktopHostInfo::ModelIdentifier() const { return Settings().deviceModel; }

std::optional<std::string> DesktopHostInfo::ShortVersion() const {
    if (m_shortVersion.empty()) return std::nullopt;
    return m_shortVersion;
}

std::optional<std::string> DesktopHostInfo::BuildVersion() const {
    if (m_buildVersion.empty()) return std::nullopt;
    return m_buildVersion;
}

std::string DesktopUserName() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    return "Player";
}

}  // namespace platform
