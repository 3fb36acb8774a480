#pragma once
// One headless run of the game played by the level bot: the application starts as --survival
// does, but into the given adventure level or survival zone, on a fresh data folder and a fixed
// seed; the run ends when the bot says so (or after `maxFrames`). With a screenshot path the run
// draws through the GL renderer and pictures its frame `frames`.
#include <string>

#include "Game/WholeGame/LevelBot.h"

namespace wholegame {

struct BotStart {
    bool survival = false;
    int index = 0;  // adventure level index 0-39, or the survival zone
    std::string Name() const;
};

struct BotRunOptions {
    int maxFrames = 20000;
    int survivalFrames = 0;   // a survival run's length in frames of play
    std::string screenshot;   // empty: the null renderer
    int screenshotFrame = 0;  // the application frame pictured
    unsigned seed = 5;
    float passiveBeyond = -1;  // the run distance from which the bot presses nothing (-1: never)
    bool playToMenu = false;   // a death does not end the run: the end-of-run menu does
    int extraSaves = 0;        // times every progress file is saved again after the pre-run shop
};

// The outcome, and the application frame at which the bot stopped.
BotOutcome PlayWithBot(const BotStart& start, const BotRunOptions& options, int* stopFrame = nullptr);

}  // namespace wholegame
