// The enemy factory and its balance table: hit points and damage by level within their bounds,
// the chieftain's numbers and the kill rewards, the kinds' registrations, unknown ids and
// preloading, and the animation table the enemies of a kind share.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Foundation/GameEnums.h"
#include "EnemyFixture.h"
#include "Game/Characters/EnemyStateFactory.h"

using namespace game;

namespace {

TEST(EnemyTableTest, LevelValuesStayWithinTheirBoundsAndRewardsTruncate) {
    struct Case {
        int kind;
        int level;
        int hp;
        int damage;
    };
    const Case cases[] = {
        {EnemyOrc, 0, 75, 10},         {EnemyOrc, 1, 85, 15},       {EnemyOrc, 10, 150, 50},
        {EnemyOrc, 100, 150, 50},      {EnemyMeleeWasp, 0, 100, 15}, {EnemyMeleeWasp, 1, 100, 25},
        {EnemyMeleeWasp, 8, 240, 85},  {EnemySkeleton, 1, 110, 20},  {EnemyDarkEldar, 2, 190, 120},
        {EnemyGargoyle, 20, 100, 40},
    };
    const EnemyFactory& factory = EnemyFactory::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
        const EnemyDescriptor& row = factory.GetDescriptor(c.kind);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(static_cast<int>(row.HitPoints(c.level)), c.hp);
        EXPECT_EQ(static_cast<int>(row.Damage(c.level)), c.damage);
    }
    // An orc of level 1: 4 crystals (4.25), 42 score and experience; as a chieftain 8 and 85.
    const EnemyDescriptor& orc = factory.GetDescriptor(EnemyOrc);
    EXPECT_EQ(orc.GetCrystalReward(1, false), 4);
    EXPECT_EQ(orc.GetKillScore(1, false), 42);
    EXPECT_EQ(orc.GetKillExperience(1, false), 42);
    EXPECT_EQ(orc.GetCrystalReward(1, true), 8);
    EXPECT_EQ(orc.GetKillScore(1, true), 85);
    EXPECT_EQ(orc.GetCrystalReward(3, false), 5);
    EXPECT_EQ(orc.GetKillScore(3, true), 105);
    // The dark eldar rewards twice a kind of the same hit points; the gargoyle's chieftain 1.5 times.
    EXPECT_EQ(factory.GetDescriptor(EnemyDarkEldar).GetKillScore(0, false), 150);
    EXPECT_EQ(factory.GetDescriptor(EnemyDarkEldar).GetCrystalReward(0, false), 15);
    EXPECT_FLOAT_EQ(factory.GetDescriptor(EnemyGargoyle).chieftainVariants.front().hpFactor, 1.5f);
    EXPECT_FLOAT_EQ(factory.GetDescriptor(EnemyMeleeWasp).energyRegen, 2.0f);
    // Every kind has exactly one row and one chieftain variant; a minimum above the maximum gives the maximum.
    for (int kind = 0; kind < EnemyLast; ++kind) {
        ASSERT_TRUE(factory.HasDescriptor(kind)) << kind;
        EXPECT_EQ(factory.GetDescriptor(kind).chieftainVariants.size(), 1u) << kind;
    }
    EXPECT_FLOAT_EQ(EnemyDescriptor::LevelValue(10, 0, 50, 40, 3), 40.0f);
    // The boss parts fight with the goblin's row.
    EXPECT_EQ(factory.GetDescriptor(16).kind, EnemyGoblin);
}

TEST(EnemyFactoryTest, UnknownIdsMakeNothingAndLeaveTheContext) {
    for (int id : {13, 14, 15, 99}) {
        auto context = std::make_unique<EnemyContext>();
        EXPECT_EQ(EnemyFactory::Instance().Create(id, context), nullptr) << id;
        EXPECT_NE(context, nullptr) << id;
    }
}

