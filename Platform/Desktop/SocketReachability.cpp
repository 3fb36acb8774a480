/*
 * Maps the immediate result of a non-blocking connect to yes or no; unusable settings or a failed
 * socket call count as no.
 */
#include "Platform/Desktop/SocketReachability.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

SocketReachability::SocketReachability(std::string ipv4Address, int port, std::function<bool()> isOnline)
    : m_address(std::move(ipv4Address)), m_port(port), m_isOnline(std::move(isOnline)) {}

bool SocketReachability::IsReachable() {
    if (m_isOnline && !m_isOnline()) return false;
    // Checked before the cast to 16 bits, where 65537 would turn into port 1.
    if (m_port <= 0 || m_port > 65535) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(m_port));
    if (::inet_pton(AF_INET, m_address.c_str(), &addr.sin_addr) != 1) return false;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    // errno is saved before close can overwrite it, and read only after a failure, since success
    // does not reset it.
    int err = rc == 0 ? 0 : errno;
    ::close(fd);
    // Started, connected or actively refused: a path to the host exists.
    return rc == 0 || err == EINPROGRESS || err == ECONNREFUSED;
}

}  // namespace platform
