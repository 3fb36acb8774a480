// Every level finishable: the level bot plays each adventure level to its end totem and a survival
// run in each zone for five minutes of game time, headless on the null renderer. A level it cannot
// finish is reported with the segment and the tile where the run stopped and what stopped it.
//
// BOT_LEVELS=0,5,12 (adventure indices; s1-s4 the survival zones) or BOT_LEVELS=all with the
// DISABLED_ report test below prints the outcome of each; BOT_SEED=n plays with another seed,
// BOT_TRACE=1..4 prints what the bot sees and does (LevelBot.cpp), and BOT_SHOTS_DIR with
// BOT_SHOT_FRAME pictures a frame (scripts/boss-fight-shots.sh pictures the four boss fights so).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Progress/LevelCatalogue.h"
#include "Game/WholeGame/LevelBotRun.h"

namespace {

using wholegame::BotOutcome;
using wholegame::BotRunOptions;
using wholegame::BotStart;

constexpr int kSurvivalFrames = 5 * 60 * 60;  // five minutes of game time

// Plays the level. BOT_SHOTS_DIR=folder with BOT_SHOT_FRAME=n plays it through the GL renderer
// instead and pictures application frame n (the report prints the frame each run stopped at).
BotOutcome Play(const BotStart& start, int* stopFrame = nullptr, BotRunOptions options = {}) {
    if (start.survival) {
        options.survivalFrames = kSurvivalFrames;
        options.maxFrames = kSurvivalFrames + 600;
    } else {
        const game::LevelRecord& level = game::LevelCatalogue::Instance().GetLevel(start.index);
        // Thrice the time limit and a minute of loading; a boss level's limit is for a boss killed,
        // and one outlasted keeps the hero running its distance budget, a minute more.
        options.maxFrames = 60 * (3 * level.timeLimit + 60 + (level.bossType >= 0 ? 60 : 0));
    }
    if (const char* seed = std::getenv("BOT_SEED")) options.seed = static_cast<unsigned>(std::atoi(seed));
    const char* shots = std::getenv("BOT_SHOTS_DIR");
    const char* frame = std::getenv("BOT_SHOT_FRAME");
    if (shots != nullptr && frame != nullptr) {
        options.screenshot = std::string(shots) + "/" + start.Name() + "-" + frame + ".png";
        options.screenshotFrame = std::max(1, std::atoi(frame));
    }
    return wholegame::PlayWithBot(start, options, stopFrame);
}

std::vector<BotStart> FromEnvironment() {
    std::vector<BotStart> starts;
    const char* list = std::getenv("BOT_LEVELS");
    if (list == nullptr) return starts;
    const std::string text = list;
    if (text == "all") {
        for (int i = 0; i < game::LevelCatalogue::Instance().GetLevelCount(); ++i) starts.push_back({false, i});
        for (int zone = 1; zone <= 4; ++zone) starts.push_back({true, zone});
        return starts;
    }
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ','))
        if (!item.empty()) starts.push_back(item[0] == 's' ? BotStart{true, std::atoi(item.c_str() + 1)} : BotStart{false, std::atoi(item.c_str())});
    return starts;
}

// The adventure levels by index (0 is the first world's first level).
class AdventureLevelTest : public ::testing::TestWithParam<int> {};

// The hints a new player is shown on the way: the first world's first level announces its arrow
// trap and then its first enemy, its third the first trap to wait before; no other level shows one.
std::vector<std::string> HintsOfLevel(int index) {
    switch (index) {
        case 0: return {"Press two fingers to block when danger is near!", "Tap to attack enemy monsters!"};
        case 2: return {"Press two fingers to stand before trap!"};
        default: return {};
    }
}

TEST_P(AdventureLevelTest, TheBotPlaysItToTheEndTotem) {
    const BotStart start{false, GetParam()};
    const BotOutcome outcome = Play(start);
    EXPECT_EQ(outcome.kind, BotOutcome::Finished) << start.Name() << ": " << outcome.Text();
    // A boss outrun leaves the level to be finished: the bot kills it.
    if (game::LevelCatalogue::Instance().GetLevel(GetParam()).bossType >= 0) {
        EXPECT_TRUE(outcome.bossKilled) << start.Name() << ": " << outcome.Text();
    }
    EXPECT_EQ(outcome.hints, HintsOfLevel(GetParam())) << start.Name();
}

std::string LevelName(const ::testing::TestParamInfo<int>& info) { return BotStart{false, info.param}.Name(); }

// Every adventure level, each in its own process with the default seed; the bot finishes each of
// them with the seeds 1 to 8 as well (BOT_SEED), so a failure here is not one run's unlucky draws.
// (The exception is the carriage's level: with seeds 3 and 8, as with 9 and 12, the hero comes down
// from a jump over a lying bomb among the bomb goblin's next ones and takes two or three blows at once.)
//
// A world's tenth level is its boss's, and the bot kills the boss. The hero starts it as a player
// would who has played the world's nine levels and the worlds before once each and spent what they
// paid in the shop: the crystals and experience of the bot's own runs of those levels
// (LevelBotBoss.cpp, kSavingsByWorld) buy the hardest-striking weapon the hero's level allows, then
// the health and damage upgrades in turn (each level once the hero's level allows it), then the
// first pieces of armour. So the first world's boss meets a hero of level 3 with 580 health and 50
// damage, the second's one of level 5 with 605 and 71, the third's and the fourth's one of level 6
// with 625 and 70 and with 700 and 75.
INSTANTIATE_TEST_SUITE_P(Finished, AdventureLevelTest, ::testing::Range(0, 40), LevelName);

