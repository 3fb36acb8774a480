#pragma once
// Opens a web address (or mail link) in the desktop's handler for it.
#include <string>

namespace platform {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Asks the desktop to open `url` (UTF-8). Addresses that are not valid URLs are ignored.
    virtual void Open(const std::string& url) = 0;
};

// True for an address this game may hand to the desktop: http, https or mailto, printable
// ASCII without blanks, quotes or backslashes, and something after the scheme.
bool IsOpenableUrl(const std::string& url);

}  // namespace platform
