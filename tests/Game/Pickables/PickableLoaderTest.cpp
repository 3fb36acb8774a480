// The pickable loader: pools at level load, pick values, the spacing of "5" power-ups, patterns.
#include <stdexcept>

#include "Game/Foundation/Random.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Pickables/Crystal.h"
#include "Game/Pickables/PickableLoader.h"
#include "PickablesFixture.h"

using namespace game;
using pickabletest::PickableTest;

namespace {

std::shared_ptr<GroundObject> Pick(const std::string& value, float x = 100.0f, GroundObject::Properties extra = {}) {
    GroundObject::Properties properties = std::move(extra);
    if (!value.empty()) properties[GroundObject::kValue] = value;
    return std::make_shared<GroundObject>(GroundObject::Pick, engine::CCPoint(x, 50.0f), engine::CCPoint(36.0f, 72.0f),
                                          nullptr, properties);
}

}  // namespace

TEST_F(PickableTest, TheLoaderFillsThePoolsAndPlacesWhatTheValuesName) {
    PickableLoader loader(&host);
    loader.Reset();
    const PickableFactory& factory = *PickableFactory::Instance();
    for (int kind = 1; kind <= 9; ++kind) EXPECT_EQ(factory.GetFreeCount(kind), kind < 5 ? 30u : 2u) << kind;
    EXPECT_EQ(factory.GetPooledCount(), 130u);

    loader.CreatePickable(Pick("crystal3"));
    loader.CreatePickable(Pick("magnet"));
    loader.CreatePickable(Pick("mega"));
    ASSERT_EQ(host.added.size(), 3u);
    EXPECT_EQ(static_cast<Pickable*>(host.added[0])->GetKind(), 3);
    EXPECT_EQ(static_cast<Pickable*>(host.added[1])->GetKind(), 6);
    EXPECT_EQ(static_cast<Pickable*>(host.added[2])->GetKind(), 5);
    EXPECT_EQ(host.added[0]->getPosition(), engine::CCPoint(100.0f, 50.0f));
    EXPECT_EQ(static_cast<Pickable*>(host.added[0])->GetContext()->point, engine::CCPoint(36.0f, 72.0f));
    EXPECT_EQ(factory.GetFreeCount(3), 29u);

    // "1" and a missing value are crystals of the picker's tier; "start" draws a new one.
    Crystal::SetLastTierForTesting(1);
    loader.CreatePickable(Pick("1"));
    loader.CreatePickable(Pick(""));
    EXPECT_EQ(static_cast<Pickable*>(host.added[3])->GetKind(), 2);
    EXPECT_EQ(static_cast<Pickable*>(host.added[4])->GetKind(), 2);
    run().SetDistance(0.0f);
    loader.CreatePickable(Pick("1", 100.0f, {{GroundObject::kSegmentName, "start"}}));
    EXPECT_EQ(static_cast<Pickable*>(host.added[5])->GetKind(), 1);

    // A name no kind has is reported by throwing; nothing is placed.
    EXPECT_THROW(loader.CreatePickable(Pick("rubies")), std::runtime_error);
    EXPECT_THROW(loader.CreatePickable(Pick("magnet;rubies")), std::runtime_error);
    EXPECT_EQ(host.added.size(), 6u);
}

TEST_F(PickableTest, FivesArePowerUpsSpacedMoreThanFiftyUnitsApart) {
    PickableLoader loader(&host);
    loader.Reset();
    struct Case {
        float x;  // design points
        bool placed;
    };
    const Case cases[] = {{4000, false}, {5000, false}, {5100, true}, {10100, false}, {10101, true}, {12000, false}};
    size_t expected = 0;
    for (const Case& c : cases) {
        loader.CreatePickable(Pick("5", c.x));
        if (c.placed) ++expected;
        EXPECT_EQ(host.added.size(), expected) << c.x;
        if (c.placed) {
            EXPECT_GE(static_cast<Pickable*>(host.added.back())->GetKind(), 5);
        }
    }
    EXPECT_FLOAT_EQ(loader.GetLastUltraDistance(), 101.01f);
}

TEST_F(PickableTest, APatternPlacesItsRowAsCrystalsOfOneFreshTier) {
    PickableLoader loader(&host);
    loader.Reset();
    Crystal::SetLastTierForTesting(3);
    run().SetDistance(0.0f);  // a fresh draw here is always tier 1
    auto source = std::make_shared<GroundObject>(GroundObject::PickFunc, engine::CCPoint(500.0f, 40.0f),
                                                 engine::CCPoint(20.0f, 40.0f), nullptr,
                                                 GroundObject::Properties{{19, "pfcount:4;pfpers:3"}});
    loader.CreatePattern(source);
    ASSERT_EQ(host.added.size(), 4u);
    for (GameObject* object : host.added) EXPECT_EQ(static_cast<Pickable*>(object)->GetKind(), 1);
    EXPECT_EQ(host.added[0]->getPosition(), engine::CCPoint(500.0f, 40.0f));
}

TEST_F(PickableTest, TheLevelsDrawsOfTwoToFourGivePowerUpsByChance) {
    // Seeded: unseeded, about one run in three hundred fell outside the bounds by chance.
    Random::SeedForTesting(4);
    PickableLoader loader(&host);
    loader.Reset();
    Crystal::SetLastTierForTesting(0);
    int ultras[3] = {0, 0, 0};
    const char* values[3] = {"2", "3", "4"};
    for (int v = 0; v < 3; ++v) {
        for (int i = 0; i < 400; ++i) {
            loader.CreatePickable(Pick(values[v]));
            auto* placed = static_cast<Pickable*>(host.added.back());
            if (placed->GetKind() >= 5) ++ultras[v];
            host.Drop(placed);
        }
    }
    // 25 %, 50 % and 75 % of the draws.
    EXPECT_NEAR(ultras[0] / 400.0, 0.25, 0.08);
    EXPECT_NEAR(ultras[1] / 400.0, 0.50, 0.08);
    EXPECT_NEAR(ultras[2] / 400.0, 0.75, 0.08);
}
