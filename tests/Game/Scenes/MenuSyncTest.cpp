// The menu scene's synchronisation popups with two installations of one player, synchronising
// through one shared cloud store file: both change their progress offline, the first comes online
// and uploads, the second gets the conflict and the menu offers the cloud-or-device choice with
// both sides' summaries. Each answer ends with both devices holding the chosen side. And the two
// notices: a cloud copy from a newer version of the game, and a synchronisation that failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Render/NullRenderer.h"
#include "Engine/engine.h"
#include "Game/Progress/CloudController.h"
#include "Game/Progress/IFacebook.h"
#include "Game/Progress/Inventory.h"
#include "Game/Progress/ProgressServices.h"
#include "Game/Progress/EquipmentCatalogue.h"
#include "Game/Progress/ShopCatalogue.h"
#include "Game/Scenes/MenuScene.h"
#include "Game/Texts/TextManager.h"
#include "Game/UI/MessageBox.h"
#include "Game/UI/PopupWindow.h"
#include "Game/Progress/ProgressEnv.h"
#include "Platform/Desktop/SqliteCloudStore.h"
#include "Support/FakePlatformService.h"
#include "Support/MenuScreenTest.h"
#include "Support/ScreenSetUp.h"

using namespace game;

namespace {

constexpr const char* kPlayer = "1000001";

class MenuSyncTest : public testsupport::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        MenuScene::ResetForLaunch();
        // Each launch below builds the progress services from its device's folder; one left over
        // from an earlier test in this process would keep its counts over a folder with no files.
        DestroyProgressServices();
    }
    // A new menu scene on stage, after the running scene or as the first; null if it was not made.
    static MenuScene* ShowMenu() {
        MenuScene* menu = MenuScene::create();
        if (menu == nullptr) return nullptr;
        engine::CCDirector* director = engine::CCDirector::sharedDirector();
        if (director->getRunningScene() != nullptr)
            director->replaceScene(menu);
        else
            director->runWithScene(menu);
        return menu;
    }

    // One launch of a device with its own connection to the shared store. Online, the player's
    // profile arrives and the synchronisation runs to its end.
    struct Launch {
        Launch(progresstest::Device& device, const std::string& sharedStore, bool online) : store(sharedStore) {
            device.Activate();
            StartProgressServices();
            CloudController::Instance().SetStorageService(&store.Storage());
            if (online) {
                CloudController::Instance().OnUserInfo(kPlayer, "Pat");
                store.RunUntilIdle();
            }
        }
        ~Launch() { DestroyProgressServices(); }
        platform::SqliteCloudStore store;
    };

    testsupport::ScopedPlatformService platform;
    progresstest::ScopedClock clock;
};

TEST_F(MenuSyncTest, AConflictOffersTheChoiceAndBothDevicesEndWithTheChosenSide) {
    struct Case {
        const char* name;
        bool device;    // the device button, else the cloud button
        int expected;   // crystals both devices hold afterwards
    };
    // Over the new player's 500, A holds 100 + 7, B 100 + 50: B's menu decides.
    for (const Case& c : {Case{"device", true, 650}, Case{"cloud", false, 607}}) {
        SCOPED_TRACE(c.name);
        progresstest::FastDir folder;
        const std::string store = folder.file("online.sqlite");
        progresstest::Device a, b;
        {
            Launch launch(a, store, true);
            Inventory::Instance().Add(ProductCrystals, 100);
            clock.clock.Advance(10);
            CloudController::Instance().SynchronizeAll(true);
            launch.store.RunUntilIdle();
        }
        clock.clock.Advance(100);
        { Launch launch(b, store, true); }  // takes A's data
        clock.clock.Advance(100);
        {
            Launch launch(a, store, false);
            Inventory::Instance().Add(ProductCrystals, 7);
        }
        clock.clock.Advance(100);
        {
            Launch launch(b, store, false);
            Inventory::Instance().Add(ProductCrystals, 50);
        }
        clock.clock.Advance(100);
        { Launch launch(a, store, true); }  // A's change goes up
        clock.clock.Advance(100);
        {
            // B comes online with the menu on stage.
            Launch launch(b, store, false);
            MenuScene* menu = ShowMenu();
            ASSERT_NE(menu, nullptr);
            Step(2);
            CloudController::Instance().OnUserInfo(kPlayer, "Pat");
            Step();
            EXPECT_NE(menu->GetSyncWaitingPopup(), nullptr) << "requests out: the waiting box";
            launch.store.RunUntilIdle();
            ASSERT_FALSE(menu->GetConflictKeys().empty());
            Step(60);  // the waiting box's show animation, then the choice's
            auto* choice = dynamic_cast<MessageBox*>(menu->GetSyncDialog());
            ASSERT_NE(choice, nullptr) << "the conflict offers the choice";
            EXPECT_EQ(choice->GetType(), MessageBox::kTypeCloudDevice);
            EXPECT_EQ(menu->GetSyncWaitingPopup(), nullptr);
            // The summaries: the cloud's crystals on the left, the device's on the right.
            std::vector<std::string> columns;
            for (engine::CCMenuItemLabel* column : choice->GetColumns())
                columns.push_back(static_cast<engine::CCLabelBMFont*>(column->getLabel())->getString());
            ASSERT_EQ(columns.size(), 2u);
            EXPECT_NE(columns[0].find("Cloud:"), std::string::npos) << columns[0];
            EXPECT_NE(columns[0].find("Crystals: 607"), std::string::npos) << columns[0];
            EXPECT_NE(columns[1].find("Local:"), std::string::npos) << columns[1];
            EXPECT_NE(columns[1].find("Crystals: 650"), std::string::npos) << columns[1];

            if (c.device)
                choice->OnReject(nullptr);
            else
                choice->OnAccept(nullptr);
            Step(30);  // the close animation, then the answer
            launch.store.RunUntilIdle();
            Step(2);
            EXPECT_EQ(menu->GetSyncDialog(), nullptr);
            EXPECT_TRUE(menu->GetConflictKeys().empty());
            EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), c.expected) << "on B";
            engine::CCDirector::sharedDirector()->replaceScene(engine::CCScene::create());
            Step(2);
        }
        clock.clock.Advance(200);
        {
            Launch launch(a, store, true);
            EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), c.expected) << "on A";
        }
    }
    EXPECT_TRUE(platform->reports.empty());
}

