// Entry point of the desktop game.
#include <cstdio>
#include <string>
#include <vector>

#include "App/CommandLine.h"
#include "Game/Utils/GameVersion.h"
#include "Platform/Desktop/DataFolder.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = app::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
        return 2;
    }
    if (cl->showHelp) {
        std::fputs(app::UsageText("quillmoor").c_str(), stdout);
        return 0;
    }
    if (cl->showVersion) {
        std::printf("%s %s\n", game::kGameName, game::GameVersion());
        return 0;
    }
    std::string dataFolder = platform::ResolveDataFolder(cl->dataDir);
    if (dataFolder.empty()) {
        std::fprintf(stderr, "quillmoor: cannot create the data folder\n");
        return 1;
    }
    std::printf("%s %s: data in %s\n", game::kGameName, game::GameVersion(), dataFolder.c_str());
    return 0;
}
