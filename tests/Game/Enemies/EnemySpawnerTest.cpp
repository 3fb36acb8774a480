// Placing enemies from a segment's enemy objects: the kinds a tag list may place, a list that
// places nothing, the chieftain asked for by the object, the enemy level by mode, and the zones
// that keep the placed enemies or take them out again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "EnemyFixture.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Enemies/Kinds/Orc.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Level/Streaming/GroundObjectSpawner.h"
#include "Game/LevelFramework/GroundObject.h"

using namespace game;

namespace {

class EnemySpawnerTest : public enemytest::EnemyLevelTest {
protected:
    EnemyPlaceholder At(float dx, const std::string& value) {
        EnemyPlaceholder placeholder;
        placeholder.position = engine::CCPoint(hero->getPositionX() + dx, hero->getPositionY());
        placeholder.value = value;
        placeholder.tileSize = "{4,3}";
        placeholder.description = "a test object";
        return placeholder;
    }
    EnemySpawner& spawner = *EnemySpawner::Instance();
};

TEST_F(EnemySpawnerTest, ATagListPlacesOneOfTheKindsItNamesAndEmptyPiecesAddNothing) {
    EXPECT_EQ(spawner.Candidates("orc"), std::vector<EnemyType>{EnemyOrc});
    EXPECT_EQ(spawner.Candidates("orc;;skeleton"), (std::vector<EnemyType>{EnemyOrc, EnemySkeleton}));
    EXPECT_EQ(spawner.Candidates("level1"), (std::vector<EnemyType>{EnemyOrc, EnemyGoblin, EnemySkeleton}));
    EXPECT_TRUE(spawner.Candidates("").empty());
    EXPECT_TRUE(spawner.Candidates("nosuchtag").empty());
    // A kind its limits keep out under a shared tag comes in by its own tag, before or after it;
    // the list stays sorted and holds each kind once.
    ASSERT_NE(IEnemyWorld::Instance().GetLevelType(), LevelCave);
    std::vector<EnemyType> large = spawner.Candidates("large");
    ASSERT_FALSE(large.empty());
    EXPECT_EQ(std::count(large.begin(), large.end(), EnemyYeti), 0);
    large.insert(std::lower_bound(large.begin(), large.end(), EnemyYeti), EnemyYeti);
    EXPECT_EQ(spawner.Candidates("large;yeti"), large);
    EXPECT_EQ(spawner.Candidates("yeti;large;large"), large);
    // A list with no kind for it is refused with its reason, and nothing is placed.
    const size_t before = EnemyRegistry::Instance().GetEnemies().size();
    EXPECT_THROW(spawner.SpawnAt(At(300.0f, "nosuchtag")), std::runtime_error);
    EXPECT_EQ(EnemyRegistry::Instance().GetEnemies().size(), before);
}

TEST_F(EnemySpawnerTest, PlacedEnemiesStayInsideAZoneOfTheirSegmentAndGoOutside) {
    const size_t before = EnemyRegistry::Instance().GetEnemies().size();
    EnemyPlaceholder zone = At(250.0f, "");
    spawner.SpawnAt(zone);  // a movement zone 4 x 3 tiles
    // First, before any chance-made chieftain: the object asks for one.
    EnemyPlaceholder chieftain = At(320.0f, "orc");
    chieftain.level = "1";
    spawner.SpawnAt(chieftain);
    spawner.SpawnAt(At(300.0f, "orc"));       // inside the zone
    spawner.SpawnAt(At(900.0f, "skeleton"));  // outside every zone
    EXPECT_EQ(EnemyRegistry::Instance().GetEnemies().size(), before + 3);
    spawner.OnSegmentSpawned();
    const auto& enemies = EnemyRegistry::Instance().GetEnemies();
    ASSERT_EQ(enemies.size(), before + 2);
    EXPECT_TRUE(enemies[before]->IsChieftain());
    EXPECT_EQ(enemies[before]->GetHitPoints(), 170);
    EXPECT_EQ(enemies[before + 1]->GetDescriptor().kind, EnemyOrc);
    EXPECT_NE(EnemyRegistry::Instance().GetZone(enemies[before + 1]), nullptr);
    EXPECT_FALSE(spawner.IsChieftainRolled());
    Steps(2);
}

TEST_F(EnemySpawnerTest, AnEnemyLeftOutOfEveryZoneIsReportedWithItsObject) {
    // High above the ground, where no zone reaches; whole points plus a fraction, which the
    // report leaves out.
    const float x = std::floor(hero->getPositionX()) + 900.0f;
    const float y = std::floor(hero->getPositionY()) + 3000.0f;
    auto object = [&](float dx, GroundObject::Properties properties) {
        properties.emplace(GroundObject::kValue, "orc");
        return std::make_shared<GroundObject>(GroundObject::Enemy, engine::CCPoint(x + dx + 0.75f, y + 0.5f),
                                              engine::CCPoint(), nullptr, std::move(properties));
    };
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const size_t reports = m_platform->reports.size();
    spawner.SpawnAt(object(0.0f, {{GroundObject::kSegmentName, "forest_07"}}));
    spawner.SpawnAt(object(40.0f, {}));
    EnemyPlaceholder described = At(980.0f, "orc");  // told by the description it was handed
    described.position.y = y;
    spawner.SpawnAt(described);
    spawner.SpawnAt(At(250.0f, ""));     // a zone far from all three
    spawner.SpawnAt(At(300.0f, "orc"));  // kept: no report
    spawner.OnSegmentSpawned();
    const std::vector<std::string> expected = {
        "Placing level object: the enemy object at " + std::to_string(ix) + ", " + std::to_string(iy) + " of forest_07",
        "Placing level object: the enemy object at " + std::to_string(ix + 40) + ", " + std::to_string(iy) +
            " of its segment",
        "Placing level object: a test object",
    };
    std::vector<std::string> told;
    for (size_t i = reports; i < m_platform->reports.size(); ++i) {
        EXPECT_EQ(m_platform->reports[i].reason, "the enemy stands in no movement zone and is left out");
        told.push_back(m_platform->reports[i].context);
    }
    EXPECT_EQ(told, expected);
}

// An orc whose figure is asked for an animation its files do not hold.
class OrcLackingAnAnimation : public Orc {
public:
    using Orc::Orc;
    bool init() override {
        if (!Orc::init()) return false;
        AddKindAnimation(AnimTaunt, "orc_battle_no_such_pose");
        return true;
    }
};

TEST_F(EnemySpawnerTest, AKindWhoseFigureLacksAnAnimationIsLeftOutAndToldOnceAndTheLevelRunsOn) {
    EnemyFactory& factory = EnemyFactory::Instance();
    factory.Register(EnemyOrc, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<OrcLackingAnAnimation>(EnemyOrc, context);
    });
    struct Restore {
        ~Restore() { Orc::Register(); }
    } restore;
    // The level's own segments place enemies of other kinds as the hero runs on: only orcs count.
    auto orcs = [] {
        const auto& enemies = EnemyRegistry::Instance().GetEnemies();
        return std::count_if(enemies.begin(), enemies.end(),
                             [](const Enemy* e) { return e->GetDescriptor().kind == EnemyOrc; });
    };
    const auto orcsBefore = orcs();
    const size_t enemiesBefore = EnemyRegistry::Instance().GetEnemies().size();
    const size_t reports = m_platform->reports.size();

