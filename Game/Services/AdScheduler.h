#pragma once
// Decides when an interstitial ad or cross-promotion content is shown, and by which
// provider. Ordinary events count down by the server configuration's frequency; at zero
// the first enabled provider that has not shown in this cycle and is available shows.
#include <memory>
#include <string>
#include <vector>

namespace game {

enum AdEvent : int {
    AdEventGameLaunch = 0,
    AdEventMainMenuShown = 1,
    AdEventLevelComplete = 2,
    AdEventMoreGames = 3,
};

class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    virtual bool IsAvailable() = 0;
    // Also the provider's on/off key in the server configuration.
    virtual std::string GetName() = 0;
    virtual void Show(int event) = 0;
    virtual bool SupportsMoreGames() = 0;
    virtual bool SupportsSalesAnnouncement() = 0;
};

class AdScheduler {
public:
    struct ProviderEntry {
        std::unique_ptr<IAdProvider> provider;
        bool enabled = true;
        bool shown = false;
    };

    static constexpr int kDefaultFrequency = 3;

    static AdScheduler& Instance();

    void AddProvider(std::unique_ptr<IAdProvider> provider);
    void OnGameEvent(int event);
    // Called by a provider each time it has shown.
    void ResetCountdown() { m_countdown = m_frequency; }

    void LoadConfig();
    void ShowMoreGames();
    void ShowSalesAnnouncement();

    int Frequency() const { return m_frequency; }
    int Countdown() const { return m_countdown; }
    bool SalesAnnouncement() const { return m_salesAnnouncement; }
    const std::vector<ProviderEntry>& Entries() const { return m_entries; }
    // Back to the state of a fresh start (tests).
    void Reset();

private:
    std::vector<ProviderEntry> m_entries;
    int m_frequency = kDefaultFrequency;
    int m_countdown = 0;
    bool m_salesAnnouncement = false;
    bool m_configLoaded = false;
};

}  // namespace game
