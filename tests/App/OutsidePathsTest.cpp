// Paths the command line names outside the data folder: the game writes only where it is meant to,
// and refuses with one clear line and a non-zero status a path it must not replace.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Files/AtomicFile.h"
#include "Support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string output;
};

fs::path Game() { return fs::path(QUILL_BUILD_DIR) / "quillmoor"; }

Outcome RunGame(const testsupport::TempDir& dir, const std::string& options) {
    const std::string log = dir.file("log.txt");
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                Game().string() + "' --headless " + options + " > '" + log + "' 2>&1";
    Outcome outcome;
    const int raw = std::system(command.c_str());
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    engine::ReadWholeFile(log, outcome.output);
    return outcome;
}

std::string Read(const std::string& path) {
    std::string bytes;
    engine::ReadWholeFile(path, bytes);
    return bytes;
}

}  // namespace

// The picture replaces a regular file or goes where nothing is; a folder, a link, a pipe, a
// read-only file or a missing folder stops the game before it runs, and each is left as it was.
TEST(OutsidePaths, TheScreenshotReplacesOnlyARegularFile) {
    if (!fs::exists(Game())) GTEST_SKIP();
    testsupport::TempDir dir;
    const std::string data = dir.file("data");
    ASSERT_TRUE(engine::WriteFileAtomically(dir.file("target.txt"), "keep me"));
    fs::create_directory(dir.file("folder"));
    fs::create_symlink(dir.file("target.txt"), dir.file("link.png"));
    ASSERT_EQ(::mkfifo(dir.file("pipe.png").c_str(), 0600), 0);
    ASSERT_TRUE(engine::WriteFileAtomically(dir.file("read-only.png"), "keep me"));
    ::chmod(dir.file("read-only.png").c_str(), 0444);
    struct Case {
        std::string path;
        std::string says;
        bool appliesToRoot = true;
    } cases[] = {
        {dir.file("folder"), dir.file("folder") + " is a folder, not a file"},
        {dir.file("folder") + "/", dir.file("folder") + "/ names a folder, not a file"},
        {dir.file("link.png"), dir.file("link.png") + " is a symbolic link, not a file"},
        {dir.file("pipe.png"), dir.file("pipe.png") + " is a named pipe, not a file"},
        {dir.file("read-only.png"), dir.file("read-only.png") + " is read-only", false},  // root may write it
        {dir.file("missing/shot.png"), "there is no folder " + dir.file("missing")},
    };
    for (const auto& c : cases) {
        if (!c.appliesToRoot && ::geteuid() == 0) continue;
        Outcome run = RunGame(dir, "--frames 1 --screenshot '" + c.path + "' --data-dir '" + data + "'");
        EXPECT_EQ(run.status, 2) << c.path << "\n" << run.output;
        EXPECT_NE(run.output.find("cannot write the screenshot there: " + c.says), std::string::npos)
            << c.path << "\n" << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_FALSE(fs::exists(data)) << "refused before the data folder is made";
    }
    EXPECT_TRUE(fs::is_directory(dir.file("folder")));
    EXPECT_TRUE(fs::is_symlink(dir.file("link.png")));
    EXPECT_EQ(Read(dir.file("target.txt")), "keep me");
    EXPECT_TRUE(fs::is_fifo(dir.file("pipe.png")));
    EXPECT_EQ(Read(dir.file("read-only.png")), "keep me");

    // A regular file is replaced by the picture.
    Outcome run = RunGame(dir, "--frames 1 --screenshot '" + dir.file("target.txt") + "' --data-dir '" + data + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Read(dir.file("target.txt")).substr(0, 4), "\x89PNG");
    EXPECT_TRUE(fs::is_regular_file(dir.file("target.txt")));
}

