#pragma once
// What the device tells about itself: its preferred language code ("en", "pt-BR", "zh-Hans"),
// its hardware model identifier ("x86_64") and the application's version strings.
#include <optional>
#include <string>

namespace platform {

class IHostInfo {
public:
    virtual ~IHostInfo() = default;
    virtual std::string PreferredLanguage() const = 0;
    virtual std::string ModelIdentifier() const = 0;
    // Nothing when the entry cannot be read.
    virtual std::optional<std::string> ShortVersion() const = 0;
    virtual std::optional<std::string> BuildVersion() const = 0;
};

}  // namespace platform
