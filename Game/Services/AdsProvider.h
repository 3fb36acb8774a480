#pragma once
// Interstitial ads of the ads client, shown when the client has one ready.
#include "Game/Services/AdScheduler.h"

namespace game {

class AdsProvider final : public IAdProvider {
public:
    static constexpr const char* kName = "ADS_ENABLED";

    bool IsAvailable() override;
    std::string GetName() override { return kName; }
    void Show(int event) override;
    bool SupportsMoreGames() override { return false; }
    bool SupportsSalesAnnouncement() override { return false; }
};

}  // namespace game
