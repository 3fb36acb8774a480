/*
 * Checks an address, records it, then starts the opener program as a child process without waiting
 * for it to finish. A refused address leaves no trace, while an accepted one stays recorded even
 * if the launch then fails. A failed start is reported on the calling thread, a failed exit on a
 * detached one.
 */
#include "Platform/Desktop/XdgUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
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
    // `rest` stays 0 when no scheme matched; a bare "mailto:" has size 7 and `rest` 7, so it is
    // refused too.
    if (rest == 0 || url.size() <= rest) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\\' || c == '<' || c == '>' || c == '`') return false;
    }
    return true;
}

XdgUrlOpener::XdgUrlOpener(bool headless, std::string program, Report report)
    : m_headless(headless), m_program(std::move(program)), m_report(std::move(report)) {
    // Calling an empty std::function throws, so both report paths rely on this default.
    if (!m_report) m_report = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

void XdgUrlOpener::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) return;
    m_opened.push_back(url);
    if (m_headless) return;
    const char* argv[] = {m_program.c_str(), url.c_str(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, m_program.c_str(), nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        m_report("Cannot open " + url + ": this desktop has no " + m_program + " to open web pages with.");
        return;
    }
    // Reap the child without making anyone wait for the browser; the report may come from
    // that thread, so it only writes a line.
    std::thread([pid, url, program = m_program, report = m_report] {
        int status = 0;
        // A child ended by a signal has no exit code and also counts as failed.
        if (::waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            report("Cannot open " + url + ": " + program + " found no program for it.");
    }).detach();
}

}  // namespace platform
