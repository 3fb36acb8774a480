#pragma once
// Sends each analytics happening to the two clients that record it: the analytics client
// (named events, text parameters) first, then the ads client (its own event names, an
// optional parameter and number variables), then the player's level and crystal balance
// where the event carries them. Keeps no state; a missing client is skipped.
#include <string>

#include "Game/Foundation/LevelAnalytics.h"

namespace game {

class AnalyticsBackend {
public:
    static void SessionStart(int crystals);
    // key: 0 survival, n adventure level n.
    static void StageStarted(int key, int playerLevel, bool first, int days, const LevelAnalytics& record);
    // result: stars earned (survival: bosses killed + 1).
    static void StageFinished(int key, int experience, int distance, int crystals, int score, int result, bool first,
                              int days, const LevelAnalytics& record);
    static void ItemUpgraded(const std::string& name, int upgradeLevel, int playerLevel, int crystals);
    static void InventoryItemBought(const std::string& kind, const std::string& itemName, int playerLevel,
                                    int crystals);
    static void ReviveUsed(int count, int playerLevel);
    static void Achievement(const std::string& name, int playerLevel, int days);
};

}  // namespace game
