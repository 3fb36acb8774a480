// Two installations played one after the other in one process, each on its own data folder and
// secure store, as two new players meet the game: whatever the first left in memory (its
// settings, its progress) is not the second's, which starts as a first launch.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game/Progress/ShopCatalogue.h"
#include "Game/WholeGame/PlayThrough.h"
#include "Support/MemorySecureStore.h"

namespace {

using namespace playthrough;

TEST_F(PlayThrough, ASecondInstallationInTheSameProcessStartsAsAFirstLaunch) {
    game::EProducts helmet = game::ProductNone;
    int startingBalance = -1;
    for (const std::string installation : {"first", "second"}) {
        const std::string folder = m_data.file(installation);
        std::filesystem::create_directories(folder);
        game::SetWritableFolder(folder + "/");
        game::ISecurePersister::SetInstance(std::make_unique<testsupport::MemorySecureStore>());
        auto* player = new Player(Relaunch(installation));
        int balance = -1;
        player->Add({"the shop, its starting balance", [] { return ShopPage() != nullptr; },
                     [&] { balance = game::Inventory::Instance().GetCount(game::ProductCrystals); },
                     [] { return true; }});
        AddHelmetPurchaseSteps(player);
        Run(player, 60 * 40, /*shop=*/true);
        EXPECT_TRUE(player->failure.empty()) << installation << ": " << player->failure;
        EXPECT_EQ(player->reached, (std::vector<std::string>{"the shop, its starting balance",
                                                             "the shop's first visit: its tutorial", "the outfit tab",
                                                             "the helmets", "buy the first helmet"}))
            << installation;
        player->release();
        helmet = game::ShopCatalogue::Instance().GetItem(kFirstHelmetItem).GetMainProductId();
        EXPECT_EQ(game::Inventory::Instance().GetCount(helmet), 1) << installation << ": its own helmet only";
        EXPECT_FALSE(game::GameSettings::Instance().GetShopTutorial()) << installation;
        if (startingBalance < 0) startingBalance = balance;
        EXPECT_EQ(balance, startingBalance) << installation << ": the starting gift, not what the first one left";
    }
    EXPECT_GT(startingBalance, 0);
}

}  // namespace
