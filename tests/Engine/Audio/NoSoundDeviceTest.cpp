// With no sound card the game plays silent: one line of its own on stderr, and none of the lines
// the sound libraries write while they look for a device.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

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
        std::unique_ptr<engine::AudioBackend> backend = engine::CreateOpenALBackend();
        _exit(backend ? 4 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    std::string written;
    engine::ReadWholeFile(log, written);
    ASSERT_NE(WEXITSTATUS(status), 4) << "a device opened after all";
    ASSERT_EQ(WEXITSTATUS(status), 0) << written;
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
    EXPECT_NE(written.find("plays without sound"), std::string::npos) << written;
    EXPECT_EQ(written.find("ALSA"), std::string::npos) << written;
    EXPECT_EQ(written.find("AL lib"), std::string::npos) << written;
}

}  // namespace