    spawner.SpawnAt(At(250.0f, ""));  // a zone, so that only the kind keeps them out
    // Each object as the level places it: a refusal is reported with the object, and the level
    // goes on with the next one.
    auto place = [&](float dx) {
        GroundObjectSpawner::Guarded(nullptr, [&] { spawner.SpawnAt(At(dx, "orc")); });
    };
    place(300.0f);
    place(330.0f);
    place(360.0f);
    spawner.OnSegmentSpawned();
    EXPECT_EQ(EnemyRegistry::Instance().GetEnemies().size(), enemiesBefore);
    // The missing animation, and the kind left out once for the level.
    std::vector<std::string> told;
    for (size_t i = reports; i < m_platform->reports.size(); ++i) told.push_back(m_platform->reports[i].reason);
    ASSERT_LE(told.size(), 2u);
    ASSERT_GE(told.size(), 1u);
    EXPECT_NE(told.back().find("left out"), std::string::npos) << told.back();
    EXPECT_EQ(std::count_if(told.begin(), told.end(),
                            [](const std::string& r) { return r.find("could not be made") != std::string::npos; }),
              1);
    Steps(30);
    EXPECT_EQ(orcs(), orcsBefore);

    // The kind made whole again is placed.
    Orc::Register();
    const size_t before = EnemyRegistry::Instance().GetEnemies().size();
    spawner.SpawnAt(At(250.0f, ""));
    spawner.SpawnAt(At(300.0f, "orc"));
    spawner.OnSegmentSpawned();
    EXPECT_EQ(EnemyRegistry::Instance().GetEnemies().size(), before + 1);
    EXPECT_EQ(orcs(), orcsBefore + 1);
}