// A data folder that was there before keeps its mode, and the game warns once that others may look
// into it; every file a run writes there (saves, the secure store, databases, logs) is private.
TEST(OutsidePaths, EveryFileInTheDataFolderIsPrivate) {
    if (!fs::exists(Game())) GTEST_SKIP();
    testsupport::TempDir dir;
    const std::string data = dir.file("data");
    ASSERT_EQ(::mkdir(data.c_str(), 0755), 0);
    ::chmod(data.c_str(), 0755);
    Outcome run = RunGame(dir, "--frames 300 --data-dir '" + data + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string warning = "warning: the data folder " + data + " is open to other users (mode 0755)";
    const size_t first = run.output.find(warning);
    EXPECT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(warning, first + 1), std::string::npos) << run.output;
    struct stat st {};
    ASSERT_EQ(::stat(data.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(data)) {
        ASSERT_EQ(::lstat(entry.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 077, 0u) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 5) << "the start-up saves";

    // A folder the game makes is its owner's alone, and nothing is said about it.
    const std::string fresh = dir.file("fresh");
    run = RunGame(dir, "--frames 1 --data-dir '" + fresh + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("warning: the data folder"), std::string::npos) << run.output;
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A folder or a pipe named as the input script is refused, not replayed as an empty script (or
// waited on).
TEST(OutsidePaths, AnInputScriptMustBeAFile) {
    if (!fs::exists(Game())) GTEST_SKIP();
    testsupport::TempDir dir;
    const std::string data = dir.file("data");
    fs::create_directory(dir.file("scripts"));
    ASSERT_EQ(::mkfifo(dir.file("pipe.txt").c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {{dir.file("scripts"), "a folder"},
                                                         {dir.file("pipe.txt"), "a named pipe"}};
    for (const auto& [path, kind] : cases) {
        Outcome run = RunGame(dir, "--frames 5 --input '" + path + "' --data-dir '" + data + "'");
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find("the input script " + path + " is " + kind + ", not a file"), std::string::npos)
            << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_FALSE(fs::exists(data));
    }
}

namespace {

// Runs the game in its own process group and waits at most `seconds` for it; a game still running
// then is killed and reported with status -1.
Outcome RunGameWithin(const testsupport::TempDir& dir, const std::string& options, int seconds) {
    const std::string log = dir.file("log.txt");
    const std::string command = "exec env ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                Game().string() + "' --headless " + options + " > '" + log + "' 2>&1";
    Outcome outcome;
    const pid_t child = ::fork();
    if (child < 0) {
        outcome.output = "could not start the game: fork failed\n";
        return outcome;
    }
    if (child == 0) {
        ::setpgid(0, 0);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Set here too, so that the group exists even if the child has not run yet when it is killed.
    ::setpgid(child, child);
    for (int i = 0; i < seconds * 10; ++i) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) {
            outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            engine::ReadWholeFile(log, outcome.output);
            return outcome;
        }
        ::usleep(100 * 1000);
    }
    ::kill(-child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    engine::ReadWholeFile(log, outcome.output);
    outcome.output = "still running after " + std::to_string(seconds) + " s\n" + outcome.output;
    return outcome;
}

}  // namespace

// Named pipes at every path the start reads (settings, progress, their backups, the remote
// configuration): the start neither waits on them nor stops; each is said once, and left as it is.
TEST(OutsidePaths, NamedPipesAtTheSavePathsNeitherHangNorStopTheStart) {
    if (!fs::exists(Game())) GTEST_SKIP();
    testsupport::TempDir dir;
    const std::string data = dir.file("data");
    fs::create_directory(data);
    const char* names[] = {"gamesettings.dat", "inventory.cloud", "levels.cloud", "quests.cloud",
                           "achievements.cloud", "server_config.txt", "inventory.backup",
                           "levels.backup", "services.cfg", "facebook_account.json"};
    for (const char* name : names) ASSERT_EQ(::mkfifo((data + "/" + name).c_str(), 0600), 0) << name;
    // Minutes, not seconds: only a start that waits on a pipe takes that long.
    Outcome run = RunGameWithin(dir, "--frames 120 --data-dir '" + data + "'", 240);
    EXPECT_EQ(run.status, 0) << run.output.substr(0, 4000);
    for (const char* name : names) {
        const std::string path = data + "/" + name;
        EXPECT_TRUE(fs::is_fifo(path)) << name;
        if (std::string(name) == "server_config.txt" || std::string(name) == "facebook_account.json") continue;
        const std::string said = path + " is a named pipe, not a";
        const size_t at = run.output.find(said);
        EXPECT_NE(at, std::string::npos) << name << "\n" << run.output.substr(0, 4000);
        EXPECT_EQ(run.output.find(said, at + 1), std::string::npos) << name << " said twice";
    }
}
