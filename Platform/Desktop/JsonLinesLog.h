#pragma once
// An append-only log of JSON objects, one per line. Each line goes to the file in one
// write() on a descriptor opened with O_APPEND, so a crash leaves whole lines only (at most
// the last one missing). Write errors are ignored: losing a log line never stops the game.
#include <string>

#include <json/json.h>

namespace platform {

class JsonLinesLog {
public:
    explicit JsonLinesLog(std::string path) : m_path(std::move(path)) {}
    const std::string& Path() const { return m_path; }
    // Appends the object as one line; returns whether the whole line was written.
    bool Append(const Json::Value& object) const;

private:
    std::string m_path;
};

}  // namespace platform
