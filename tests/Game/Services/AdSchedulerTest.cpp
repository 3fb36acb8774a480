/*
 * Drives the ad scheduler with game events and checks which provider shows, and when. Fake
 * providers write each show into a log, and a helper turns that log into event numbers, so a test
 * can compare a whole sequence at once. Scheduler, configuration and ads delegate are shared
 * instances, so state must be reset around each test and between the cases of a loop. The last two
 * tests use the real ads provider and delegate, whose answers arrive when the fake clients' queue
 * is run.
 */
#include <gtest/gtest.h>

#include "Game/Settings/ServerConfiguration.h"
#include "Game/Services/AdScheduler.h"
#include "Game/Services/AdsClientDelegate.h"
#include "Game/Services/AdsProvider.h"
#include "Support/FakeSecureItemStore.h"
#include "Support/FakeServiceClients.h"

using game::AdScheduler;
using game::ServerConfiguration;

namespace {

// A provider that shows by recording, and restarts the countdown as the real ones do.
class FakeProvider final : public game::IAdProvider {
public:
    FakeProvider(std::string name, bool moreGames, std::vector<std::string>& log)
        : m_name(std::move(name)), m_moreGames(moreGames), m_log(log) {}
    bool IsAvailable() override { return available; }
    std::string GetName() override { return m_name; }
    void Show(int event) override {
        m_log.push_back(m_name + ":" + std::to_string(event));
        // The wait between ads starts from the show itself: an event that finds nothing to show
        // leaves the countdown as it was.
        AdScheduler::Instance().ResetCountdown();
    }
    bool SupportsMoreGames() override { return m_moreGames; }
    bool SupportsSalesAnnouncement() override { return m_moreGames; }
    bool available = true;

private:
    std::string m_name;
    bool m_moreGames;
    // Refers to the fixture's list, which must outlive the provider although the scheduler owns
    // the provider.
    std::vector<std::string>& m_log;
};

struct SchedulerFixture : ::testing::Test {
    testsupport::ScopedSecureStore secure;
    testsupport::ScopedFakeClients clients;
    std::vector<std::string> shown;
    FakeProvider* promotion = nullptr;
    FakeProvider* ads = nullptr;

    // The members are built before this body runs, so the configuration is initialised with the
    // scoped store and clients already in place.
    SchedulerFixture() {
        ServerConfiguration::DestroyInstance();
        ServerConfiguration::Instance().Init();
        AdScheduler::Instance().Reset();
    }
    // The body runs before the members are destroyed, so the scheduler is reset while the list its
    // providers write to still exists.
    ~SchedulerFixture() override {
        AdScheduler::Instance().Reset();
        ServerConfiguration::DestroyInstance();
    }
    void Configure(const std::vector<std::pair<std::string, std::string>>& pairs) {
        for (const auto& [k, v] : pairs) ServerConfiguration::Instance().SetValue(k, v);
    }
    // A provider's name is also the configuration key that switches it on. Promotion is added
    // first and therefore gets the first turn. The raw pointers are taken before the moves so that
    // tests can still change availability once the scheduler owns the objects.
    void Register() {
        auto p = std::make_unique<FakeProvider>("PROMOTION_ENABLED", true, shown);
        auto a = std::make_unique<FakeProvider>("ADS_ENABLED", false, shown);
        promotion = p.get();
        ads = a.get();
        AdScheduler::Instance().AddProvider(std::move(p));
        AdScheduler::Instance().AddProvider(std::move(a));
    }
    // Raises `n` ordinary events; returns which of them (1-based) showed what.
    std::vector<std::string> Ordinary(int n) {
        // An entry such as "5 ADS_ENABLED:1" means that the fifth event of this call showed event
        // value 1. Numbering restarts with each call, but the scheduler's countdown carries over.
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i) {
            size_t before = shown.size();
            AdScheduler::Instance().OnGameEvent(game::AdEventMainMenuShown);
            if (shown.size() > before) out.push_back(std::to_string(i) + " " + shown.back());
        }
        return out;
    }
};

}  // namespace

