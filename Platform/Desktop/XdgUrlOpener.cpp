#include "Platform/Desktop/XdgUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

bool IsOpenableUrl(const std::string& url) {
    static const char* const kSchemes[] = {"http://", "https://", "mailto:"};
    size_t rest = 0;
    for (const char* scheme : kSchemes) {
        std::string s(scheme);
        if (url.compare(0, s.size(), s) == 0) {
            rest = s.size();
            break;
        }
    }
    if (rest == 0 || url.size() <= rest) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
    }
    return true;
}

void XdgUrlOpener::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) return;
    m_opened.push_back(url);
    if (m_headless) return;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) return;
    // Reap the child without making anyone wait for the browser.
    std::thread([pid] {
        int status = 0;
        ::waitpid(pid, &status, 0);
    }).detach();
}

}  // namespace platform
