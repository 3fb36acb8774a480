#pragma once
// Network reachability without blocking: starts a non-blocking TCP connection to a numeric
// IPv4 address and looks only at how the start went (no name lookup, nobody waits for the
// answer). A route-less or downed network fails at once; the "online" setting off, or an
// unusable address, answers false.
#include <functional>
#include <string>

#include "Platform/Services/NetworkReachability.h"

namespace platform {

class SocketReachability final : public INetworkReachability {
public:
    // `isOnline` is read at every check (the "online" setting); null means always on.
    SocketReachability(std::string ipv4Address, int port, std::function<bool()> isOnline = nullptr);
    bool IsReachable() override;

private:
    std::string m_address;
    int m_port;
    std::function<bool()> m_isOnline;
};

}  // namespace platform
