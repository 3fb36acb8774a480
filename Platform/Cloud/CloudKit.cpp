/*
 * Keeps two process-wide service pointers that Install overwrites together, so nulls uninstall
 * both; the services must stay alive while installed.
 */
#include "Platform/Cloud/CloudKit.h"

namespace platform {
namespace {
StorageService* g_storage = nullptr;
ScoreBoardService* g_scoreBoard = nullptr;
}  // namespace

void CloudKit::Install(StorageService* storage, ScoreBoardService* scoreBoard) {
    g_storage = storage;
    g_scoreBoard = scoreBoard;
}

StorageService* CloudKit::Storage() { return g_storage; }
ScoreBoardService* CloudKit::ScoreBoard() { return g_scoreBoard; }

}  // namespace platform
