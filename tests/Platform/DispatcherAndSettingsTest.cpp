/*
 * Tests the main-thread queue, the KEY=VALUE parser, the loading of service settings, and the
 * host's language and version answers. The dispatcher and Settings() are each shared by the whole
 * process, so the tests clear the queue first, and those that change settings copy them and put
 * them back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "Platform/Desktop/DesktopHostInfo.h"
#include "Platform/Desktop/KeyValueFile.h"
#include "Platform/MainThreadDispatcher.h"
#include "Platform/ServiceSettings.h"
#include "Support/TempDir.h"

using platform::MainThreadDispatcher;

// RunFrame returns how many callbacks it ran and takes only those queued when it started. The
// first frame runs 1 and 2, the second runs 3, and the third finds nothing.
TEST(MainThreadDispatcher, RunsPostedWorkAtALaterFrameInOrder) {
    auto& d = MainThreadDispatcher::Instance();
    d.Clear();
    std::vector<int> ran;
    d.Post([&] {
        ran.push_back(1);
        d.Post([&] { ran.push_back(3); });  // posted while draining: next frame
    });
    d.Post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(d.RunFrame(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(d.RunFrame(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(d.RunFrame(), 0u);
}

// A reply expected from another thread is pending until it is posted; a pump waits for it rather
// than running out of frames.
TEST(MainThreadDispatcher, APumpWaitsForRepliesStillWorkingElsewhere) {
    auto& d = MainThreadDispatcher::Instance();
    d.Clear();
    std::vector<int> ran;
    // Each call announces one reply to come. It counts as pending at once but cannot run yet, so
    // the frame below runs nothing while Pending() is 2.
    d.ExpectPost();
    d.ExpectPost();
    EXPECT_EQ(d.Pending(), 2u);
    EXPECT_EQ(d.RunFrame(), 0u);
    std::thread worker([&] {
        // The pauses leave the queue empty before the first reply and again between the two, where
        // a pump that stopped at an empty queue would give up.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        d.PostExpected([&] { ran.push_back(1); });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        d.PostExpected([&] { ran.push_back(2); });
    });
    // Thread timing decides how the replies fall into frames, so only a lower bound is checked.
    // The callbacks run in this pump, not on the worker, so ran needs no lock.
    EXPECT_GE(d.RunUntilIdle(), 1);
    worker.join();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(d.Pending(), 0u);
}

TEST(KeyValueFile, KeepsOrderSkipsCommentsAndRejectsBadLines) {
    platform::KeyValueList list;
    // Spaces around key and value are dropped, X= is valid, a repeated key is kept both times, and
    // the last line needs no newline.
    ASSERT_TRUE(platform::ParseKeyValueText("# c\nAD_FREQUENCY = 2\n\nADS_ENABLED=true\nX=\nAD_FREQUENCY=5", list));
    platform::KeyValueList expected = {{"AD_FREQUENCY", "2"}, {"ADS_ENABLED", "true"}, {"X", ""}, {"AD_FREQUENCY", "5"}};
    EXPECT_EQ(list, expected);
    // A line needs an equals sign and a key before it. In the third text the key is empty only
    // once the spaces are trimmed.
    for (const char* bad : {"novalue\n", "=5\n", "A=1\n  =2"}) {
        platform::KeyValueList l;
        int line = 0;
        EXPECT_FALSE(platform::ParseKeyValueText(bad, l, &line)) << bad;
        EXPECT_GT(line, 0);
    }
}

TEST(ServiceSettings, ReadsKnownKeysAndNamesTheBadOneWithoutItsValue) {
    testsupport::TempDir dir;
    platform::ServiceSettings saved = platform::Settings();
    std::ofstream(dir.file("services.cfg")) << "online=false\ndevice_model=iPhone2,1\nnetwork_check_port=8080\n";
    ASSERT_TRUE(platform::LoadServiceSettings(dir.file("services.cfg")));
    EXPECT_FALSE(platform::Settings().online);
    EXPECT_EQ(platform::Settings().deviceModel, "iPhone2,1");
    EXPECT_EQ(platform::Settings().networkCheckPort, 8080);

    std::ofstream(dir.file("bad.cfg")) << "promotion_secret=abc\nwhatever=s3cret\n";
    std::string error;
    EXPECT_FALSE(platform::LoadServiceSettings(dir.file("bad.cfg"), &error));
    EXPECT_NE(error.find("whatever"), std::string::npos);
    EXPECT_EQ(error.find("s3cret"), std::string::npos);
    EXPECT_EQ(platform::Settings().promotionSecret, "abc") << "the good lines still apply";
    std::ofstream(dir.file("bad2.cfg")) << "online=perhaps\n";
    EXPECT_FALSE(platform::LoadServiceSettings(dir.file("bad2.cfg"), &error));
    // Comparing the whole text also shows that a failing load replaces the earlier message instead
    // of adding to it.
    EXPECT_EQ(error, dir.file("bad2.cfg") + ": line 1: bad value for \"online\" (ignored)");
    // A missing settings file counts as success.
    EXPECT_TRUE(platform::LoadServiceSettings(dir.file("absent.cfg")));
    platform::Settings() = saved;
}

// Garbage in the settings file: each bad line is reported with its number and its bytes escaped,
// the lines that parse still apply, the rest keeps its defaults; a long damaged file gives a few
// lines of report, not one per line.
TEST(ServiceSettings, AGarbageFileIsReportedAndLeftOut) {
    testsupport::TempDir dir;
    platform::ServiceSettings saved = platform::Settings();
    platform::Settings() = platform::ServiceSettings{};
    const platform::ServiceSettings defaults = platform::Settings();
    std::ofstream(dir.file("services.cfg"), std::ios::binary)
        << std::string("\x89PNG\x1b[2J\x07\n", 10) << "network_check_port=8081\n"
        << std::string("\xff\xfe=x\n", 5) << "online=false\n";
    std::string error;
    EXPECT_FALSE(platform::LoadServiceSettings(dir.file("services.cfg"), &error));
    // Printable bytes stay as they are and the others become \x with two hex digits. The unknown
    // key is named without its value, and no newline follows the last report.
    EXPECT_EQ(error, dir.file("services.cfg") + ": line 1: not KEY=VALUE: \"\\x89PNG\\x1b[2J\\x07\" (ignored)\n" +
                         dir.file("services.cfg") + ": line 3: unknown setting \"\\xff\\xfe\" (ignored)");
    EXPECT_EQ(platform::Settings().networkCheckPort, 8081);
    EXPECT_FALSE(platform::Settings().online);
    EXPECT_EQ(platform::Settings().picturesHost, defaults.picturesHost);

    std::string garbage;
    for (int i = 0; i < 1000; ++i) garbage += "line without an equals sign\n";
    std::ofstream(dir.file("long.cfg")) << garbage;
    EXPECT_FALSE(platform::LoadServiceSettings(dir.file("long.cfg"), &error));
    // Five lines are reported singly and a sixth sums up the other 1000 - 5 = 995; six lines have
    // five newlines between them.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 5);
    EXPECT_NE(error.find("995 more lines ignored"), std::string::npos);
    platform::Settings() = saved;
}

TEST(DesktopHostInfo, TurnsLocaleNamesIntoDeviceLanguageCodes) {
    // Encoding and modifier suffixes are dropped. The region survives only in some cases: pt_BR
    // gives pt-BR and es_MX gives es-MX, but es_ES gives es and en_GB gives en. Chinese regions
    // select a script instead, so zh_SG gives zh-Hans and zh_HK gives zh-Hant.
    const std::pair<const char*, const char*> cases[] = {
        {"", "en"},           {"C", "en"},          {"POSIX", "en"},        {"C.UTF-8", "en"},
        {"en_GB.UTF-8", "en"}, {"pt_PT.UTF-8", "pt-PT"}, {"pt_BR", "pt-BR"},  {"pt", "pt"},
        {"es_MX.UTF-8", "es-MX"}, {"es_ES", "es"},   {"zh_CN.UTF-8", "zh-Hans"}, {"zh_SG", "zh-Hans"},
        {"zh_TW", "zh-Hant"}, {"zh_HK", "zh-Hant"}, {"zh_MO", "zh-Hant"},   {"de_AT@euro", "de"},
        {"ja_JP.eucJP", "ja"},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(platform::LanguageCodeFromLocale(locale), code) << locale;
}

TEST(DesktopHostInfo, SettingOverridesTheEnvironment) {
    platform::ServiceSettings saved = platform::Settings();
    // The setting must win whatever locale the test happens to run under.
    platform::Settings().preferredLanguage = "zh-Hant";
    platform::DesktopHostInfo host("1.0", "");
    EXPECT_EQ(host.PreferredLanguage(), "zh-Hant");
    EXPECT_EQ(host.ShortVersion(), std::optional<std::string>("1.0"));
    EXPECT_FALSE(host.BuildVersion());
    EXPECT_EQ(host.ModelIdentifier(), "x86_64");
    platform::Settings() = saved;
}
