/*
 * Answers the game's platform requests through the installed device-service clients. Each client
 * is looked up again at the time of use and may be absent, in which case its part is skipped or a
 * default is used. Starting the game services builds the achievements bridge, which this object
 * owns while the global holder is given only a raw pointer, so destruction has to unhook it.
 */
#include "App/DesktopService.h"

#include <cstdio>
#include <map>

#include "Game/Foundation/StringUtils.h"
#include "Game/Texts/LanguageSelection.h"
#include "Platform/ServiceClients.h"
#include "Platform/Services/AdsClient.h"
#include "Platform/Services/AnalyticsClient.h"
#include "Platform/Services/HostInfo.h"
#include "Platform/Services/NetworkReachability.h"
#include "Platform/Services/UrlOpener.h"

namespace app {
namespace {

// Version entries are read into 512-byte buffers: a value that does not fit is left out.
constexpr size_t kVersionBuffer = 512;

// The longest accepted value has 511 characters; one of exactly 512 is left out.
bool FitsVersionBuffer(const std::optional<std::string>& value) {
    return value && value->size() < kVersionBuffer;
}

}  // namespace

DesktopService::DesktopService(GameCenterManagerDelegate* controller, std::function<void()> exitApplication)
    : m_controller(controller), m_exitApplication(std::move(exitApplication)) {}

// Clears the holder only while it still has this service's bridge, so services installed since by
// another owner stay in place.
DesktopService::~DesktopService() {
    // The holder must not keep pointing at the bridge this service owns.
    if (m_bridge && game::GameServices::Instance().Achievements() == m_bridge.get()) game::GameServices::Set(nullptr, nullptr);
}

void DesktopService::OpenURL(const std::string& url) {
    if (platform::IUrlOpener* opener = platform::Clients().urlOpener) opener->Open(url);
}

// Without a reachability client the answer is false, the same as being offline.
bool DesktopService::IsNetworkAvailable() {
    platform::INetworkReachability* reachability = platform::Clients().reachability;
    return reachability && reachability->IsReachable();
}

void DesktopService::OnMenuShown(bool /*shown*/) {}

// May be called repeatedly: the bridge is built and sign-in requested on the first call only,
// while pending notifications are displayed on each one.
void DesktopService::StartGameServices() {
    if (!m_bridge) {
        m_bridge = std::make_unique<Achievements>();
        m_bridge->Init();
        if (GameCenterManager* manager = m_bridge->Manager()) {
            manager->SetDelegate(m_controller);
            manager->AuthenticateLocalUser();
        }
        game::GameServices::Set(m_bridge.get(), m_bridge.get());
    }
    if (platform::IAdsClient* ads = platform::Clients().ads) ads->DisplayPendingNotifications();
}

game::TextLanguage DesktopService::LanguageForCode(const std::string& code) {
    // The code table is the texts' own, so the two can never disagree.
    return static_cast<game::TextLanguage>(game::LanguageFromLocaleCode(code));
}

game::TextLanguage DesktopService::GetLanguage() {
    platform::IHostInfo* host = platform::Clients().host;
    return LanguageForCode(host ? host->PreferredLanguage() : "");
}

// A short version "1.0" with build "3" gives "1.0 rev: 3". Each part is dropped on its own, so the
// text can also be "rev: 3" alone or empty.
std::string DesktopService::GetVersion() {
    platform::IHostInfo* host = platform::Clients().host;
    std::string text;
    if (!host) return text;
    if (auto shortVersion = host->ShortVersion(); FitsVersionBuffer(shortVersion)) text = *shortVersion + " ";
    if (auto build = host->BuildVersion(); FitsVersionBuffer(build)) text += "rev: " + *build;
    return text;
}

// Matches the whole model string, never a prefix: "iPhone5,1" gives 6, while an unlisted model
// such as "iPhone7,1" gives 3.
int DesktopService::DeviceClassForModel(const std::string& model) {
    static const std::map<std::string, int> kTable = {
        {"iPod1,1", 2},   {"iPod2,1", 2},   {"iPod3,1", 2},   {"iPod4,1", 2},   {"iPod5,1", 4},
        {"iPhone1,1", 2}, {"iPhone1,2", 2}, {"iPhone2,1", 2}, {"iPhone3,1", 5}, {"iPhone3,2", 5},
        {"iPhone3,3", 5}, {"iPhone4,1", 5}, {"iPhone5,1", 6}, {"iPhone5,2", 6}, {"iPhone5,3", 6},
        {"iPhone5,4", 6}, {"iPhone6,1", 6}, {"iPhone6,2", 6}, {"x86_64", 1},
    };
    auto it = kTable.find(model);
    return it == kTable.end() ? 3 : it->second;
}

int DesktopService::GetDeviceClass() {
    platform::IHostInfo* host = platform::Clients().host;
    return DeviceClassForModel(host ? host->ModelIdentifier() : "");
}

void DesktopService::ReportError(const std::exception& error, const std::string& context,
                                 const std::string& function, int line) {
    // Never throws: a failing report must not turn into a second failure.
    try {
        const std::string reason = error.what();
        const std::map<std::string, std::string> info = {
            {"Context", context}, {"Function", function}, {"Reason", reason}, {"Line", game::StringUtils::IntToString(line)}};
        // The ads client gets the error twice, as a crash and as an event, with the same four
        // details.
        if (platform::IAdsClient* ads = platform::Clients().ads) {
            ads->ReportCrash({"Exception", reason, info});
            platform::AdsVariables variables;
            for (const auto& [key, value] : info) variables[key] = value;
            ads->LogEvent("Exception", "Reason", reason, variables);
        }
        if (platform::IAnalyticsClient* analytics = platform::Clients().analytics)
            analytics->LogError("Exception", reason, reason);
        // The reports above keep where it happened; the player sees each distinct problem once per
        // run, as what was being done and why it failed.
        const std::string shown = context.empty() ? reason : context + ": " + reason;
        // The insert succeeds only for a text not seen before. Context "Load" with reason "disk
        // full" prints "Load: disk full" once; the same pair from another function or line then
        // stays silent here, though it still reaches the clients.
        if (m_shownOnTerminal.insert(shown).second) std::fprintf(stderr, "quillmoor: %s\n", shown.c_str());
    } catch (...) {
    }
}

// Calling an empty std::function would throw, and the constructor allows a null callback.
void DesktopService::ExitApplication() {
    if (m_exitApplication) m_exitApplication();
}

}  // namespace app
