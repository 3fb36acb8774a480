#pragma once
// Opens http(s) and mailto addresses with xdg-open, the address passed as one argument
// (no shell). Other schemes and malformed text are ignored. In headless runs nothing is
// started; the addresses are only remembered. A desktop without the opener, or one whose
// opener fails, gets a line on the report (standard error by default) naming the address, so
// a button that opened nothing is explained.
#include <functional>
#include <string>
#include <vector>

#include "Platform/Services/UrlOpener.h"

namespace platform {

class XdgUrlOpener final : public IUrlOpener {
public:
    using Report = std::function<void(const std::string& line)>;

    explicit XdgUrlOpener(bool headless, std::string program = "xdg-open", Report report = nullptr);
    void Open(const std::string& url) override;
    const std::vector<std::string>& Opened() const { return m_opened; }

private:
    bool m_headless;
    std::string m_program;
    Report m_report;
    std::vector<std::string> m_opened;
};

}  // namespace platform
