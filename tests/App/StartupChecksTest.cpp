// The game started with a command line it cannot use: it stops at once with a non-zero status and
// one clear line naming what is wrong, and has written nothing to the data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Engine/Files/AtomicFile.h"
#include "Platform/Desktop/DataFolderLock.h"
#include "Support/TempDir.h"

namespace {

// The status stays -1 when the shell did not exit normally. Exit codes run from 0 to 255, so -1
// can match no status a test expects.
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the game through the shell and returns its exit code with everything it printed. The
// options are pasted in unquoted, so callers quote the paths inside them. The log lies beside the
// data folder, not in it, so it never counts as something the game wrote there; each run
// overwrites it.
Outcome RunGame(const testsupport::TempDir& dir, const std::string& options) {
    const std::filesystem::path game = std::filesystem::path(QUILL_BUILD_DIR) / "quillmoor";
    const std::string log = dir.file("log.txt");
    // Leak checking is off because a sanitizer's leak report would add lines to the log and change
    // the exit code, and the tests compare both exactly.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                game.string() + "' --headless " + options + " > '" + log + "' 2>&1";
    Outcome outcome;
    // The raw value is a wait status, not the exit code: on Linux an exit with 2 arrives as 512,
    // which WEXITSTATUS turns back into 2.
    int raw = std::system(command.c_str());
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    engine::ReadWholeFile(log, outcome.output);
    return outcome;
}

TEST(StartupChecks, UnusableOptionsStopTheGameAtOnceNamingTheProblem) {
    // The game is a separate executable, so a build without it skips the test instead of failing.
    if (!std::filesystem::exists(std::filesystem::path(QUILL_BUILD_DIR) / "quillmoor")) GTEST_SKIP();
    testsupport::TempDir dir;
    // Only a path: the test never creates this folder, so if it exists after a run, the game made
    // it.
    const std::string data = dir.file("data");
    const std::string file = dir.file("a-file");
    ASSERT_TRUE(engine::WriteFileAtomically(file, "not a folder"));
    struct Case {
        std::string options;
        std::string says;
    } cases[] = {
        {"--frames 5 --resources '" + dir.file("no-such-folder") + "' --data-dir '" + data + "'",
         "no game resources in '" + dir.file("no-such-folder") + "'"},
        {"--frames 5 --data-dir '" + file + "'", "cannot use " + file + " as the data folder: it is a file"},
        {"--frames 5 --data-dir '" + file + "/saves'", "cannot use " + file + "/saves as the data folder: " + file +
                                                           " is a file"},
        {"--frames 0 --data-dir '" + data + "'", "--frames takes a whole number of frames from 1 up, not '0'"},
    };
    for (const auto& c : cases) {
        Outcome run = RunGame(dir, c.options);
        EXPECT_EQ(run.status, 2) << c.options << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.options << "\n" << run.output;
        // Both output streams share the log, so exactly one newline means the message is the whole
        // output.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
        EXPECT_FALSE(std::filesystem::exists(data)) << "nothing is written before the command line is checked";
    }
}

// A second game on a data folder in use stops before it writes anything there.
TEST(StartupChecks, ASecondGameOnAFolderInUseStopsWithoutWriting) {
    if (!std::filesystem::exists(std::filesystem::path(QUILL_BUILD_DIR) / "quillmoor")) GTEST_SKIP();
    testsupport::TempDir dir;
    const std::string data = dir.file("data");
    std::filesystem::create_directory(data);
    // Held by the test's own process until the end of the test, so the game meets a lock that
    // belongs to another process.
    platform::DataFolderLock running(data);
    ASSERT_TRUE(running.Held()) << running.Why();
    Outcome run = RunGame(dir, "--frames 5 --data-dir '" + data + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("is in use by another running game"), std::string::npos) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    // The test's own lock file is the one entry allowed here.
    for (const auto& entry : std::filesystem::directory_iterator(data))
        EXPECT_EQ(entry.path().filename(), platform::DataFolderLock::kFileName) << "written by the second game";
}

// A secure store that is a link stops the game before any save is touched, saying what to do.
TEST(StartupChecks, ALinkedSecureStoreStopsTheGameBeforeAnySaveIsTouched) {
    if (!std::filesystem::exists(std::filesystem::path(QUILL_BUILD_DIR) / "quillmoor")) GTEST_SKIP();
    testsupport::TempDir dir;
    const std::string data = dir.file("data");
    std::filesystem::create_directory(data);
    ASSERT_TRUE(engine::WriteFileAtomically(dir.file("store"), "persister_hash_inventory.cloud|0123;"));
    // The link points to a real file outside the data folder, so it is not a dangling one.
    std::filesystem::create_symlink(dir.file("store"), data + "/secure_store.dat");
    ASSERT_TRUE(engine::WriteFileAtomically(data + "/inventory.cloud", "saved progress"));
    Outcome run = RunGame(dir, "--frames 5 --data-dir '" + data + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    // No lines are counted in this test, so the message may take more than one.
    EXPECT_NE(run.output.find("secure_store.dat is a symbolic link"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("cp --remove-destination"), std::string::npos) << run.output;
    // Looks at the entry itself without following it, so a regular file put in the link's place
    // would fail.
    EXPECT_TRUE(std::filesystem::is_symlink(data + "/secure_store.dat"));
    std::string saved;
    ASSERT_TRUE(engine::ReadWholeFile(data + "/inventory.cloud", saved));
    EXPECT_EQ(saved, "saved progress");
    // An unchanged save does not rule out extra files, so the names in the folder are searched as
    // well.
    for (const auto& entry : std::filesystem::directory_iterator(data))
        EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
}

}  // namespace