TEST_F(EnemySpawnerTest, TheEnemyLevelFollowsTheZoneInAdventureAndTheDistanceInSurvival) {
    EXPECT_GE(EnemySpawner::GetEnemyLevel(), 1);
    EXPECT_EQ(EnemySpawner::GetBossLevel(), 1);
    GameController::Instance().SetMode(GameController::kModeAdventure);
    EXPECT_EQ(EnemySpawner::GetEnemyLevel(), 2 * LevelForest);
    EXPECT_EQ(EnemySpawner::GetBossLevel(), 5);
    GameController::Instance().SetMode(GameController::kModeSurvival);
}

}  // namespace

TEST(EnemySpawnerZones, AZoneHasEveryKindButThoseLimitedToOtherZones) {
    const EnemySpawner& spawner = *EnemySpawner::Instance();
    struct Case {
        LevelType zone;
        EnemyType kind;
        bool placed;
    };
    const Case cases[] = {
        {LevelCity, EnemyOrc, true},          {LevelCity, EnemyDarkKnight, true},
        {LevelCity, EnemyYeti, false},        {LevelCity, EnemyMeleeWasp, false},
        {LevelCave, EnemyYeti, true},         {LevelCave, EnemyDarkKnight, false},
        {LevelForest, EnemyDarkEldar, true},  {LevelSwamp, EnemyRangedWasp, true},
        {LevelSwamp, EnemyYeti, false},       {LevelForest, EnemySkeletalOgre, true},
    };
    for (const Case& c : cases) {
        const std::vector<EnemyType> kinds = spawner.ZoneKinds(c.zone);
        EXPECT_EQ(std::find(kinds.begin(), kinds.end(), c.kind) != kinds.end(), c.placed)
            << "zone " << c.zone << ", kind " << c.kind;
        EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end()));
    }
}

TEST_F(EnemySpawnerTest, LoadingAZonesFiguresAheadDrawsNoRandomNumbers) {
    // Seeded runs must play alike whether a kind's figure was loaded ahead or at its first enemy.
    Random::SeedForTesting(11);
    const int32_t plainInt = Random::Int(0, 1 << 30);
    const float plainFloat = Random::Float(0.f, 1000.f);
    Random::SeedForTesting(11);
    for (EnemyType kind : spawner.ZoneKinds(LevelForest)) EnemySpawner::Preload(kind);
    EXPECT_EQ(Random::Int(0, 1 << 30), plainInt);
    EXPECT_EQ(Random::Float(0.f, 1000.f), plainFloat);
    // An enemy of a kind loaded ahead is placed as any other.
    const size_t before = EnemyRegistry::Instance().GetEnemies().size();
    spawner.SpawnAt(At(300.0f, "orc"));
    ASSERT_EQ(EnemyRegistry::Instance().GetEnemies().size(), before + 1);
    EXPECT_NE(EnemyRegistry::Instance().GetEnemies().back()->GetSkeleton(), nullptr);
}
