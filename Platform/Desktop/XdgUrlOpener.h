#pragma once
// Opens http(s) and mailto addresses with xdg-open, the address passed as one argument
// (no shell). Other schemes and malformed text are ignored. In headless runs nothing is
// started; the addresses are only remembered.
#include <string>
#include <vector>

#include "Platform/Services/UrlOpener.h"

namespace platform {

class XdgUrlOpener final : public IUrlOpener {
public:
    explicit XdgUrlOpener(bool headless) : m_headless(headless) {}
    void Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return m_opened; }

private:
    bool m_headless;
    std::vector<std::string> m_opened;
};

}  // namespace platform