TEST_F(SchedulerFixture, BothProvidersAlternateAfterTheFrequency) {
    Configure({{"PROMOTION_ENABLED", "true"}, {"ADS_ENABLED", "1"}});
    Register();
    // The first event shows at once. With frequency 3, events 2 to 4 count down to 0 and event 5
    // shows, so shows are four events apart.
    EXPECT_EQ(Ordinary(13), (std::vector<std::string>{"1 PROMOTION_ENABLED:1", "5 ADS_ENABLED:1",
                                                       "9 PROMOTION_ENABLED:1", "13 ADS_ENABLED:1"}));
    EXPECT_EQ(AdScheduler::Instance().Frequency(), 3);
}

TEST_F(SchedulerFixture, FrequencyFromTheConfiguration) {
    struct Case {
        const char* value;
        std::vector<std::string> shows;
    };
    // A frequency of n leaves n silent events between shows: 1 gives events 1, 3 and 5, while -1
    // leaves no gap at all.
    const Case cases[] = {
        {"1", {"1 PROMOTION_ENABLED:1", "3 ADS_ENABLED:1", "5 PROMOTION_ENABLED:1"}},
        {"0", {"1 PROMOTION_ENABLED:1", "5 ADS_ENABLED:1"}},  // 0 is not kept: the default 3 stays
        {"-1", {"1 PROMOTION_ENABLED:1", "2 ADS_ENABLED:1", "3 PROMOTION_ENABLED:1", "4 ADS_ENABLED:1",
                "5 PROMOTION_ENABLED:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ServerConfiguration::Instance().Clear();
        AdScheduler::Instance().Reset();
        shown.clear();
        Configure({{"PROMOTION_ENABLED", "true"}, {"ADS_ENABLED", "true"}, {"AD_FREQUENCY", c.value}});
        Register();
        EXPECT_EQ(Ordinary(5), c.shows);
    }
}

TEST_F(SchedulerFixture, UnavailableOrSwitchedOffProvidersArePassedOver) {
    Configure({{"PROMOTION_ENABLED", "true"}, {"ADS_ENABLED", "true"}});
    Register();
    ads->available = false;
    // Event 5 would be the ads provider's turn; promotion takes it in the same event, so no slot
    // is lost.
    EXPECT_EQ(Ordinary(9), (std::vector<std::string>{"1 PROMOTION_ENABLED:1", "5 PROMOTION_ENABLED:1",
                                                      "9 PROMOTION_ENABLED:1"}));
    promotion->available = false;
    // Event 9 restarted the countdown at 3, so three of these events count down and the other five
    // look for a provider in vain.
    EXPECT_TRUE(Ordinary(8).empty());
    EXPECT_EQ(AdScheduler::Instance().Countdown(), 0);  // every event tries again
}

TEST_F(SchedulerFixture, SwitchValues) {
    // A switch is on for "true" in lower case or a non-zero number; other words, "0" and the empty
    // string leave it off.
    const std::pair<const char*, bool> cases[] = {{"true", true}, {"1", true},   {"7", true},  {"TRUE", false},
                                                  {"yes", false}, {"0", false}, {"", false}};
    for (const auto& [value, on] : cases) {
        SCOPED_TRACE(value);
        ServerConfiguration::Instance().Clear();
        AdScheduler::Instance().Reset();
        shown.clear();
        Configure({{"PROMOTION_ENABLED", value}});
        Register();
        EXPECT_EQ(Ordinary(1).size(), on ? 1u : 0u);
    }
}

TEST_F(SchedulerFixture, MissingConfigurationShowsNothingButMoreGamesStillWorks) {
    Register();
    EXPECT_TRUE(Ordinary(5).empty());
    // The more games request ignores the enable switch and the countdown, and goes to a provider
    // that supports it. Its show still restarts the countdown, which was 0 after the five
    // fruitless events.
    AdScheduler::Instance().OnGameEvent(game::AdEventMoreGames);
    EXPECT_EQ(shown, std::vector<std::string>{"PROMOTION_ENABLED:3"});
    EXPECT_EQ(AdScheduler::Instance().Countdown(), 3);
    EXPECT_FALSE(AdScheduler::Instance().SalesAnnouncement());
    AdScheduler::Instance().OnGameEvent(game::AdEventGameLaunch);  // no sales announcement
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(SchedulerFixture, SalesAnnouncementAtLaunchRestartsTheCountdown) {
    Configure({{"SALES_ANNOUNCEMENT", "true"}, {"PROMOTION_ENABLED", "true"}});
    Register();
    AdScheduler::Instance().OnGameEvent(game::AdEventGameLaunch);
    EXPECT_EQ(shown, std::vector<std::string>{"PROMOTION_ENABLED:0"});
    EXPECT_EQ(AdScheduler::Instance().Countdown(), 3);
    // The launch show set the countdown to 3, so events 1 to 3 use it up and the fourth shows.
    EXPECT_EQ(Ordinary(4), std::vector<std::string>{"4 PROMOTION_ENABLED:1"});
}

TEST_F(SchedulerFixture, NoProviderShowsNothing) {
    Configure({{"PROMOTION_ENABLED", "true"}});
    EXPECT_TRUE(Ordinary(3).empty());
    AdScheduler::Instance().OnGameEvent(game::AdEventMoreGames);
    // With no provider there is no show, hence nothing to restart the countdown.
    EXPECT_EQ(AdScheduler::Instance().Countdown(), 0);
}

TEST_F(SchedulerFixture, AdsProviderShowsOnlyWhenTheClientHasAnAd) {
    auto& delegate = game::AdsClientDelegate::SharedInstance();
    delegate.Reset();
    Configure({{"ADS_ENABLED", "true"}});
    AdScheduler::Instance().AddProvider(std::make_unique<game::AdsProvider>());
    delegate.InitService();
    testsupport::ScopedFakeClients::RunUntilIdle();  // session started -> availability 0
    EXPECT_FALSE(delegate.IsAdAvailable());
    // These events show nothing and leave the countdown at 0, so the single event further down can
    // show immediately.
    Ordinary(2);
    EXPECT_EQ(clients.ads.adsShown, 0);

    clients.ads.availabilityValue = 1;
    // The answer is delivered by running the queue, so the delegate's availability has to be read
    // after that.
    clients.ads.CheckAvailability();
    testsupport::ScopedFakeClients::RunUntilIdle();
    ASSERT_TRUE(delegate.IsAdAvailable());
    int checks = clients.ads.availabilityChecks;
    // Must be set before the event, because showing the ad triggers the next availability request.
    clients.ads.availabilityValue = std::nullopt;  // the next answer carries no value: no ad
    Ordinary(1);
    EXPECT_EQ(clients.ads.adsShown, 1);
    EXPECT_EQ(clients.ads.availabilityChecks, checks + 1);  // asked again after the ad
    EXPECT_EQ(AdScheduler::Instance().Countdown(), 3);
    testsupport::ScopedFakeClients::RunUntilIdle();
    EXPECT_FALSE(delegate.IsAdAvailable());
    delegate.Reset();
}

TEST_F(SchedulerFixture, ReceivedConfigurationReplacesTheStoredOneUnlessEmpty) {
    auto& delegate = game::AdsClientDelegate::SharedInstance();
    Configure({{"AD_FREQUENCY", "5"}, {"ADS_ENABLED", "true"}});
    // Both an empty set and an absent one leave the stored values alone. The fallback 3 differs
    // from the stored 5, so reading 5 proves that the value survived.
    clients.ads.configuration = platform::AdsConfiguration{};
    delegate.OnConfigurationReceived();
    EXPECT_EQ(ServerConfiguration::Instance().GetInt("AD_FREQUENCY", 3), 5);
    clients.ads.configuration = std::nullopt;
    delegate.OnConfigurationReceived();
    EXPECT_TRUE(ServerConfiguration::Instance().GetBool("ADS_ENABLED"));

    // A set with content replaces the old one as a whole instead of being merged into it.
    clients.ads.configuration = platform::AdsConfiguration{{"AD_FREQUENCY", "2"}, {"SALES_ANNOUNCEMENT", "true"}};
    delegate.OnConfigurationReceived();
    EXPECT_EQ(ServerConfiguration::Instance().GetInt("AD_FREQUENCY", 3), 2);
    EXPECT_TRUE(ServerConfiguration::Instance().GetBool("SALES_ANNOUNCEMENT"));
    EXPECT_FALSE(ServerConfiguration::Instance().GetBool("ADS_ENABLED"));  // gone with the old set
    // Saved: a new launch reads the same.
    ServerConfiguration::DestroyInstance();
    // The new instance has to load the value from the store: 2 differs from the fallback 3, so it
    // cannot come from the default.
    ServerConfiguration::Instance().Init();
    EXPECT_EQ(ServerConfiguration::Instance().GetInt("AD_FREQUENCY", 3), 2);
}
