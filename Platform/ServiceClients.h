#pragma once
// The device-service clients the application chose (desktop stand-ins, or fakes in tests).
// Not owned here: whoever installs them keeps them alive while installed. Any may be null.
namespace platform {

class IUrlOpener;
class INetworkReachability;
class IHostInfo;
class IAnalyticsClient;
class IAdsClient;
class ICrossPromotionClient;
class IVideoClient;
class IRatingPrompt;
class IGameKitClient;
class IFacebookClient;

struct ServiceClients {
    IUrlOpener* urlOpener = nullptr;
    INetworkReachability* reachability = nullptr;
    IHostInfo* host = nullptr;
    IAnalyticsClient* analytics = nullptr;
    IAdsClient* ads = nullptr;
    ICrossPromotionClient* promotion = nullptr;
    IVideoClient* video = nullptr;
    IRatingPrompt* rating = nullptr;
    IGameKitClient* gameKit = nullptr;
    IFacebookClient* facebook = nullptr;
};

// The installed set (all null until the application or a test fills it).
ServiceClients& Clients();

}  // namespace platform
