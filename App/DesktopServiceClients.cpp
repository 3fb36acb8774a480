#include "App/DesktopServiceClients.h"

#include <climits>

#include "Engine/Base/ProgramState.h"
#include "Engine/Director/CCDirector.h"
#include "Engine/Scheduler/CCScheduler.h"
#include "Game/Utils/GameVersion.h"
#include "Platform/Desktop/DesktopHostInfo.h"
#include "Platform/Desktop/JsonLinesAnalytics.h"
#include "Platform/Desktop/LocalAdsClient.h"
#include "Platform/Desktop/LocalFacebookClient.h"
#include "Platform/Desktop/LocalGameKit.h"
#include "Platform/Desktop/NoContentCrossPromotion.h"
#include "Platform/Desktop/NoRatingPrompt.h"
#include "Platform/Desktop/NoVideoClient.h"
#include "Platform/Desktop/SocketReachability.h"
#include "Platform/Desktop/XdgUrlOpener.h"
#include "Platform/MainThreadDispatcher.h"
#include "Platform/ServiceClients.h"
#include "Platform/ServiceSettings.h"

namespace app {
namespace {

bool Online() { return platform::Settings().online; }

// The pump, once started; the scheduler holds it too.
MainThreadPump*& Pump() {
    static MainThreadPump* pump = nullptr;
    return pump;
}

// A director reset between tests unschedules everything: the next launch must start the pump
// again, or no reply would reach it.
const bool kResetRegistered = engine::ProgramState::AddReset("services: reply pump", engine::StateScope::kProcess, [] {
    MainThreadPump*& pump = Pump();
    if (pump == nullptr) return;
    engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(pump);
    pump->release();
    pump = nullptr;
});

// "1.0" from "1.0.3-dev": the short version; the build number is what follows the last ".".
std::string ShortVersionOf(const std::string& version) {
    size_t first = version.find('.');
    size_t second = first == std::string::npos ? std::string::npos : version.find('.', first + 1);
    return version.substr(0, second);
}

std::string BuildOf(const std::string& version) {
    size_t first = version.find('.');
    size_t second = first == std::string::npos ? std::string::npos : version.find('.', first + 1);
    if (second == std::string::npos) return "";
    std::string build = version.substr(second + 1);
    return build.substr(0, build.find_first_not_of("0123456789"));
}

}  // namespace

DesktopServiceClients::DesktopServiceClients(const std::string& dataFolder, bool headless) {
    const platform::ServiceSettings& s = platform::Settings();
    const std::string version = game::GameVersion();
    const std::string log = dataFolder + "analytics.jsonl";
    m_urlOpener = std::make_unique<platform::XdgUrlOpener>(headless);
    m_reachability = std::make_unique<platform::SocketReachability>(s.networkCheckHost, s.networkCheckPort, Online);
    m_host = std::make_unique<platform::DesktopHostInfo>(ShortVersionOf(version), BuildOf(version));
    m_analytics = std::make_unique<platform::JsonLinesAnalytics>(log);
    m_ads = std::make_unique<platform::LocalAdsClient>(dataFolder + "server_config.txt", log);
    m_promotion = std::make_unique<platform::NoContentCrossPromotion>();
    m_video = std::make_unique<platform::NoVideoClient>();
    m_rating = std::make_unique<platform::NoRatingPrompt>();
    m_gameKit = std::make_unique<platform::LocalGameKit>(
        dataFolder + "game_center.sqlite", s.gameCenter,
        s.playerName.empty() ? platform::DesktopUserName() : s.playerName);
    m_facebook = std::make_unique<platform::LocalFacebookClient>(dataFolder + "facebook_account.json",
                                                                 dataFolder + "facebook_session.json", Online);
    platform::ServiceClients& c = platform::Clients();
    c.urlOpener = m_urlOpener.get();
    c.reachability = m_reachability.get();
    c.host = m_host.get();
    c.analytics = m_analytics.get();
    c.ads = m_ads.get();
    c.promotion = m_promotion.get();
    c.video = m_video.get();
    c.rating = m_rating.get();
    c.gameKit = m_gameKit.get();
    c.facebook = m_facebook.get();
    // Their replies reach the game from the first frame on, whatever scene the launch runs.
    MainThreadPump::Start();
}

DesktopServiceClients::~DesktopServiceClients() {
    platform::Clients() = {};
    // Replies still queued would reach clients that are gone.
    platform::MainThreadDispatcher::Instance().Clear();
}

void MainThreadPump::Start() {
    MainThreadPump*& pump = Pump();
    if (pump) return;
    pump = new MainThreadPump();
    // First of every frame's updates, so replies are in place before the scenes update.
    engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(pump, INT_MIN, false);
}

void MainThreadPump::update(float /*dt*/) { platform::MainThreadDispatcher::Instance().RunFrame(); }

}  // namespace app
