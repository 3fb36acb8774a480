/*
 * Checks the two-way tables between the game's enums and their names: the size of each map, a few
 * lookups in both directions, and the caller's default coming back on a miss. It also builds
 * EnumMap directly with ranges that don't fit their tables, and pins the lengths and some entries
 * of the sound lists. The cases share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "Game/Foundation/Constants.h"
#include "Game/Foundation/NameTables.h"
#include "Game/Foundation/SoundLists.h"

using namespace game;

TEST(NameTables, EveryMapHoldsItsWholeTableBothWays) {
    // last - first + 1 entries each, end marker included.
    EXPECT_EQ(EnemyTypeMap.Size(), 14u);
    EXPECT_EQ(BossTypeMap.Size(), 5u);
    EXPECT_EQ(TriggerTypeMap.Size(), 11u);
    EXPECT_EQ(LevelTypeMap.Size(), 6u);
    EXPECT_EQ(CharacterStateMap.Size(), 17u);
    EXPECT_EQ(TextLanguageMap.Size(), 15u);
    EXPECT_EQ(SegmentCategoryMap.Size(), 8u);
    EXPECT_EQ(SyncCollectionMap.Size(), 4u);
    EXPECT_EQ(JointTypeMap.Size(), 9u);
    EXPECT_EQ(JointFlagMap.Size(), 2u);
    // A value without a name would come back as "?" and then resolve to EnemyLast, which differs
    // from the value for all but the end marker itself. A duplicate or shifted name fails here
    // too.
    for (int v = EnemyOrc; v <= EnemyLast; ++v) {
        const auto value = static_cast<EnemyType>(v);
        EXPECT_EQ(EnemyTypeMap.GetValue(EnemyTypeMap.GetName(value, "?"), EnemyLast), value);
    }
}

TEST(NameTables, LookupsGiveTheCallersDefaultForUnknownNamesAndValues) {
    EXPECT_EQ(TextLanguageMap.GetValue("english", LanguageLast), LanguageEnglish);
    EXPECT_EQ(TextLanguageMap.GetValue("portuguese", LanguageEnglish), LanguagePortuguese);
    EXPECT_EQ(TextLanguageMap.GetValue("last", LanguageEnglish), LanguageLast);
    EXPECT_EQ(TextLanguageMap.GetName(static_cast<TextLanguage>(0), "dflt"), "dflt");

    EXPECT_EQ(JointTypeMap.GetValue("elbow", JointNone), JointElbow);
    EXPECT_EQ(JointTypeMap.GetValue("ankle", JointNone), JointAnkle);
    EXPECT_EQ(JointTypeMap.GetName(JointNone, "none"), "none");
    // The same string misses in the joint types and hits in the joint flags, so the two maps must
    // stay apart. The cast 2 below is a default that cannot pass for the expected flag.
    EXPECT_EQ(JointTypeMap.GetValue("breakondead", JointNone), JointNone);
    EXPECT_EQ(JointFlagMap.GetValue("breakondead", static_cast<JointFlag>(2)), JointFlagBreakOnDead);

    EXPECT_EQ(BossTypeMap.GetValue("last", BossNone), BossLast);
    EXPECT_EQ(BossTypeMap.GetName(BossLast, ""), "last");
    EXPECT_EQ(BossTypeMap.GetValue("", BossNone), BossNone);

    EXPECT_EQ(CharacterStateMap.GetValue("Resurrection", CharStateInvalid), CharStateResurrection);
    // Lookups are case sensitive: the lower-case spelling is a miss.
    EXPECT_EQ(CharacterStateMap.GetValue("resurrection", CharStateInvalid), CharStateInvalid);

    EXPECT_EQ(TriggerTypeMap.GetName(static_cast<TriggerType>(11), "none"), "none");
    // The default equals the expected value, so these two lines show only that neither name leads
    // to another trigger.
    EXPECT_EQ(TriggerTypeMap.GetValue("last", TriggerDefault), TriggerDefault);
    EXPECT_EQ(TriggerTypeMap.GetValue("climb", TriggerDefault), TriggerDefault);

    EXPECT_EQ(LevelTypeMap.GetName(LevelSwamp, ""), "swamp");
    EXPECT_EQ(SyncCollectionMap.GetName(SyncLevelProgress, ""), "level_progress");
    EXPECT_EQ(SegmentCategoryMap.GetValue("endlevel", SegmentRelax), SegmentEndLevel);
}

TEST(EnumMap, EmptyRangeAndOverlongTables) {
    // A range of 5 to 4 has 4 - 5 + 1 = 0 entries, so both names are dropped and even 5 has no
    // name.
    const EnumMap<int> empty(5, 4, {"a", "b"});
    EXPECT_EQ(empty.Size(), 0u);
    EXPECT_EQ(empty.GetValue("a", -7), -7);
    EXPECT_EQ(empty.GetName(5, "d"), "d");

    // A range of 0 to 1 has room for a and b only; c is cut off in both directions.
    const EnumMap<int> shortRange(0, 1, {"a", "b", "c"});
    EXPECT_EQ(shortRange.Size(), 2u);
    EXPECT_EQ(shortRange.GetValue("c", -1), -1);
    EXPECT_EQ(shortRange.GetName(2, "none"), "none");
}

TEST(NameTables, ToVectorAndSoundLists) {
    const auto enemies = StringUtils::ToVector(EnemyTypeNames);
    ASSERT_EQ(enemies.size(), 14u);
    EXPECT_EQ(enemies.front(), "orc");
    EXPECT_EQ(enemies[13], "last");

    EXPECT_STREQ(SwordAttackSounds[5], "goblincarriage_throw");
    EXPECT_EQ(std::size(SwordAttackSounds), 7u);
    EXPECT_EQ(std::size(SwordBlockSounds), 9u);
    EXPECT_STREQ(SwordBlockSounds[8], "sword_block_09");
    EXPECT_EQ(std::size(HeroHitSounds), 7u);
    EXPECT_EQ(std::size(ForestAmbientSounds), 10u);
    EXPECT_EQ(std::size(CityAmbientSounds), 8u);
    EXPECT_EQ(std::size(SwampAmbientSounds), 9u);
    EXPECT_EQ(std::size(CaveAmbientSounds), 6u);

    // Both axes must give the same 32 units per metre, or shapes would be stretched between screen
    // and physics.
    EXPECT_FLOAT_EQ(DesignWidth / PhysicsWorldWidth, 32.0f);
    EXPECT_FLOAT_EQ(DesignHeight / PhysicsWorldHeight, 32.0f);
}
