#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "Game/Foundation/KindRegistry.h"
#include "Game/Foundation/ObstacleContext.h"
#include "Game/Foundation/ObstacleFactory.h"
#include "Game/Foundation/Random.h"
#include "tests/Game/Foundation/RegistryFixtures.h"

using namespace game;

namespace {
struct Thing { int kind; };
struct ThingContext { int tag = 0; };
using ThingRegistry = KindRegistry<Thing, std::unique_ptr<ThingContext>&>;

ThingRegistry::Creator MakeCreator(int kind) {
    return [kind](std::unique_ptr<ThingContext>& context) {
        context.reset();  // the product takes its record over
        return new Thing{kind};
    };
}
}  // namespace

TEST(KindRegistry, NamesListIdsInRegistrationOrderWithDuplicates) {
    ThingRegistry registry;
    EXPECT_TRUE(registry.Register(5, MakeCreator(5), {"ultra"}, {}));
    EXPECT_TRUE(registry.Register(6, MakeCreator(6), {"ultra", "six"}, {}));
    EXPECT_TRUE(registry.Register(6, MakeCreator(60), {"six"}, {}));
    EXPECT_TRUE(registry.Register(9, MakeCreator(9), {}, {}));
    EXPECT_EQ(registry.IdsForName("ultra"), (std::vector<int>{5, 6}));
    EXPECT_EQ(registry.IdsForName("six"), (std::vector<int>{6, 6}));
    EXPECT_TRUE(registry.IdsForName("Ultra").empty());
    EXPECT_TRUE(registry.Enabled().empty());  // only the obstacle factory tracks enabled kinds

    // The second registration of an id replaces its creator; a kind without names is made by id.
    auto context = std::make_unique<ThingContext>();
    std::unique_ptr<Thing> six(registry.CreateById(6, context));
    EXPECT_EQ(six->kind, 60);
    EXPECT_EQ(context, nullptr);
    std::unique_ptr<Thing> nine(registry.CreateById(9, context));
    EXPECT_EQ(nine->kind, 9);
    EXPECT_EQ(registry.CreateById(77, context), nullptr);
}

TEST(KindRegistry, EmptyConditionKeepsTheEarlierOne) {
    ThingRegistry registry;
    registry.Register(1, MakeCreator(1), {}, [] { return false; });
    registry.Register(1, MakeCreator(1), {}, {});
    ASSERT_EQ(registry.Conditions().count(1), 1u);
    EXPECT_FALSE(registry.Conditions().at(1)());
    registry.Register(1, MakeCreator(1), {}, [] { return true; });
    EXPECT_TRUE(registry.Conditions().at(1)());
}

// The fixtures in RegistryFixturesA.cpp and RegistryFixturesB.cpp register themselves while the
// test program's statics are initialised, from two translation units, into one factory singleton.
TEST(KindRegistry, KindsRegisterThemselvesFromTheirOwnFiles) {
    using testfixtures::TestKindFactory;
    TestKindFactory* factory = TestKindFactory::Instance();
    EXPECT_EQ(factory, TestKindFactory::Instance());
    EXPECT_TRUE(testfixtures::g_registeredA);
    EXPECT_TRUE(testfixtures::g_registeredB);
    auto house = factory->IdsForName("testhouse");
    std::sort(house.begin(), house.end());  // the order across files is the link order
    EXPECT_EQ(house, (std::vector<int>{testfixtures::kKindA, testfixtures::kKindB}));
    EXPECT_EQ(factory->IdsForName("kinda"), (std::vector<int>{testfixtures::kKindA}));
    EXPECT_EQ(factory->Conditions().count(testfixtures::kKindB), 1u);
    auto context = std::make_unique<testfixtures::TestKindContext>();
    std::unique_ptr<testfixtures::TestKind> a(factory->CreateById(testfixtures::kKindA, context));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->kind, testfixtures::kKindA);
    EXPECT_EQ(context, nullptr);
}

namespace {
// Obstacles are made elsewhere; these creators only record which kind was asked for.
ObstacleFactory::Creator Recording(int id, std::vector<int>& made) {
    return [id, &made](std::unique_ptr<ObstacleContext>& context) -> Obstacle* {
        EXPECT_EQ(context->properties, "props");  // the record reaches the creator untouched
        made.push_back(id);
        return nullptr;
    };
}

}  // namespace

TEST(ObstacleFactory, RefreshEnabledCallsEveryConditionOnceInIdOrder) {
    EXPECT_EQ(ObstacleFactory::Instance(), ObstacleFactory::Instance());
    ObstacleFactory factory;
    std::vector<int> calls, made;
    bool allowTwo = false;
    factory.Register(3, Recording(3, made), {"bridge"}, [&] { calls.push_back(3); return true; });
    factory.Register(2, Recording(2, made), {"bridge"}, [&] { calls.push_back(2); return allowTwo; });
    factory.Register(1, Recording(1, made), {"bridge", "plain"}, {});
    EXPECT_TRUE(factory.IsEnabled(2));  // registration enables every kind
    factory.RefreshEnabled();
    EXPECT_EQ(calls, (std::vector<int>{2, 3}));
    EXPECT_FALSE(factory.IsEnabled(2));
    EXPECT_TRUE(factory.IsEnabled(1));  // no condition: stays enabled
    EXPECT_TRUE(factory.IsEnabled(3));

    // By names only enabled kinds are drawn; by id any kind is made.
    Random::SeedForTesting(5);
    auto context = std::make_unique<ObstacleContext>(engine::CCSize(3, 2), 1, false, true, "props", nullptr,
                                                     engine::CCPoint(10, 20), false);
    for (int i = 0; i < 200; ++i) factory.CreateByNames("bridge;plain", context);
    EXPECT_EQ(std::set<int>(made.begin(), made.end()), (std::set<int>{1, 3}));
    EXPECT_EQ(made.size(), 200u);
    made.clear();
    factory.CreateById(2, context);
    EXPECT_EQ(made, (std::vector<int>{2}));
    made.clear();
    EXPECT_EQ(factory.CreateByNames("nosuchname", context), nullptr);
    EXPECT_TRUE(made.empty());

    // A second registration turns the kind on again until the next refresh.
    factory.Register(2, Recording(2, made), {}, {});
    EXPECT_TRUE(factory.IsEnabled(2));
    calls.clear();
    factory.RefreshEnabled();
    EXPECT_EQ(calls, (std::vector<int>{2, 3}));
    EXPECT_FALSE(factory.IsEnabled(2));
}

TEST(ObstacleFactory, RefreshWithoutConditionsChangesNothing) {
    ObstacleFactory factory;
    std::vector<int> made;
    factory.Register(4, Recording(4, made), {"x"}, {});
    factory.RefreshEnabled();
    EXPECT_TRUE(factory.IsEnabled(4));
}
