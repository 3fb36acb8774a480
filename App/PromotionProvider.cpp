#include "App/PromotionProvider.h"

#include "App/RootViewController.h"

namespace app {

std::string PromotionProvider::PlacementFor(int event) {
    static const char* const kPlacements[] = {"game_launch", "main_menu", "level_complete", "more_games"};
    if (event < 0 || event > 3) return "";
    return kPlacements[event];
}

void PromotionProvider::Show(int event) {
    if (!IsAvailable()) return;
    const std::string placement = PlacementFor(event);
    if (!placement.empty()) RootViewController::SharedInstance().SendRequest(placement);
    // Also for an unknown event, and for the sales announcement and more games.
    game::AdScheduler::Instance().ResetCountdown();
}

}  // namespace app
