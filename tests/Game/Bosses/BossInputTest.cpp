// What a run does with a boss it cannot have: a boss type that cannot be made, a boss segment
// without its "boss" placeholder, a goblin whose carriage is gone. Each is reported once, the boss
// is left out, and the run goes on to its end segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BossFixture.h"
#include "Game/Bosses/CarriageGoblinAttacker.h"
#include "Game/Bosses/CarriageGoblinCoach.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"

using namespace game;

namespace {

// The report whose context starts with the text; how many there are.
size_t Reports(const testsupport::FakePlatformService& platform, const std::string& context) {
    return static_cast<size_t>(std::count_if(platform.reports.begin(), platform.reports.end(), [&](const auto& report) {
        return report.context.rfind(context, 0) == 0;
    }));
}

bool EndSegmentStreamed() {
    for (TileMap* segment : LevelSegmentStreamer::Instance().GetLiveSegments())
        if (segment->GetName().find("E001") != std::string::npos) return true;
    return false;
}

using BossInputTest = bosstest::BossLevelTest;

TEST_F(BossInputTest, ABossTypeThatCannotBeMadeIsReportedOnceAndTheRunGoesOnToItsEnd) {
    GameController& controller = GameController::Instance();
    // No maker and no row for the type. Every placeholder of the level asks again; only the first
    // asks the spawner at all.
    EXPECT_EQ(BringBoss(7, 300.0f), nullptr);
    EXPECT_EQ(BringBoss(7, 500.0f), nullptr);
    EXPECT_TRUE(controller.GetBossCountdown().IsLeftOut());
    EXPECT_EQ(Reports(m_platform.get(), "Spawning the boss"), 1u);
    hero->SetState(CharStateMove);
    KeepHeroAlive();
    EXPECT_TRUE(StepUntil(EndSegmentStreamed, 3000)) << "the level still comes to its end";
}

class BossSegmentInputTest : public enemytest::EnemyLevelTest {
protected:
    void SetUp() override {
        EnemyLevelTest::SetUp();
        // The only boss segment: the fixture bundle's minotaur segment with no objects at all.
        engine::CCFileUtils::sharedFileUtils()->addSearchPath(m_bundle.path().string());
        TilesetRegistry& registry = TilesetRegistry::Instance();
        registry.AddSpecial("odd", {"boss"});
        LevelSegmentStreamer::Instance().SelectTilesets("odd", {"boss"});
        registry.Build();
    }
    void TearDown() override {
        GameController::Instance().GetBossCountdown().SetSpawner(nullptr);
        EnemyLevelTest::TearDown();
    }
    // The level switches to the segments of the boss type: reported once with the reason, no boss
    // comes, the boss segments end and the end segment is asked for.
    void ExpectLeftOut(int type, const std::string& reason) {
        GameController& controller = GameController::Instance();
        LevelSegmentStreamer& streamer = LevelSegmentStreamer::Instance();
        controller.GetBossCountdown().SetSpawner([type](int) { return BossSpawner::Spawn(type); });
        streamer.StartBoss(type);
        ASSERT_TRUE(streamer.IsBossMode());
        RunStatistics::Instance().TakeDamage(-100000);  // a long run never kills him
        hero->SetState(CharStateMove);
        ASSERT_TRUE(StepUntil([&] { return Reports(m_platform.get(), "Bringing in the boss") > 0; }, 3000))
            << "hero " << hero->GetCurrentStateId() << " at " << hero->getPositionX();
        EXPECT_NE(m_platform->reports.back().reason.find(reason), std::string::npos) << m_platform->reports.back().reason;
        EXPECT_FALSE(streamer.IsBossMode());
        EXPECT_TRUE(streamer.IsEndRequested() || EndSegmentStreamed()) << "the level still comes to its end";
        Steps(60);
        EXPECT_EQ(controller.GetBossCountdown().GetBoss(), nullptr);
        EXPECT_EQ(Reports(m_platform.get(), "Bringing in the boss"), 1u);
    }
};

TEST_F(BossSegmentInputTest, WithoutAnyBossSegmentOfItsTypeTheBossIsLeftOutAndTheRunGoesOnToItsEnd) {
    ExpectLeftOut(BossScorpion, "no boss segment");
}

TEST_F(BossSegmentInputTest, ABossSegmentWithoutItsPlaceholderLeavesTheBossOutAndTheRunGoesOnToItsEnd) {
    ExpectLeftOut(BossMinotaurus, "has no \"boss\" placeholder");
}

TEST_F(BossInputTest, AGoblinWhoseCarriageIsGoneTakesBlowsAloneAndReportsIt) {
    for (int type : {CarriageGoblinAttacker::kEnemyType, CarriageGoblinCoach::kEnemyType}) {
        Enemy* goblin = Spawn(type, 80.0f);
        ASSERT_NE(goblin, nullptr) << type;
        const int hp = goblin->GetHitPoints();
        goblin->OnAttacked(hero, HeroBlow(goblin));
        EXPECT_LT(goblin->GetHitPoints(), hp) << type;
        EXPECT_EQ(Reports(m_platform.get(), "A blow on the"), 1u) << type;
        Steps(10);
        m_platform->reports.clear();
    }
}

}  // namespace
