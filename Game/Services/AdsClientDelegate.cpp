/*
 * Links the ads client's callbacks to the game's state. InitService passes this object as the
 * listener, a started session asks for availability, and the answer sets the flag that AdsProvider
 * reads.
 */
#include "Game/Services/AdsClientDelegate.h"

#include "Game/Settings/ServerConfiguration.h"
#include "Platform/ServiceClients.h"
#include "Platform/ServiceSettings.h"

namespace game {

AdsClientDelegate& AdsClientDelegate::SharedInstance() {
    static AdsClientDelegate instance;
    return instance;
}

void AdsClientDelegate::InitService() {
    if (platform::IAdsClient* ads = platform::Clients().ads)
        ads->StartSession(platform::Settings().adsApplicationKey, this);
}

void AdsClientDelegate::OnSessionStarted() {
    if (platform::IAdsClient* ads = platform::Clients().ads) ads->CheckAvailability();
}

void AdsClientDelegate::OnAvailabilityAnswer(std::optional<int> value, const std::string& /*error*/) {
    // Only an answer of exactly 1 means ready; a missing value turns the flag off.
    m_isAdAvailable = value && *value == 1;
}

void AdsClientDelegate::OnConfigurationReceived() {
    platform::IAdsClient* ads = platform::Clients().ads;
    if (!ads) return;
    std::optional<platform::AdsConfiguration> configuration = ads->FetchConfiguration();
    // An empty or absent configuration keeps the stored one.
    if (!configuration || configuration->empty()) return;
    ServerConfiguration& stored = ServerConfiguration::Instance();
    // Cleared first so that keys absent from the new configuration do not linger; saved once,
    // after the last value.
    stored.Clear();
    for (const auto& [key, value] : *configuration) stored.SetValue(key, value);
    stored.Save();
}

}  // namespace game
