/*
 * Checks the two holders of global objects: HeldInstance, which builds its object on the first
 * call, and GlobalOwner, which owns what it is given until it is replaced or emptied. File-scope
 * counters and a list record the constructions and destructions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "Game/Foundation/Singleton.h"

using namespace game;

namespace {
int g_built = 0;
int g_attemptsToFail = 0;

struct Service {
    Service() {
        if (g_attemptsToFail > 0) {
            --g_attemptsToFail;
            throw std::runtime_error("not yet");
        }
        ++g_built;
    }
    static Service* Instance() { return HeldInstance<Service>(); }
};

std::vector<int> g_destroyed;
struct Installed {
    explicit Installed(int id) : id(id) {}
    virtual ~Installed() { g_destroyed.push_back(id); }
    int id;
};
}  // namespace

TEST(Singleton, FirstCallBuildsOnceAndAFailedBuildIsRetried) {
    // The first two constructions throw and count this down to 0; the third gets past the throw,
    // so g_built rises only once.
    g_attemptsToFail = 2;
    EXPECT_THROW(Service::Instance(), std::runtime_error);
    EXPECT_THROW(Service::Instance(), std::runtime_error);
    EXPECT_EQ(g_built, 0);
    Service* first = Service::Instance();
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(g_built, 1);
}

TEST(GlobalOwner, ReplacingInstallsTheNewObjectThenDestroysTheOld) {
    static GlobalOwner<Installed> owner;  // constant-initialised, empty
    EXPECT_FALSE(owner);
    auto first = std::make_unique<Installed>(1);
    owner.Reset(std::move(first));
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(owner.Get()->id, 1);
    owner.Reset(std::make_unique<Installed>(2));
    // Only the first object is gone at this point; the second goes with the empty Reset below.
    EXPECT_EQ(g_destroyed, (std::vector<int>{1}));
    EXPECT_EQ(owner.Get()->id, 2);
    owner.Reset();
    EXPECT_EQ(g_destroyed, (std::vector<int>{1, 2}));
    EXPECT_FALSE(owner);
}