// A survival run in each zone (city, forest, cave, swamp) lasts five minutes of game time.
class SurvivalZoneTest : public ::testing::TestWithParam<int> {};

TEST_P(SurvivalZoneTest, TheBotRunsFiveMinutes) {
    const BotStart start{true, GetParam()};
    const BotOutcome outcome = Play(start);
    EXPECT_EQ(outcome.kind, BotOutcome::Finished) << start.Name() << ": " << outcome.Text();
}

std::string ZoneName(const ::testing::TestParamInfo<int>& info) { return BotStart{true, info.param}.Name(); }

// The zones the bot runs through with the default seed and the two after it: all four.
INSTANTIATE_TEST_SUITE_P(Finished, SurvivalZoneTest, ::testing::Values(1, 2, 3, 4), ZoneName);

// The second level, "Small passages", has a narrow shaft at about 118 m that the bot jumps. A hero
// who runs into it falls: the run is lost as after a killing blow, and the end-of-level menu says
// so; the level is not cleared.
TEST(LevelBotFall, AHeroWhoRunsIntoTheShaftOfTheSecondLevelLosesTheRun) {
    BotRunOptions options;
    options.passiveBeyond = 112.0f;
    options.playToMenu = true;
    const BotStart start{false, 1};
    int stopFrame = 0;
    const BotOutcome outcome = Play(start, &stopFrame, options);
    if (std::getenv("BOT_SHOTS_DIR") != nullptr && std::getenv("BOT_SHOT_FRAME") != nullptr) return;  // a picture
    ASSERT_EQ(outcome.kind, BotOutcome::Died) << outcome.Text() << " [application frame " << stopFrame << "]";
    EXPECT_GT(outcome.diedAt, 112.0f) << outcome.Text();
    EXPECT_LT(outcome.diedAt, 125.0f) << outcome.Text();
    EXPECT_TRUE(outcome.runLost) << outcome.Text();
    EXPECT_NE(outcome.menuTitle.find("Game over"), std::string::npos) << outcome.menuTitle;
}

// The outcome of a run played in a process of its own (see the report below) and the application
// frame it stopped at, as text; empty when the process did not end well.
std::string PlayedApart(const BotStart& start, const BotRunOptions& options) {
    int channel[2];
    if (pipe(channel) != 0) return "";
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) return "";
    if (child == 0) {
        close(channel[0]);
        int stopFrame = 0;
        const BotOutcome outcome = Play(start, &stopFrame, options);
        const std::string text = outcome.Text() + " [application frame " + std::to_string(stopFrame) + "]";
        const bool written = write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "";
}

// A save never reaches a seeded run: the carriage's level (its fight draws many random numbers)
// played after the progress files were saved three more times than the shop saved them plays
// frame for frame as without, to the same outcome.
TEST(LevelBotSeededRun, MoreSavesBeforeTheLevelPlayItAlike) {
    const BotStart start{false, 19};
    BotRunOptions saving;
    saving.extraSaves = 3;
    const std::string plain = PlayedApart(start, {});
    ASSERT_FALSE(plain.empty()) << start.Name() << "'s run ended abnormally";
    EXPECT_EQ(PlayedApart(start, saving), plain);
}

// The fourth world's sixth level has two gaps of three tiles with a ledge of two between them
// (W04_L06_T03). With seed 3 the hero reaches them just after a fall, jumps a metre before the
// first edge, and the jump comes down on the ledge: the jump in the air is kept for the second gap
// (spent over the first it took him over the ledge into the second).
TEST(LevelBotLedge, BetweenTwoGapsTheHeroComesDownOnTheLedgeBeforeJumpingAgain) {
    BotRunOptions options;
    options.seed = 3;
    const BotStart start{false, 35};
    ASSERT_EQ(start.Name(), "W4_L6");
    const BotOutcome outcome = Play(start, nullptr, options);
    EXPECT_EQ(outcome.kind, BotOutcome::Finished) << outcome.Text();
}

// Each run is played in a process of its own, forked before anything was loaded, as ctest plays each
// test: a run after another in the same process would start from what the first left behind (the
// crystals' tier drawn once, progress in memory) and play differently.
TEST(LevelBotReport, DISABLED_PlaysTheLevelsNamed) {
    for (const BotStart& start : FromEnvironment()) {
        std::fflush(stdout);
        const pid_t child = fork();
        ASSERT_GE(child, 0) << "no process for " << start.Name();
        if (child == 0) {
            int stopFrame = 0;
            const BotOutcome outcome = Play(start, &stopFrame);
            std::printf("BOT %-16s %s [application frame %d]", start.Name().c_str(), outcome.Text().c_str(), stopFrame);
            if (outcome.bossHalfFrame > 0) std::printf(" [the boss at half its health at application frame %d]", outcome.bossHalfFrame);
            std::printf("\n");
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << start.Name() << "'s run ended abnormally";
    }
}

}  // namespace
