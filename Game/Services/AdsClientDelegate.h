#pragma once
// The game's delegate of the ads and server-configuration client: starts its session,
// remembers whether an ad is ready, and copies the configuration the client's server sends
// into ServerConfiguration. Its callbacks arrive on the main thread.
#include <string>

#include "Platform/Services/AdsClient.h"

namespace game {

class AdsClientDelegate final : public platform::IAdsClientListener {
public:
    static AdsClientDelegate& SharedInstance();

    // Starts the client's session with the game's application key.
    void InitService();
    bool IsAdAvailable() const { return m_isAdAvailable; }

    void OnSessionStarted() override;
    void OnConfigurationReceived() override;
    void OnAvailabilityAnswer(std::optional<int> value, const std::string& error) override;

    // Forgets the last availability answer (tests).
    void Reset() { m_isAdAvailable = false; }

private:
    AdsClientDelegate() = default;
    bool m_isAdAvailable = false;
};

}  // namespace game
