#pragma once
// Cross-promotion content for the scheduler's events, sent through the root view controller.
// Always available; serves the more-games button and the sales announcement too.
#include "Game/Services/AdScheduler.h"

namespace app {

class PromotionProvider final : public game::IAdProvider {
public:
    static constexpr const char* kName = "PROMOTION_ENABLED";

    bool IsAvailable() override { return true; }
    std::string GetName() override { return kName; }
    void Show(int event) override;
    bool SupportsMoreGames() override { return true; }
    bool SupportsSalesAnnouncement() override { return true; }

    // "game_launch", "main_menu", "level_complete", "more_games" for events 0-3; empty otherwise.
    static std::string PlacementFor(int event);
};

}  // namespace app
