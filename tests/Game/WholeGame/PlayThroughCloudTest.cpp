// Two installations of the game (two data folders) that name one cloud store, as two phones of
// one player would: on the first a new player buys and puts on a helmet, then logs in from the
// main menu, which uploads his progress; on the second, a first launch that logs in to the same
// account finds the helmet, worn, and the balance the first one left. When the second has made
// progress of its own before it logs in, the menu asks which side to keep: the question, both
// sides' summaries and its two buttons are on the screen and are answered with taps, and what is
// kept is what a later installation of the same account gets.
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
#include "Game/Menus/ScreenLayout.h"
#include "Platform/Desktop/CloudReplyPump.h"
#include "Support/MemorySecureStore.h"

namespace {

using namespace playthrough;


// The cloud store of the installation running. Its worker answers in wall time, and an upload is
// not among the controller's pending requests: only the store knows it is not stored yet.
platform::SqliteCloudStore* g_store = nullptr;

// Seconds a step that waits on the cloud store is given, however many frames they are.
constexpr double kCloudSeconds = 120;
// A run with such a step is not cut at a frame count: every step has its bound, and the player
// quits when the last is over.
constexpr int kUntilStepsOver = -1;

// The login, then the synchronisation it starts, are over: the player's id is known, nothing is
// waiting for the cloud (nor sent to it unanswered) and no notice or choice is open.
bool Synchronized() {
    game::CloudController& cloud = game::CloudController::Instance();
    return MainPage() != nullptr && !cloud.GetUserId().empty() && cloud.GetPendingRequests() == 0 &&
           (g_store == nullptr || g_store->Outstanding() == 0) && !game::FacebookLoginPending() && Popup() == nullptr;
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
                 Synchronized, 60 * 20, true, true, kCloudSeconds});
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
        g_store = &m_cloud->Store();
        app::InstallFacebook();
    }
    // What leaves with the installation: its online services and the progress it held in memory.
    void Uninstall() {
        app::ShutDownOnlineServices();
        g_store = nullptr;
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
    Run(player, kUntilStepsOver);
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
    Run(second, kUntilStepsOver);
    EXPECT_TRUE(second->failure.empty()) << second->failure;
    EXPECT_EQ(second->reached, (std::vector<std::string>{"menu after the logo and splash", "the login button", "synchronised"}));
    second->release();
    EXPECT_EQ(game::Inventory::Instance().GetCount(helmet), 1) << "the helmet bought on the first";
    EXPECT_EQ(game::CharacterData::Instance().GetWorn(game::SubcategoryHelmets), helmet) << "and worn";
    EXPECT_EQ(game::Inventory::Instance().GetCount(game::ProductCrystals), balance) << "the first one's balance";
}

// ---- a conflict between the two ----------------------------------------------------------------

// The first piece of an outfit slot's ladder on the outfit tab (item 100, 200, ...), or null.
game::ShopNodeOutfit* OutfitRow(game::EShopSubcategory slot, int item) {
    game::ShopCategory* tab = OutfitTab();
    game::ShopSubcategoryTab* pieces = tab != nullptr ? tab->FindTab(slot) : nullptr;
    if (pieces == nullptr) return nullptr;
    for (const auto& entry : pieces->list->GetItems())
        if (auto* row = dynamic_cast<game::ShopNodeOutfit*>(entry.node); row != nullptr && row->GetItem().id == item)
            return row;
    return nullptr;
}

constexpr int kFirstArmourItem = 200;  // 250 crystals, from level 1, as the first helmet

// The cloud-or-device question while it is open, else null.
game::MessageBox* CloudChoice() {
    auto* box = dynamic_cast<game::MessageBox*>(Popup());
    return box != nullptr && box->GetType() == game::MessageBox::kTypeCloudDevice ? box : nullptr;
}

// What the question shows, read when it has come in: every line and button inside the visible
// screen and inside the frame, none over another.
std::vector<std::string> ChoiceLayoutFaults(game::MessageBox* box) {
    screenlayout::Layout layout;
    screenlayout::Read(box, layout);
    std::vector<std::string> faults = screenlayout::Faults(layout);
    if (layout.panels.size() != 1) faults.push_back("the question has " + std::to_string(layout.panels.size()) + " frames");
    return faults;
}

