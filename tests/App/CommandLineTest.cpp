/*
 * Checks how a list of arguments turns into the options of a run, or into a refusal with a reason.
 * ParseCommandLine returns a result that tests false when the list is refused, and the reason is
 * then in the string passed as its second argument. One test feeds valid options, one a table of
 * refused lists, and one the zone names.
 */
#include "App/CommandLine.h"

#include <gtest/gtest.h>

#include "Game/Foundation/GameEnums.h"

using app::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto cl = ParseCommandLine({"--headless", "--frames", "30", "--screenshot", "x.png", "--data-dir", "/tmp/d",
                                "--resources", "res", "--input", "in.txt", "--window", "800x600", "--language", "german",
                                "--physics-debug", "--stats", "--seed", "42"},
                               error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 30);
    EXPECT_EQ(cl->screenshot, "x.png");
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_EQ(cl->resourcesDir, "res");
    EXPECT_EQ(cl->inputScript, "in.txt");
    EXPECT_EQ(cl->windowWidth, 800);
    EXPECT_EQ(cl->windowHeight, 600);
    EXPECT_EQ(cl->language, "german");
    EXPECT_TRUE(cl->physicsDebug);
    EXPECT_TRUE(cl->stats);
    // An empty list is accepted, so these reads show the defaults: both switches are off until
    // named.
    EXPECT_FALSE(ParseCommandLine({}, error)->physicsDebug);
    EXPECT_FALSE(ParseCommandLine({}, error)->stats);
    EXPECT_EQ(cl->seed, std::optional<uint32_t>(42));
    // A missing seed stays an empty optional, which keeps it distinct from a seed of 0.
    EXPECT_FALSE(ParseCommandLine({}, error)->seed);
}

TEST(CommandLine, RejectsBadInputWithAClearMessage) {
    struct Case {
        // Only a part of the message is compared, so the wording around it can change freely.
        std::vector<std::string> args;
        const char* messagePart;
    };
    // 4294967296 is 2^32, one more than a uint32_t holds; it must be refused, not wrapped round to
    // 0.
    const Case cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-3"}, "whole number of frames from 1 up, not '-3'"},
        {{"--frames", "0"}, "whole number of frames from 1 up, not '0'"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--seed", "4294967296"}, "--seed takes a whole number"},
        {{"--seed", "x"}, "--seed takes a whole number"},
        {{"--window", "800"}, "WIDTHxHEIGHT"},
        {{"--window", "0x0"}, "WIDTHxHEIGHT"},
        {{"--bogus"}, "unknown option"},
        {{"--language", "klingon"}, "--language takes a language"},
        {{"--survival", "--zone"}, "needs a value"},
        {{"--survival", "--zone", "desert"}, "--zone takes forest, city, cave or swamp, not 'desert'"},
        {{"--survival", "--zone", "common"}, "--zone takes forest, city, cave or swamp"},
        {{"--survival", "--zone", "Cave"}, "--zone takes forest, city, cave or swamp"},
        {{"--zone", "cave"}, "use it with --survival"},
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty path"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, error));
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
}

TEST(CommandLine, ZoneNamesTheSurvivalRunsZone) {
    struct Case {
        const char* name;
        game::LevelType zone;
    };
    // Here --zone comes before --survival, so whether --survival is present can't be decided at
    // the moment --zone is read.
    for (const Case& c : {Case{"forest", game::LevelForest}, Case{"city", game::LevelCity}, Case{"cave", game::LevelCave},
                          Case{"swamp", game::LevelSwamp}}) {
        std::string error;
        auto cl = ParseCommandLine({"--zone", c.name, "--survival"}, error);
        ASSERT_TRUE(cl) << c.name << ": " << error;
        EXPECT_TRUE(cl->survival);
        EXPECT_EQ(cl->zone, std::optional<int32_t>(c.zone)) << c.name;
    }
    std::string error;
    EXPECT_FALSE(ParseCommandLine({"--survival"}, error)->zone) << "without --zone the saves choose";
}
