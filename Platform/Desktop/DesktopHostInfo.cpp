/*
 * Reports language, device model, versions and user name, drawn from the settings, the
 * constructor's values, the environment and the password database.
 */
#include "Platform/Desktop/DesktopHostInfo.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include "Platform/ServiceSettings.h"

namespace platform {

std::string DesktopHostInfo::PreferredLanguage() const {
    if (!Settings().preferredLanguage.empty()) return Settings().preferredLanguage;
    return LanguageCodeFromEnvironment([](const char* name) { return std::getenv(name); });
}

std::string DesktopHostInfo::ModelIdentifier() const { return Settings().deviceModel; }

std::optional<std::string> DesktopHostInfo::ShortVersion() const {
    // An empty string stands for an unknown version, so callers get nullopt rather than empty
    // text.
    if (m_shortVersion.empty()) return std::nullopt;
    return m_shortVersion;
}

std::optional<std::string> DesktopHostInfo::BuildVersion() const {
    if (m_buildVersion.empty()) return std::nullopt;
    return m_buildVersion;
}

std::string DesktopUserName() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    // getpwuid returns null on failure, and its record may be overwritten by a later call, so the
    // name is copied into the returned string.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    return "Player";
}

}  // namespace platform
