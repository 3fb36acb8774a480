#pragma once
// Where the game finds the cloud document store and the scoreboard. The application installs the
// desktop store (or a test installs its own); nothing is owned here.
#include "Platform/Cloud/ScoreBoardService.h"
#include "Platform/Cloud/StorageService.h"

namespace platform {

class CloudKit {
public:
    static void Install(StorageService* storage, ScoreBoardService* scoreBoard);
    static StorageService* Storage();        // null when none is installed
    static ScoreBoardService* ScoreBoard();  // null when none is installed
};

}  // namespace platform