class CloudConflictPlayThrough : public CloudPlayThrough {
protected:
    // The first installation buys and wears a helmet and uploads; the second buys a helmet and
    // an armour piece and then logs in: the cloud holds 250 crystals and the worn helmet, the
    // second 0 crystals and both pieces. The question is answered with `button`; a third, fresh
    // installation then logs in and gets what the cloud kept.
    void AnswerTheConflict(int button) {
        Install(m_data.file("first"));
        auto* first = new Player(m_pictures);
        first->Add({"menu after the logo and splash", [] { return MainPage() != nullptr; }, [] {}, [] { return true; }});
        first->Add({"the shop button", [] { return MainPage() != nullptr; },
                    [=] { first->Tap(MainPage()->GetShopButton()); }, [] { return ShopPage() != nullptr; }});
        AddHelmetPurchaseSteps(first);
        first->Add({"put it on", [] { return HelmetRow()->GetEquipButton()->isVisible(); },
                    [=] { first->Tap(HelmetRow()->GetEquipButton()); }, [] { return HelmetRow()->IsWorn(); }});
        first->Add({"back to the menu", [] { return ShopPage() != nullptr; },
                    [=] { first->Tap(ShopPage()->GetBackButton()); }, [] { return MainPage() != nullptr; }});
        AddLoginSteps(first);
        Run(first, kUntilStepsOver);
        ASSERT_TRUE(first->failure.empty()) << first->failure;
        first->release();
        ASSERT_EQ(game::Inventory::Instance().GetCount(game::ProductCrystals), 250);
        const game::EProducts helmet = game::ShopCatalogue::Instance().GetItem(kFirstHelmetItem).GetMainProductId();
        const game::EProducts armour = game::ShopCatalogue::Instance().GetItem(kFirstArmourItem).GetMainProductId();
        Uninstall();

        // (A relaunch resets the engine's scheduler: the installation's cloud pump comes after it.)
        const std::string secondPictures = Relaunch("second-installation");
        Install(m_data.file("second"));
        auto* second = new Player(secondPictures);
        second->Add({"menu after the logo and splash", [] { return MainPage() != nullptr; }, [] {}, [] { return true; }});
        second->Add({"the shop button", [] { return MainPage() != nullptr; },
                     [=] { second->Tap(MainPage()->GetShopButton()); }, [] { return ShopPage() != nullptr; }});
        // A new installation: its shop's first visit teaches the shop again.
        AddHelmetPurchaseSteps(second);
        second->Add({"the armour", [] { return OutfitTab() != nullptr; },
                     [=] { second->Tap(OutfitTab()->FindTab(game::SubcategoryArmor)->toggle); },
                     [] { return OutfitRow(game::SubcategoryArmor, kFirstArmourItem) != nullptr; }});
        second->Add({"buy the first armour",
                     [] {
                         game::ShopNodeOutfit* row = OutfitRow(game::SubcategoryArmor, kFirstArmourItem);
                         return row != nullptr && row->GetBuyButton()->isVisible();
                     },
                     [=] { second->Tap(OutfitRow(game::SubcategoryArmor, kFirstArmourItem)->GetBuyButton()); },
                     [] { return OutfitRow(game::SubcategoryArmor, kFirstArmourItem)->IsOwned(); }});
        second->Add({"back to the menu", [] { return ShopPage() != nullptr; },
                     [=] { second->Tap(ShopPage()->GetBackButton()); }, [] { return MainPage() != nullptr; }});
        second->Add({"the login button", [] { return MainPage() != nullptr && Popup() == nullptr; },
                     [=] { second->Tap(MainPage()->GetFacebookButton()); },
                     [] { return CloudChoice() != nullptr; }, 60 * 20, true, true, kCloudSeconds});
        std::vector<std::string> faults;
        std::vector<std::string> columns;
        second->Add({"the question", [] { return CloudChoice() != nullptr && !game::PopupWindow::IsBusy(); },
                     [&, second, button] {
                         game::MessageBox* box = CloudChoice();
                         if (box == nullptr) return;  // answered: what is left is the cloud's work
                         if (faults.empty() && columns.empty()) {
                             faults = ChoiceLayoutFaults(box);
                             for (engine::CCMenuItemLabel* line : box->GetColumns())
                                 columns.push_back(static_cast<engine::CCLabelBMFont*>(line->getLabel())->getString());
                         }
                         second->Tap(box->GetButtonMenu()->getChildByTag(button));
                     },
                     [] { return CloudChoice() == nullptr && Synchronized(); }, 60 * 20, true, true, kCloudSeconds});
        Run(second, kUntilStepsOver);
        EXPECT_TRUE(second->failure.empty()) << second->failure;
        second->release();
        EXPECT_TRUE(faults.empty()) << screenlayout::Join(faults);
        // The two sides differ in their crystals: each column says so.
        ASSERT_EQ(columns.size(), 2u);
        EXPECT_NE(columns[0].find("Cloud:"), std::string::npos) << columns[0];
        EXPECT_NE(columns[0].find("Crystals: 250"), std::string::npos) << columns[0];
        EXPECT_NE(columns[1].find("Local:"), std::string::npos) << columns[1];
        EXPECT_NE(columns[1].find("Crystals: 0"), std::string::npos) << columns[1];
        const bool device = button == game::PopupButtonDevice;
        EXPECT_EQ(game::Inventory::Instance().GetCount(game::ProductCrystals), device ? 0 : 250) << "on the second";
        EXPECT_EQ(game::Inventory::Instance().GetCount(armour), device ? 1 : 0) << "on the second";
        EXPECT_EQ(game::Inventory::Instance().GetCount(helmet), 1) << "on the second";
        Uninstall();

        // What the cloud kept reaches a new installation of the same account.
        const std::string thirdPictures = Relaunch("third-installation");
        Install(m_data.file("third"));
        auto* third = new Player(thirdPictures);
        third->Add({"menu after the logo and splash", [] { return MainPage() != nullptr; }, [] {}, [] { return true; }});
        AddLoginSteps(third);
        Run(third, kUntilStepsOver);
        EXPECT_TRUE(third->failure.empty()) << third->failure;
        third->release();
        EXPECT_EQ(game::Inventory::Instance().GetCount(game::ProductCrystals), device ? 0 : 250) << "on the third";
        EXPECT_EQ(game::Inventory::Instance().GetCount(armour), device ? 1 : 0) << "on the third";
        EXPECT_EQ(game::Inventory::Instance().GetCount(helmet), 1) << "on the third";
    }
};

TEST_F(CloudConflictPlayThrough, TheCloudButtonTakesTheCloudsSide) { AnswerTheConflict(game::PopupButtonCloud); }

TEST_F(CloudConflictPlayThrough, TheDeviceButtonSendsTheDevicesSideUp) { AnswerTheConflict(game::PopupButtonDevice); }

}  // namespace
