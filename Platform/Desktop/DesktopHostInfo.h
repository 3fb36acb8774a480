#pragma once
// What the desktop tells about itself. The language comes from the "preferred_language"
// setting when set, else from $LANGUAGE, $LC_ALL, $LC_MESSAGES or $LANG (first set one),
// turned into the device's code form ("pt_BR.UTF-8" -> "pt-BR", "zh_TW" -> "zh-Hant",
// "de_AT" -> "de", "C" -> "en"). The process locale is never changed.
#include <string>

#include "Platform/Services/HostInfo.h"
#include "Platform/Services/LocaleCodes.h"

namespace platform {

class DesktopHostInfo final : public IHostInfo {
public:
    DesktopHostInfo(std::string shortVersion, std::string buildVersion)
        : m_shortVersion(std::move(shortVersion)), m_buildVersion(std::move(buildVersion)) {}
    std::string PreferredLanguage() const override;
    std::string ModelIdentifier() const override;
    std::optional<std::string> ShortVersion() const override;
    std::optional<std::string> BuildVersion() const override;

private:
    std::string m_shortVersion;
    std::string m_buildVersion;
};

// The desktop user's name ($USER, else the password entry), "Player" when none.
std::string DesktopUserName();

}  // namespace platform
