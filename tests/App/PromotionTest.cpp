/*
 * Checks that promotion requests go out one at a time and that each known ad event leads to its
 * placement. The provider sends through the shared root controller, which keeps the number of the
 * request in progress, or 0 for none. The fake client records what arrives and ends requests by
 * number. Controller and ad scheduler live as long as the process, so each test resets those it
 * uses before and after.
 */
#include <gtest/gtest.h>

#include "App/PromotionProvider.h"
#include "App/RootViewController.h"
#include "Support/FakeServiceClients.h"

using app::PromotionProvider;
using app::RootViewController;
using testsupport::ScopedFakeClients;

TEST(RootViewController, ASecondRequestWhileOneIsInProgressOnlyCancelsIt) {
    ScopedFakeClients clients;
    RootViewController& root = RootViewController::SharedInstance();
    root.Reset();
    root.SendRequest("main_menu");
    root.SendRequest("level_complete");  // cancels, sends nothing
    EXPECT_EQ(clients.promotion.Placements(), std::vector<std::string>{"main_menu"});
    EXPECT_EQ(clients.promotion.cancelled, std::set<int>{1});
    EXPECT_EQ(root.CurrentRequest(), 0);
    root.SendRequest("more_games");
    EXPECT_EQ(clients.promotion.Placements(), (std::vector<std::string>{"main_menu", "more_games"}));

    // The current request ends: forgotten, so the next call sends again.
    clients.promotion.Fail(2);
    // The end of a request reaches the controller only when the queued replies are run.
    ScopedFakeClients::RunUntilIdle();
    EXPECT_EQ(root.CurrentRequest(), 0);
    root.SendRequest("main_menu");
    // Numbers count the requests really sent: main_menu was 1 and more_games 2, so this is 3. The
    // call that only cancelled used up none.
    EXPECT_EQ(root.CurrentRequest(), 3);
    // An old request's end leaves the current one alone.
    root.OnContentDismissed(1);
    EXPECT_EQ(root.CurrentRequest(), 3);
    clients.promotion.Dismiss(3);
    ScopedFakeClients::RunUntilIdle();
    EXPECT_EQ(root.CurrentRequest(), 0);
    root.Reset();

    root.OpenRequest();
    root.ViewDidLoad();
    EXPECT_EQ(clients.promotion.sessionsOpened, 1);
    EXPECT_EQ(clients.promotion.preloaded, std::vector<std::string>{"more_games"});
}

TEST(PromotionProvider, SendsThePlacementAndRestartsTheCountdown) {
    ScopedFakeClients clients;
    RootViewController::SharedInstance().Reset();
    game::AdScheduler::Instance().Reset();
    PromotionProvider provider;
    EXPECT_EQ(provider.GetName(), "PROMOTION_ENABLED");
    const char* const placements[] = {"game_launch", "main_menu", "level_complete", "more_games"};
    for (int event = 0; event < 4; ++event) {
        provider.Show(event);
        // Without this the request would still be in progress, and the next Show would cancel it
        // instead of sending its own placement.
        RootViewController::SharedInstance().FinishRequest();
        EXPECT_EQ(clients.promotion.Placements().back(), placements[event]);
        EXPECT_EQ(game::AdScheduler::Instance().Countdown(), game::AdScheduler::kDefaultFrequency);
    }
    game::AdScheduler::Instance().Reset();
    provider.Show(9);  // nothing sent, countdown restarted all the same
    // Still the four from the loop.
    EXPECT_EQ(clients.promotion.requests.size(), 4u);
    EXPECT_EQ(game::AdScheduler::Instance().Countdown(), game::AdScheduler::kDefaultFrequency);
    RootViewController::SharedInstance().Reset();
    game::AdScheduler::Instance().Reset();
}
