#pragma once
// The desktop stand-ins of every device-service client, made for one data folder and
// installed as the game's clients for as long as this object lives. Also the pump that runs
// the clients' replies on the main loop, once per frame, through the engine's scheduler.
#include <memory>
#include <string>

#include "Engine/Base/CCObject.h"

namespace platform {
class XdgUrlOpener;
class SocketReachability;
class DesktopHostInfo;
class JsonLinesAnalytics;
class LocalAdsClient;
class NoContentCrossPromotion;
class NoVideoClient;
class NoRatingPrompt;
class LocalGameKit;
class LocalFacebookClient;
}  // namespace platform

namespace app {

class DesktopServiceClients {
public:
    // `dataFolder` ends in "/". Headless runs never start a browser. Starts the pump.
    DesktopServiceClients(const std::string& dataFolder, bool headless);
    ~DesktopServiceClients();
    DesktopServiceClients(const DesktopServiceClients&) = delete;
    DesktopServiceClients& operator=(const DesktopServiceClients&) = delete;

    platform::LocalGameKit& GameKit() const { return *m_gameKit; }
    platform::LocalFacebookClient& Facebook() const { return *m_facebook; }

private:
    std::unique_ptr<platform::XdgUrlOpener> m_urlOpener;
    std::unique_ptr<platform::SocketReachability> m_reachability;
    std::unique_ptr<platform::DesktopHostInfo> m_host;
    std::unique_ptr<platform::JsonLinesAnalytics> m_analytics;
    std::unique_ptr<platform::LocalAdsClient> m_ads;
    std::unique_ptr<platform::NoContentCrossPromotion> m_promotion;
    std::unique_ptr<platform::NoVideoClient> m_video;
    std::unique_ptr<platform::NoRatingPrompt> m_rating;
    std::unique_ptr<platform::LocalGameKit> m_gameKit;
    std::unique_ptr<platform::LocalFacebookClient> m_facebook;
};

// Runs the replies posted to the main thread at the start of every frame.
class MainThreadPump final : public engine::CCObject {
public:
    // Schedules the pump on the director's scheduler (once).
    static void Start();
    void update(float dt) override;
};

}  // namespace app
