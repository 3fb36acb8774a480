// With no sound card the game plays silent: one line of its own on stderr, and none of the lines
// the sound libraries write while they look for a device. What the rest of the program writes
// meanwhile (a sanitizer's report, another thread's message) still reaches stderr.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Files/AtomicFile.h"
#include "Support/TempDir.h"

namespace {

TEST(NoSoundDevice, TheGameSaysItOnceAndTheLibrariesStayQuiet) {
    // A machine with a card may still find one through another route: the check needs none there.
    if (std::filesystem::exists("/dev/snd")) GTEST_SKIP() << "this machine has sound devices";
    testsupport::TempDir dir;
    const std::string log = dir.file("stderr.txt");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The card named is not there, and only the system's own driver is tried.
        setenv("ALSOFT_DRIVERS", "alsa", 1);
        setenv("ALSA_CARD", "quillmoor-no-such-card", 1);
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) _exit(3);
        dup2(fd, STDERR_FILENO);
        close(fd);
        // Another thread writes all through the open.
        std::atomic<bool> opened{false};
        int writes = 0;
        std::thread writer([&] {
            do {
                const char line[] = "meanwhile\n";
                if (write(STDERR_FILENO, line, sizeof line - 1) == ssize_t(sizeof line - 1)) ++writes;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            } while (!opened);
        });
        std::unique_ptr<engine::AudioBackend> backend = engine::CreateOpenALBackend();
        opened = true;
        writer.join();
        std::fprintf(stderr, "written %d\n", writes);
        std::fflush(stderr);
        _exit(backend ? 4 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    std::string written;
    engine::ReadWholeFile(log, written);
    ASSERT_NE(WEXITSTATUS(status), 4) << "a device opened after all";
    ASSERT_EQ(WEXITSTATUS(status), 0) << written;
    std::istringstream lines(written);
    std::vector<std::string> ours;
    int meanwhile = 0, writes = -1;
    for (std::string line; std::getline(lines, line);) {
        if (line == "meanwhile") ++meanwhile;
        else if (std::sscanf(line.c_str(), "written %d", &writes) != 1) ours.push_back(line);
    }
    ASSERT_EQ(ours.size(), 1u) << written;
    EXPECT_NE(ours[0].find("plays without sound"), std::string::npos) << written;
    EXPECT_EQ(written.find("ALSA"), std::string::npos) << written;
    EXPECT_EQ(written.find("AL lib"), std::string::npos) << written;
    EXPECT_GT(writes, 0);
    EXPECT_EQ(meanwhile, writes) << "lines written while the device opened were lost";
}

}  // namespace