// A cloud copy written by a newer version of the game is never taken: the menu says so once, in a
// notice with one button, and the device goes on with its own data.
TEST_F(MenuSyncTest, ACloudCopyFromANewerVersionGivesTheNoticeAndTheDeviceKeepsItsData) {
    progresstest::FastDir folder;
    const std::string store = folder.file("online.sqlite");
    progresstest::Device device;
    Launch launch(device, store, false);
    Inventory::Instance().Add(ProductCrystals, 50);
    const int crystals = Inventory::Instance().GetCount(ProductCrystals);
    launch.store.SeedDocument(CloudController::kDatabaseName, "character",
                              std::string("{\"facebookId\":\"") + kPlayer + "\",\"timestamp\":" +
                                  std::to_string(clock.clock.Now() - 10) +
                                  ",\"version\":2,\"values\":{\"inventory\":{\"0\":\"9\"}}}");
    MenuScene* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    Step(2);
    CloudController::Instance().OnUserInfo(kPlayer, "Pat");
    Step();
    launch.store.RunUntilIdle();
    Step(60);
    auto* notice = dynamic_cast<MessageBox*>(menu->GetSyncDialog());
    ASSERT_NE(notice, nullptr) << "the newer copy is told about";
    EXPECT_EQ(notice->GetType(), MessageBox::kTypeAccept) << "a notice, not the cloud-or-device choice";
    notice->OnAccept(nullptr);
    Step(30);
    launch.store.RunUntilIdle();
    Step(2);
    EXPECT_EQ(menu->GetSyncDialog(), nullptr);
    EXPECT_TRUE(menu->GetConflictKeys().empty());
    EXPECT_TRUE(CloudController::Instance().IsDeclined());
    EXPECT_EQ(Inventory::Instance().GetCount(ProductCrystals), crystals) << "the device's own crystals";
    engine::CCDirector::sharedDirector()->replaceScene(engine::CCScene::create());
    Step(2);
}

// A synchronisation the store cannot answer is told once a launch: a second failure while the
// menu is up opens nothing more.
TEST_F(MenuSyncTest, AFailedSynchronisationIsToldOnceALaunch) {
    progresstest::FastDir folder;
    progresstest::Device device;
    Launch launch(device, folder.file("online.sqlite"), false);
    launch.store.SetOffline(true);
    MenuScene* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    Step(2);
    const std::string problem = TextManager::Instance().Text(1, 16);
    int told = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        CloudController::Instance().OnUserInfo(kPlayer, "Pat");
        Step();
        launch.store.RunUntilIdle();
        Step(60);
        ASSERT_TRUE(CloudController::Instance().IsFailed());
        if (auto* notice = dynamic_cast<MessageBox*>(menu->GetCurrentPopup());
            notice != nullptr && notice->GetText() == problem) {
            ++told;
            EXPECT_EQ(notice->GetType(), MessageBox::kTypeAccept);
            notice->OnAccept(nullptr);
            Step(30);
        }
        EXPECT_EQ(menu->GetCurrentPopup(), nullptr);
    }
    EXPECT_EQ(told, 1);
    engine::CCDirector::sharedDirector()->replaceScene(engine::CCScene::create());
    Step(2);
}

}  // namespace
