#pragma once
// The world of the tests that launch the game (or play a level) inside the test process: a fresh
// data folder with an in-memory secure store, the generated resources and a fixed seed, and one
// reset of every piece of program-long state afterwards. A test run after any other in the same
// process then starts from the world a new process has, whatever the order ctest or a filter
// gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Engine/engine.h"
#include "Support/FakePlatformService.h"
#include "Support/TempDir.h"

namespace testsupport {

// Readies a launch on `dataFolder` (with its trailing '/'): the director reset, an in-memory
// secure store, the generated resources, the game's random numbers seeded, the language of the
// platform service installed (if one is). Returns the
// director's view, for EndGameWorld to give back.
engine::CCEGLView* StartGameWorld(const std::string& dataFolder, uint32_t seed);
// Everything the game keeps for the process back as a new process has it: the level, the shop
// and the director's scenes; the caches of tile maps, figures, particles and textures; every
// reset the files register beside their state (engine::ProgramState: the settings and the
// progress services, the language, the told-once sets, the pools, ...); the secure store and the
// file search paths. The kinds registered at static initialisation stay.
void ResetGameWorld();
// ResetGameWorld, then the director's view given back.
void EndGameWorld(engine::CCEGLView* view);

// A world for one run inside a test (a test that plays several runs, each on a new data folder):
// started when made, reset when it goes.
class ScopedGameWorld {
public:
    explicit ScopedGameWorld(uint32_t seed) : m_view(StartGameWorld(m_data.str(), seed)) {}
    ~ScopedGameWorld() { EndGameWorld(m_view); }
    ScopedGameWorld(const ScopedGameWorld&) = delete;
    ScopedGameWorld& operator=(const ScopedGameWorld&) = delete;

    const TempDir& data() const { return m_data; }

private:
    TempDir m_data;
    engine::CCEGLView* m_view;
};

// A test with a world of its own: started in SetUp on the test's data folder, reset in TearDown.
class GameWorldTest : public ::testing::Test {
protected:
    explicit GameWorldTest(uint32_t seed = 1) : m_seed(seed) {}
    void SetUp() override { m_view = StartGameWorld(m_data.str(), m_seed); }
    void TearDown() override { EndGameWorld(m_view); }

    TempDir m_data;
    ScopedPlatformService m_platform;
    engine::CCEGLView* m_view = nullptr;

private:
    uint32_t m_seed;
};

}  // namespace testsupport
