// The pickable loader: pools at level load, pick values, the spacing of "5" power-ups, patterns.
#include <cstdlib>
#include <stdexcept>

#include "Game/Foundation/Random.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Pickables/Crystal.h"
#include "Game/Pickables/CrystalTier2.h"
#include "Game/Pickables/PickableKindCreator.h"
#include "Game/Pickables/PickableLoader.h"
#include "Game/Pickables/PickablePattern.h"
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

TEST_F(PickableTest, APatternPlacesAndDrawsAsItsRowOfCrystalPicksWould) {
    // Far enough into the run that every fresh tier is a weighted draw; two rows, the second
    // flipped, so that the tier is drawn anew at each row's first crystal and kept after it.
    run().SetDistance(700.0f);
    const GroundObject::Properties rows[] = {{{19, "pfcount:9;pfamp:2;pfper:3;pfoffset:1;pfpers:2;pfdist:2"}},
                                             {{19, "pfcount:6;pfamp:1;pfper:2;pfpers:2"}, {GroundObject::kFlipY, ""}}};
    struct Placed {
        int kind;
        engine::CCPoint position, point;
        bool operator==(const Placed& o) const { return kind == o.kind && position == o.position && point == o.point; }
    };
    auto place = [&](bool asPicks, std::vector<Placed>& placed) {
        Random::SeedForTesting(11);
        Crystal::SetLastTierForTesting(2);
        PickableLoader loader(&host);
        loader.Reset();
        for (const GroundObject::Properties& row : rows) {
            auto source = std::make_shared<GroundObject>(GroundObject::PickFunc, engine::CCPoint(500.0f, 40.0f),
                                                         engine::CCPoint(20.0f, 40.0f), nullptr, row);
            if (!asPicks) {
                loader.CreatePattern(source);
                continue;
            }
            const PickablePattern pattern(source, host.tileSize.height);
            for (const auto& crystal : pattern.GetGenerated()) loader.CreatePickable(crystal);
        }
        for (GameObject* object : host.added) {
            auto* pickable = static_cast<Pickable*>(object);
            placed.push_back({pickable->GetKind(), pickable->getPosition(), pickable->GetContext()->point});
        }
        const int next = Random::Int(0, 1 << 30);  // the draws made on the way
        for (GameObject* object : std::vector<GameObject*>(host.added)) host.Drop(object);
        return next;
    };
    std::vector<Placed> asPattern, asPicks;
    const int afterPattern = place(false, asPattern);
    const int afterPicks = place(true, asPicks);
    ASSERT_EQ(asPattern.size(), 15u);
    EXPECT_TRUE(asPattern == asPicks);
    EXPECT_EQ(afterPattern, afterPicks);
}

TEST_F(PickableTest, AKindRegisteredUnderATiersNameLaterIsPlacedToo) {
    // The loader keeps the tier's list of kinds from its first crystal; a kind added to that name
    // afterwards must be drawn as well. The registry keeps what is added for the process, so the
    // check runs in a child of its own.
    auto child = [&] {
        Random::SeedForTesting(3);
        PickableLoader loader(&host);
        loader.Reset();
        Crystal::SetLastTierForTesting(1);
        loader.CreatePickable(Pick("1"));
        PickableDescriptor descriptor = PickableFactory::Instance()->GetDescriptor(2);
        descriptor.kind = 61;
        PickableFactory::Instance()->AddDescriptor(descriptor);
        PickableFactory::Instance()->Register(61, MakePickableCreator<CrystalTier2>(61), {"crystal2"}, nullptr);
        bool newKind = false, oldKind = false;
        for (int i = 0; i < 40; ++i) {
            loader.CreatePickable(Pick("1"));
            const int kind = static_cast<Pickable*>(host.added.back())->GetKind();
            newKind = newKind || kind == 61;
            oldKind = oldKind || kind == 2;
        }
        std::exit(newKind && oldKind ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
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
