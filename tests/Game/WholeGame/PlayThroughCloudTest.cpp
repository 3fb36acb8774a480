// Two installations of the game (two data folders) that name one cloud store, as two phones of
// one player would: on the first a new player buys and puts on a helmet, then logs in from the
// main menu, which uploads his progress; on the second, a first launch that logs in to the same
// account finds the helmet, worn, and the balance the first one left.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "App/DesktopServiceClients.h"
#include "App/OnlineLaunch.h"
#include "Game/Progress/CharacterData.h"
#include "Game/Progress/CloudController.h"
#include "Game/Progress/GameAchievements.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Progress/GameQuests.h"
#include "Game/Progress/IFacebook.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Shop/ShopCategory.h"
#include "Game/Shop/ShopNodeOutfit.h"
#include "Game/UI/MenuItemSpriteSheet.h"
#include "Game/UI/ScrollingList.h"
#include "Game/WholeGame/PlayThrough.h"
#include "Platform/Desktop/CloudReplyPump.h"

namespace {

using namespace playthrough;


// The login, then the synchronisation it starts, are over: the player's id is known, nothing is
// waiting for the cloud and no notice or choice is open.
bool Synchronized() {
    game::CloudController& cloud = game::CloudController::Instance();
    return MainPage() != nullptr && !cloud.GetUserId().empty() && cloud.GetPendingRequests() == 0 &&
           !game::FacebookLoginPending() && Popup() == nullptr;
}

// The main menu's login button, then what the synchronisation asks: the cloud's save is taken
// when the two differ.
void AddLoginSteps(Player* player) {
    player->Add({"the login button", [] { return MainPage() != nullptr && Popup() == nullptr; },
                 [=] { player->Tap(MainPage()->GetFacebookButton()); },
                 [] { return !game::CloudController::Instance().GetUserId().empty(); }});
    player->Add({"synchronised", [] { return true; },
                 [=] {
                     if (auto* box = dynamic_cast<game::MessageBox*>(Popup()); box != nullptr && box->GetButtonMenu() != nullptr)
                         if (engine::CCNode* cloud = box->GetButtonMenu()->getChildByTag(game::PopupButtonCloud))
                             player->Tap(cloud);
                 },
                 Synchronized, 60 * 20});
}

class CloudPlayThrough : public PlayThrough {
protected:
    // One installation: its data folder (with the player's account), its own secure store, the
    // desktop's service clients and the cloud store file both installations name.
    void Install(const std::string& folder) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/facebook_account.json") << R"({"id":"1001","username":"ann"})";
        game::SetWritableFolder(folder + "/");
        game::ISecurePersister::SetInstance(std::make_unique<testsupport::MemorySecureStore>());
        game::IPlatformService::SetInstance(std::make_unique<testsupport::FakePlatformService>());
        m_clients = std::make_unique<app::DesktopServiceClients>(folder + "/", true);
        m_cloud = std::make_unique<platform::DesktopCloud>(folder + "/", m_data.file("shared-cloud.sqlite"));
        app::InstallFacebook();
    }
    // What leaves with the installation: its online services and the progress it held in memory.
    void Uninstall() {
        app::ShutDownOnlineServices();
        m_cloud.reset();
        m_clients.reset();
        game::CloudController::DestroyInstance();
        game::Inventory::DestroyInstance();
        game::CharacterData::DestroyInstance();
        game::GameProgress::DestroyInstance();
        game::GameQuests::DestroyInstance();
        game::GameAchievements::DestroyInstance();
        game::RunStatistics::DestroyInstance();
        game::FacebookUser::Set("", "");
    }
    void TearDown() override {
        Uninstall();
        PlayThrough::TearDown();
    }

    std::unique_ptr<app::DesktopServiceClients> m_clients;
    std::unique_ptr<platform::DesktopCloud> m_cloud;
};

TEST_F(CloudPlayThrough, ProgressMadeOnOneInstallationReachesASecondOneThroughTheSharedCloud) {
    Install(m_data.file("first"));
    auto* player = new Player(m_pictures);
    player->Add({"menu after the logo and splash", [] { return MainPage() != nullptr; }, [] {}, [] { return true; }});
    player->Add({"the shop button", [] { return MainPage() != nullptr; },
                 [=] { player->Tap(MainPage()->GetShopButton()); }, [] { return ShopPage() != nullptr; }});
    AddHelmetPurchaseSteps(player);
    player->Add({"put it on", [] { return HelmetRow()->GetEquipButton()->isVisible(); },
                 [=] { player->Tap(HelmetRow()->GetEquipButton()); }, [] { return HelmetRow()->IsWorn(); }});
    player->Add({"back to the menu", [] { return ShopPage() != nullptr; },
                 [=] { player->Tap(ShopPage()->GetBackButton()); }, [] { return MainPage() != nullptr; }});
    AddLoginSteps(player);
    Run(player, 60 * 60);
    const std::vector<std::string> expected = {"menu after the logo and splash",
                                               "the shop button",
                                               "the shop's first visit: its tutorial",
                                               "the outfit tab",
                                               "the helmets",
                                               "buy the first helmet",
                                               "put it on",
                                               "back to the menu",
                                               "the login button",
                                               "synchronised"};
    EXPECT_TRUE(player->failure.empty()) << player->failure;
    EXPECT_EQ(player->reached, expected);
    player->release();
    const game::EProducts helmet = game::ShopCatalogue::Instance().GetItem(kFirstHelmetItem).GetMainProductId();
    const int balance = game::Inventory::Instance().GetCount(game::ProductCrystals);
    EXPECT_EQ(game::Inventory::Instance().GetCount(helmet), 1);
    EXPECT_FALSE(game::CloudController::Instance().IsFailed());

    // The second installation: a new data folder, a first launch, the same account.
    Uninstall();
    const std::string pictures = Relaunch("second-installation");
    Install(m_data.file("second"));
    auto* second = new Player(pictures);
    second->Add({"menu after the logo and splash", [] { return MainPage() != nullptr; }, [] {}, [] { return true; }});
    AddLoginSteps(second);
    Run(second, 60 * 40);
    EXPECT_TRUE(second->failure.empty()) << second->failure;
    EXPECT_EQ(second->reached, (std::vector<std::string>{"menu after the logo and splash", "the login button", "synchronised"}));
    second->release();
    EXPECT_EQ(game::Inventory::Instance().GetCount(helmet), 1) << "the helmet bought on the first";
    EXPECT_EQ(game::CharacterData::Instance().GetWorn(game::SubcategoryHelmets), helmet) << "and worn";
    EXPECT_EQ(game::Inventory::Instance().GetCount(game::ProductCrystals), balance) << "the first one's balance";
}

}  // namespace
