#include "Platform/Desktop/JsonLinesLog.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

bool JsonLinesLog::Append(const Json::Value& object) const {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    std::string line = Json::writeString(builder, object) + "\n";
    int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    ssize_t written;
    do {
        written = ::write(fd, line.data(), line.size());
    } while (written < 0 && errno == EINTR);
    ::close(fd);
    return written == static_cast<ssize_t>(line.size());
}

}  // namespace platform
