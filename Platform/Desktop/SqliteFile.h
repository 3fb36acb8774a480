#pragma once
// What the desktop's database files (the cloud store, the game centre) share: a look at a file's
// first bytes before SQLite opens it, and the setting aside of one that cannot be read.
#include <string>

namespace platform {

enum class DatabaseHead { Missing, NotAFile, Empty, Database, Other };

// How the file at `path` begins, read without blocking (a named pipe there must not hang the start):
// missing, something other than a regular file, empty, an SQLite database's 16-byte header, or
// anything else.
DatabaseHead ReadDatabaseHead(const std::string& path);

// Moves a database that cannot be read to <file>.damaged (.damaged.1 and on when an earlier copy is
// there: never over one), its journal files with it (so the copy can still be opened as it was),
// and reports where it went on stderr as `owner` ("Cloud store" ...). False, also
// reported, when it cannot be moved.
bool SetDamagedDatabaseAside(const std::string& path, const std::string& reason, const std::string& owner);

}  // namespace platform
