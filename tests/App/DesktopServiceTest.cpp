/*
 * Tests DesktopService, which answers the game's platform questions by way of the shared client
 * table. Each test installs fake clients, calls the service and reads what the fakes recorded;
 * changing a fake between calls shows that the service asks it anew. The two static lookups are
 * checked as tables. Sign-in answers arrive only when the main-thread queue is run. The service
 * also registers its bridge with GameServices and selects the text language when installed, so
 * those globals are checked as well.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "App/DesktopService.h"
#include "Game/Texts/TextManager.h"
#include "Support/FakeServiceClients.h"

using app::DesktopService;
using testsupport::ScopedFakeClients;

namespace {

// Keeps each sign-in result in order; an empty string stands for success.
struct AuthDelegate : app::GameCenterManagerDelegate {
    std::vector<std::string> auths;
    void ProcessGameCenterAuth(const std::string& e) override { auths.push_back(e); }
};

}  // namespace

// Codes match exactly, including case and region: es and es-MX give Spanish but es-ES falls back
// to English, and so does FR although fr is French. For Portuguese the bare code means Brazilian,
// and only pt-PT selects the European one. Unknown and empty codes give English.
TEST(DesktopService, PreferredLanguageTable) {
    const std::pair<const char*, game::TextLanguage> cases[] = {
        {"es", game::LanguageSpanish},      {"es-MX", game::LanguageSpanish},    {"es-ES", game::LanguageEnglish},
        {"cs", game::LanguageCzech},        {"de", game::LanguageGerman},        {"it", game::LanguageItalian},
        {"pt-PT", game::LanguagePortuguese}, {"pt", game::LanguageBrazilian},    {"pt-BR", game::LanguageBrazilian},
        {"ru", game::LanguageRussian},      {"tr", game::LanguageTurkish},       {"ja", game::LanguageJapanese},
        {"ko", game::LanguageKorean},       {"zh-Hans", game::LanguageChinese}, {"zh-Hant", game::LanguageChinese},
        {"zh-HK", game::LanguageEnglish},   {"nl", game::LanguageDutch},         {"fr", game::LanguageFrench},
        {"en-GB", game::LanguageEnglish},   {"FR", game::LanguageEnglish},       {"", game::LanguageEnglish},
    };
    for (const auto& [code, language] : cases) EXPECT_EQ(DesktopService::LanguageForCode(code), language) << code;
}

// Models that are not singled out get class 3, among them the iPad, the newer iPhone7,1 and an
// empty name. The simulator names differ: x86_64 is class 1, while i386 is class 3.
TEST(DesktopService, DeviceClassTable) {
    const std::pair<const char*, int> cases[] = {
        {"iPod1,1", 2},   {"iPod4,1", 2},   {"iPod5,1", 4},   {"iPhone1,1", 2}, {"iPhone2,1", 2},
        {"iPhone3,1", 5}, {"iPhone4,1", 5}, {"iPhone5,1", 6}, {"iPhone6,2", 6}, {"x86_64", 1},
        {"i386", 3},      {"iPad3,1", 3},   {"iPhone7,1", 3}, {"", 3},
    };
    for (const auto& [model, cls] : cases) EXPECT_EQ(DesktopService::DeviceClassForModel(model), cls) << model;
    ScopedFakeClients clients;
    DesktopService service(nullptr, nullptr);
    EXPECT_EQ(service.GetDeviceClass(), 1);  // the desktop's default model
    // The service already exists when the model changes, so the class is worked out from the host
    // on each call and not kept from construction.
    clients.host.model = "iPhone2,1";
    EXPECT_EQ(service.GetDeviceClass(), 2);
}

// Each part is written only if it can be read. The short version brings its own trailing space, so
// 1.2 without a build leaves that space at the end, and a build alone starts directly with rev:.
TEST(DesktopService, VersionTextLeavesOutWhatCannotBeRead) {
    struct Case {
        // An empty optional stands for a value the host cannot supply.
        std::optional<std::string> shortVersion, build;
        std::string text;
    };
    const Case cases[] = {
        {"1.2", "345", "1.2 rev: 345"},
        {std::nullopt, "345", "rev: 345"},
        {"1.2", std::nullopt, "1.2 "},
        {std::nullopt, std::nullopt, ""},
        {std::string(511, '9'), "1", std::string(511, '9') + " rev: 1"},
        {std::string(512, '9'), "1", "rev: 1"},  // does not fit the 512-byte buffer
    };
    ScopedFakeClients clients;
    DesktopService service(nullptr, nullptr);
    // Walks both sides of the length limit: 511 characters and the terminating zero fill 512 bytes
    // exactly, while 512 characters leave no room for the zero, and the short version is then
    // dropped whole rather than cut.
    for (const Case& c : cases) {
        clients.host.shortVersion = c.shortVersion;
        clients.host.buildVersion = c.build;
        EXPECT_EQ(service.GetVersion(), c.text);
    }
}

// One report becomes a crash and an event at the ads client and an error at the analytics client,
// all under the name Exception.
TEST(DesktopService, ErrorReportsGoToBothClients) {
    ScopedFakeClients clients;
    DesktopService service(nullptr, nullptr);
    // The empty message makes sure that an exception without text is still reported, with an empty
    // reason.
    for (const char* message : {"bad digest", ""}) {
        service.ReportError(std::runtime_error(message), "Loading data from storage", "CloudStorage::LoadLocal", 42);
        // Asserted rather than expected, because back() on an empty list is undefined.
        ASSERT_FALSE(clients.ads.crashes.empty());
        const auto& crash = clients.ads.crashes.back();
        EXPECT_EQ(crash.name, "Exception");
        EXPECT_EQ(crash.reason, message);
        const std::map<std::string, std::string> info = {{"Context", "Loading data from storage"},
                                                         {"Function", "CloudStorage::LoadLocal"},
                                                         {"Reason", message},
                                                         {"Line", "42"}};
        EXPECT_EQ(crash.info, info);
        const auto& event = clients.ads.events.back();
        EXPECT_EQ(event.name, "Exception");
        EXPECT_EQ(event.paramName, "Reason");
        EXPECT_EQ(event.paramValue, message);
        // The line number travels as text, so the expected variable holds a string and not the
        // number 42.
        EXPECT_EQ(event.variables.at("Line"), platform::AdsVariable("42"));
        EXPECT_EQ(clients.analytics.errors.back().id, "Exception");
        EXPECT_EQ(clients.analytics.errors.back().message, message);
    }
    // Takes away every client, so the report has to cope with null entries for ads and analytics.
    platform::Clients() = {};
    service.ReportError(std::runtime_error("nobody listens"), "c", "f", 1);  // still no throw
}

TEST(DesktopService, TheTerminalShowsEachDistinctProblemOnceWithoutDeveloperDetail) {
    ScopedFakeClients clients;
    DesktopService service(nullptr, nullptr);
    testing::internal::CaptureStderr();
    // Seventeen identical reports, then one for another file: the terminal gets two lines, while
    // the clients get 17 + 1 = 18 crashes.
    for (int i = 0; i < 17; ++i)
        service.ReportError(std::runtime_error("cannot create temporary file for /d/a.cloud: Permission denied"),
                            "Saving a.cloud", "Persister::Save", 105);
    service.ReportError(std::runtime_error("cannot create temporary file for /d/b.cloud: Permission denied"),
                        "Saving b.cloud", "Persister::Save", 105);
    const std::string terminal = testing::internal::GetCapturedStderr();
    // The lines carry the context and the reason; the function name and the line number are left
    // out and stay in the crash record, as the last check shows.
    EXPECT_EQ(terminal,
              "quillmoor: Saving a.cloud: cannot create temporary file for /d/a.cloud: Permission denied\n"
              "quillmoor: Saving b.cloud: cannot create temporary file for /d/b.cloud: Permission denied\n");
    EXPECT_EQ(clients.ads.crashes.size(), 18u) << "every report still reaches the game's records";
    EXPECT_EQ(clients.ads.crashes.back().info.at("Function"), "Persister::Save");
}

TEST(DesktopService, UrlsNetworkAndExit) {
    ScopedFakeClients clients;
    int exits = 0;
    // The second argument is the exit action. The service calls it instead of ending the process,
    // which lets the test count the calls.
    DesktopService service(nullptr, [&] { ++exits; });
    service.OpenURL("https://example.org/about");
    EXPECT_EQ(clients.urlOpener.opened, std::vector<std::string>{"https://example.org/about"});
    EXPECT_TRUE(service.IsNetworkAvailable());
    clients.reachability.reachable = false;
    EXPECT_FALSE(service.IsNetworkAvailable());
    // A missing reachability client counts as no network, the same answer as an unreachable one.
    platform::Clients().reachability = nullptr;
    EXPECT_FALSE(service.IsNetworkAvailable());
    service.ExitApplication();
    EXPECT_EQ(exits, 1);
}

TEST(DesktopService, GameServicesStartOnceAndNotificationsEveryTime) {
    ScopedFakeClients clients;
    // Declared outside the block so that it outlives the service that reports to it.
    AuthDelegate controller;
    {
        DesktopService service(&controller, nullptr);
        service.OnMenuShown(true);
        service.StartGameServices();
        service.StartGameServices();
        // The counts cover all the calls above: repeated starts sign in once but ask for
        // notifications again.
        EXPECT_EQ(clients.gameKit.authenticateCalls, 1);
        EXPECT_EQ(clients.ads.notificationRequests, 2);
        ASSERT_NE(service.Bridge(), nullptr);
        EXPECT_EQ(game::GameServices::Instance().Achievements(), service.Bridge());
        EXPECT_EQ(game::GameServices::Instance().Leaderboards(), service.Bridge());
        // The sign-in answer is queued; the controller hears of it only when the queue runs.
        ScopedFakeClients::RunUntilIdle();
        EXPECT_EQ(controller.auths, std::vector<std::string>{""});
    }
    EXPECT_EQ(game::GameServices::Instance().Achievements(), nullptr);  // not left dangling

    // A second set of fakes takes over from the first, this time with no game kit available.
    ScopedFakeClients unavailable;
    unavailable.gameKit.available = false;
    DesktopService service(&controller, nullptr);
    service.StartGameServices();
    EXPECT_EQ(unavailable.gameKit.authenticateCalls, 0);
    // The bridge is still created and registered, only without a manager behind it, so the game
    // finds an object to call even when there is no game centre.
    ASSERT_NE(service.Bridge(), nullptr);
    EXPECT_EQ(service.Bridge()->Manager(), nullptr);
    EXPECT_EQ(game::GameServices::Instance().Leaderboards(), service.Bridge());  // the holder never stays empty
}

// The language is chosen when a service is installed: de gives German, and ja takes effect with
// the next installation. Removing the service leaves the last language in place.
TEST(DesktopService, InstallingSelectsTheLanguage) {
    ScopedFakeClients clients;
    clients.host.language = "de";
    game::IPlatformService::SetInstance(std::make_unique<DesktopService>(nullptr, nullptr));
    EXPECT_EQ(game::TextManager::Instance().Language(), game::LanguageGerman);
    clients.host.language = "ja";
    game::IPlatformService::SetInstance(std::make_unique<DesktopService>(nullptr, nullptr));
    EXPECT_EQ(game::TextManager::Instance().Language(), game::LanguageJapanese);
    game::IPlatformService::SetInstance(nullptr);
    EXPECT_EQ(game::TextManager::Instance().Language(), game::LanguageJapanese);
    // The text manager is shared by the process, so later tests get English back.
    game::TextManager::Instance().SetLanguage(game::LanguageEnglish);
}
