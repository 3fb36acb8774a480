/*
 * Checks in which order the pause registry calls its entries and how it removes them. The
 * recorders of a test append to one log string, so a single comparison proves both who was called
 * and when.
 */
#include "Game/Foundation/PauseRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Recorder : game::IPauseable {
    Recorder(std::string* log, char name) : log(log), name(name) {}
    void Pause() override { *log += std::string("P") + name; }
    void Resume() override { *log += std::string("R") + name; }
    std::string* log;
    char name;
};

TEST(PauseRegistryTest, FrontEntryWalksFirstInBothDirections) {
    std::string log;
    Recorder a(&log, 'a'), b(&log, 'b'), c(&log, 'c');
    game::PauseRegistry registry;
    EXPECT_EQ(registry.Add(&a, false), 1);
    EXPECT_EQ(registry.Add(&b, false), 2);
    EXPECT_EQ(registry.Add(&c, true), 3);
    registry.PauseAll();
    // c came last but was added at the front, so it precedes a and b. Resuming walks the same
    // order, not the reverse.
    EXPECT_EQ(log, "PcPaPb");
    log.clear();
    registry.ResumeAll();
    EXPECT_EQ(log, "RcRaRb");
}

TEST(PauseRegistryTest, RemoveTakesEveryEntryOfTheObject) {
    std::string log;
    Recorder a(&log, 'a'), b(&log, 'b');
    game::PauseRegistry registry;
    registry.Remove(&a);  // empty: nothing
    registry.PauseAll();
    EXPECT_EQ(log, "");
    registry.Add(&a, false);
    registry.Add(&b, false);
    registry.Add(&a, true);
    // a is held twice, around b; one call drops both entries.
    registry.Remove(&a);
    EXPECT_EQ(registry.GetCount(), 1);
    registry.PauseAll();
    EXPECT_EQ(log, "Pb");
}

}  // namespace