TEST(EnemyFactoryTest, EveryKindAndEnemyStateIsInItsFactoryAndTags) {
    for (int kind = 0; kind < EnemyLast; ++kind) EXPECT_TRUE(EnemyFactory::Instance().IsRegistered(kind)) << kind;
    for (CharacterStateId id : EnemyStateFactory::EnemyStateIds())
        EXPECT_TRUE(EnemyStateFactory::Instance().IsRegistered(id)) << id;
    const auto* own = EnemySpawner::Instance()->GetTagKinds("orc");
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->at(EnemyOrc));
    const auto* group = EnemySpawner::Instance()->GetTagKinds("level1");
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->at(EnemyOrc));
    EXPECT_FALSE(group->at(EnemySkeleton));
    // Every kind is under its own name and its group tags; some only in their zones or from a distance on.
    const std::pair<const char*, int> groups[] = {{"air", EnemyGargoyle}, {"air", EnemyMeleeWasp},
                                                  {"air", EnemyRangedWasp}, {"level3", EnemyYeti},
                                                  {"level3", EnemyDarkKnight}, {"level2", EnemyZombie},
                                                  {"large", EnemyOgre}, {"large", EnemySkeletalOgre}};
    for (const auto& [tag, kind] : groups) {
        const auto* kinds = EnemySpawner::Instance()->GetTagKinds(tag);
        ASSERT_NE(kinds, nullptr) << tag;
        EXPECT_EQ(kinds->count(static_cast<EnemyType>(kind)), 1u) << tag << " " << kind;
    }
}

using EnemyPreloadTest = enemytest::EnemyLevelTest;

TEST_F(EnemyPreloadTest, APreloadingEnemyOnlyLoadsAndLeavesNothingBehind) {
    const size_t before = EnemyRegistry::Instance().GetEnemies().size();
    for (int kind = 0; kind < EnemyLast; ++kind) {
        auto context = std::make_unique<EnemyContext>();
        context->preload = true;
        EXPECT_EQ(EnemyFactory::Instance().Create(kind, context), nullptr) << kind;
        EXPECT_EQ(EnemyRegistry::Instance().GetEnemies().size(), before) << kind;
    }
    // The figures are in the cache: a real enemy of the kind is made from them.
    EXPECT_NE(Spawn(EnemyOrc, 300.0f), nullptr);
}

// After the preload no kind reads a figure from its files, the eldar's bow and the wasps' wings
// included: those would stall the run at the first enemy of the kind.
TEST_F(EnemyPreloadTest, APreloadCachesEveryFigureAKindCarries) {
    for (int kind = 0; kind < EnemyLast; ++kind) {
        auto context = std::make_unique<EnemyContext>();
        context->preload = true;
        context->layer = BatchNodeLayer::create();
        EnemyFactory::Instance().Create(kind, context);
    }
    const size_t cached = FTCPrototypeCache::GetCount();
    for (int kind = 0; kind < EnemyLast; ++kind) {
        ASSERT_NE(Spawn(kind, 300.0f + 40.0f * static_cast<float>(kind)), nullptr) << kind;
        EXPECT_EQ(FTCPrototypeCache::GetCount(), cached) << "kind " << kind << " read a figure of its own";
    }
}

using EnemyKindTableTest = enemytest::EnemyLevelTest;

// The enemies of a kind play from one animation table, whichever of them filled it; no two kinds
// share one.
TEST_F(EnemyKindTableTest, TheEnemiesOfAKindShareItsAnimationTable) {
    std::set<const CharacterBase::AnimationTable*> tables;
    for (int kind = 0; kind < EnemyLast; ++kind) {
        Enemy* a = Spawn(kind, 300.0f);
        Enemy* b = Spawn(kind, 600.0f);
        ASSERT_NE(a, nullptr) << kind;
        ASSERT_NE(b, nullptr) << kind;
        EXPECT_FALSE(a->GetAnimations().empty()) << kind;
        EXPECT_EQ(&a->GetAnimations(), &b->GetAnimations()) << kind;
        tables.insert(&a->GetAnimations());
    }
    EXPECT_EQ(tables.size(), static_cast<size_t>(EnemyLast));
}

}  // namespace
