/*
 * Routes game events to the ad providers. OnGameEvent loads the configuration, sends the launch
 * and more-games events down their own paths, and for the rest either counts down or looks for a
 * provider to show. The countdown is not restarted here: a provider that has shown calls
 * ResetCountdown, which closes the loop.
 */
#include "Game/Services/AdScheduler.h"

#include "Engine/Base/ProgramState.h"
#include "Game/Settings/ServerConfiguration.h"

namespace game {
namespace {
// A launch adds its own providers.
const bool kResetRegistered =
    engine::ProgramState::AddReset("ads: scheduler", engine::StateScope::kLaunch, [] { AdScheduler::Instance().Reset(); });
}  // namespace

AdScheduler& AdScheduler::Instance() {
    static AdScheduler scheduler;
    return scheduler;
}

void AdScheduler::AddProvider(std::unique_ptr<IAdProvider> provider) {
    m_entries.push_back(ProviderEntry{std::move(provider), true, false});
}

void AdScheduler::Reset() {
    m_entries.clear();
    m_frequency = kDefaultFrequency;
    m_countdown = 0;
    m_salesAnnouncement = false;
    m_configLoaded = false;
}

void AdScheduler::OnGameEvent(int event) {
    LoadConfig();
    if (event == AdEventGameLaunch) {
        ShowSalesAnnouncement();
        return;
    }
    if (event == AdEventMoreGames) {
        ShowMoreGames();
        return;
    }
    // With a frequency of 3, a show sets the countdown to 3, the next three events only lower it,
    // and the fourth may show. If nothing shows, it stays at zero and the next event tries again.
    if (m_countdown > 0) {
        --m_countdown;
        return;
    }
    for (ProviderEntry& entry : m_entries) {
        if (entry.enabled && !entry.shown && entry.provider->IsAvailable()) {
            entry.shown = true;
            entry.provider->Show(event);
            break;
        }
    }
    // When no entry can show any more, a new cycle begins.
    size_t done = 0;
    // Disabled and unavailable entries count as done, or one of them could hold the cycle open for
    // good. A lone provider's flag is cleared in the same call that set it.
    for (ProviderEntry& entry : m_entries)
        if (entry.shown || !entry.enabled || !entry.provider->IsAvailable()) ++done;
    if (!m_entries.empty() && done == m_entries.size())
        for (ProviderEntry& entry : m_entries) entry.shown = false;
}

void AdScheduler::LoadConfig() {
    if (m_configLoaded) return;
    // The flag lets the configuration be read once until Reset, so values stored later do not
    // change a running scheduler.
    m_configLoaded = true;
    ServerConfiguration& config = ServerConfiguration::Instance();
    m_frequency = config.GetInt("AD_FREQUENCY", m_frequency);
    m_salesAnnouncement = config.GetBool("SALES_ANNOUNCEMENT");
    for (ProviderEntry& entry : m_entries) entry.enabled = config.GetBool(entry.provider->GetName());
}

void AdScheduler::ShowSalesAnnouncement() {
    if (!m_salesAnnouncement) return;
    // Goes by support alone: the enabled and shown flags play no part, and the cycle is left as it
    // was.
    for (ProviderEntry& entry : m_entries) {
        if (entry.provider->SupportsSalesAnnouncement()) {
            entry.provider->Show(AdEventGameLaunch);
            return;
        }
    }
}

void AdScheduler::ShowMoreGames() {
    for (ProviderEntry& entry : m_entries) {
        if (entry.provider->SupportsMoreGames()) {
            entry.provider->Show(AdEventMoreGames);
            return;
        }
    }
}

}  // namespace game
