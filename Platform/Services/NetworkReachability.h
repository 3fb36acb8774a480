#pragma once
// Whether the network can be reached right now. Never blocks.
namespace platform {

class INetworkReachability {
public:
    virtual ~INetworkReachability() = default;
    virtual bool IsReachable() = 0;
};

}  // namespace platform
