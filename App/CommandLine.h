#pragma once
// The game's command-line options.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool showHelp = false;
    bool showVersion = false;
    bool headless = false;          // no window: offscreen rendering, silent audio
    int frames = -1;                // run this many frames, then quit (-1: until closed)
    std::string screenshot;         // PNG written after the last frame
    std::string dataDir;            // where saves go (default: XDG data folder)
    std::string resourcesDir;       // the resource bundle (default: next to the executable)
    std::string inputScript;        // timed touches and keys to replay
    std::string language;           // text language in place of the desktop locale's ("" = locale)
    bool physicsDebug = false;      // levels draw the physics world's outlines over the sprites
    bool survival = false;          // start a survival run instead of opening the menu
    std::optional<int32_t> zone;    // the survival run's zone (a LevelType) in place of the saved one
    bool shop = false;              // open the shop page instead of the menu
    bool stats = false;             // draw calls and frame times in a corner, and their summary at exit
    std::optional<uint32_t> seed;   // the random numbers' seed (headless default: a fixed one)
    int windowWidth = 1136;
    int windowHeight = 640;
};

// Parses argv. On a bad option returns nothing and puts a message for the player in `error`.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

// The text printed by --help.
std::string UsageText(const std::string& program);

}  // namespace app
