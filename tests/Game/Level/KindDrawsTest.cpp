// The level's draws of a kind by name (obstacles, traps, pickables, decorations) pick the same
// kinds whatever order the kinds registered in. They register from their own files while statics
// are initialised, so that order is the link's, and link-time optimisation reverses it: a seeded
// run drew another bridge at 270 m of the second zone in the optimised build and played on
// differently from there.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/Assets/DecorationFactory.h"
#include "Game/Foundation/ObstacleContext.h"
#include "Game/Foundation/ObstacleFactory.h"
#include "Game/Foundation/Random.h"
#include "Game/Obstacles/Decoration.h"
#include "Game/Pickables/PickableContext.h"
#include "Game/Pickables/PickableFactory.h"
#include "Game/Traps/TrapDescriptor.h"
#include "Game/Traps/TrapFactory.h"

using namespace game;

namespace {

constexpr int kDraws = 64;
constexpr uint32_t kSeed = 7;

// Registers the ids, in the given order, under "shared" with creators that only record which kind
// was asked for (and make nothing).
template <class Factory>
void RegisterRecording(Factory& factory, const std::vector<int>& order, std::vector<int>& made) {
    for (int id : order)
        factory.Register(
            id,
            [id, &made](auto&) {
                made.push_back(id);
                return nullptr;
            },
            {"shared"}, {});
}

// The kinds one family's draws by name make from a fresh factory filled in the given order.
using DrawnKinds = std::function<std::vector<int>(const std::vector<int>& order)>;

struct Family {
    const char* name;
    DrawnKinds draw;
};

const Family kFamilies[] = {
    {"obstacles",
     [](const std::vector<int>& order) {
         ObstacleFactory factory;
         std::vector<int> made;
         RegisterRecording(factory, order, made);
         Random::SeedForTesting(kSeed);
         auto context = std::make_unique<ObstacleContext>(engine::CCSize(3, 2), 1, false, false, "", nullptr,
                                                          engine::CCPoint(), false);
         for (int i = 0; i < kDraws; ++i) factory.CreateByNames("shared", context);
         return made;
     }},
    {"traps",
     [](const std::vector<int>& order) {
         TrapFactory factory;
         std::vector<int> made;
         RegisterRecording(factory, order, made);
         Random::SeedForTesting(kSeed);
         auto context = std::make_unique<TrapContext>(1, "", engine::CCSize(1, 1), nullptr, engine::CCPoint(), 0);
         for (int i = 0; i < kDraws; ++i) factory.CreateByName("shared", context);
         return made;
     }},
    {"pickables",
     [](const std::vector<int>& order) {
         PickableFactory factory;
         std::vector<int> made;
         RegisterRecording(factory, order, made);
         Random::SeedForTesting(kSeed);
         const PickableContext context;
         for (int i = 0; i < kDraws; ++i) {
             const size_t before = made.size();
             factory.Create("shared", context);
             made.resize(before + 1);  // one kind a draw, however many the pool tried to build
         }
         return made;
     }},
    {"decorations",
     [](const std::vector<int>& order) {
         DecorationFactory factory;
         std::vector<int> made;
         RegisterRecording(factory, order, made);
         Random::SeedForTesting(kSeed);
         auto context = std::make_unique<DecorationContext>();
         for (int i = 0; i < kDraws; ++i) factory.CreateRandom("shared", context);
         return made;
     }},
};

}  // namespace

TEST(KindDraws, TheSameSeedDrawsTheSameKindsWhateverTheRegistrationOrder) {
    // A kind registered twice under a name is drawn twice as often, in either order.
    const std::vector<int> order = {3, 9, 5, 9};
    const std::vector<int> reversed(order.rbegin(), order.rend());
    const std::vector<int> shuffled = {9, 3, 9, 5};
    for (const Family& family : kFamilies) {
        SCOPED_TRACE(family.name);
        const std::vector<int> drawn = family.draw(order);
        ASSERT_EQ(drawn.size(), size_t(kDraws));
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{3, 5, 9}));
        EXPECT_EQ(family.draw(reversed), drawn);
        EXPECT_EQ(family.draw(shuffled), drawn);
    }
}

TEST(KindDraws, TheNamesStillListTheirKindsInRegistrationOrder) {
    PickableFactory factory;
    std::vector<int> made;
    RegisterRecording(factory, {9, 3, 9, 5}, made);
    EXPECT_EQ(factory.IdsForName("shared"), (std::vector<int>{9, 3, 9, 5}));
    EXPECT_EQ(factory.IdsInIdOrder("shared"), (std::vector<int>{3, 5, 9, 9}));
    EXPECT_TRUE(factory.IdsInIdOrder("nosuchname").empty());
}
