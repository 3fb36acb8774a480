/*
 * Pairs each enum with its text names in two steps: a constexpr array holds the words, and an
 * EnumMap is built from a vector copy of that array together with the enum's first and last
 * values. The arrays are constant-initialised, so their words are in place before any map's
 * constructor runs. Position is the only link between a word and its value, so inserting, removing
 * or reordering a name has to go together with the same change in the enum, and the map's two
 * bounds must still enclose the whole list.
 */
#pragma once
// The shared name tables (names in value order) and their two-way maps. Read-only after start-up.
// Include this before anything that registers kinds: the maps are inline variables, so they are
// built before the statics of every file that includes this header first.
#include "Game/Foundation/EnumMap.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/StringUtils.h"

namespace game {

inline constexpr const char* EnemyTypeNames[] = {
    "orc",      "ogre",       "goblin",    "gargoyle",   "skeleton",   "troll",      "skeletalogre",
    "zombie",   "yeti",       "darkknight", "darkeldar", "meleewasp",  "rangedwasp", "last"};

inline constexpr const char* BossTypeNames[] = {"goblincarriage", "electriceye", "minotaurus",
                                                "scorpion", "last"};

// This table has no closing "last" entry: "custom" is itself the final name, which is why
// TriggerTypeMap ends at TriggerCustom.
inline constexpr const char* TriggerTypeNames[] = {
    "default",       "deadzone",       "nocontrolzone",  "lookoutupdown",      "lookoutdownup", "resetposition",
    "tutorialstart", "tutorialfinish", "tutorialfailed", "tutorialcheckpoint", "custom"};

inline constexpr const char* LevelTypeNames[] = {"common", "city", "forest", "cave", "swamp", "last"};

// The first name belongs to CharStateInvalid, so "move" is the second entry. "Resurrection" is the
// one name with a capital letter, and text compared exactly has to keep it.
inline constexpr const char* CharacterStateNames[] = {
    "invalid", "move",       "death",       "hit",  "attack",  "jump",       "slide",     "fall",        "climb",
    "block",   "battleidle", "runningidle", "stun", "ragdoll", "standingup", "startgame", "Resurrection"};

inline constexpr const char* TextLanguageNames[] = {
    "english", "chinese", "spanish", "italian",  "russian", "czech",  "turkish",    "brazilian",
    "dutch",   "french",  "japanese", "korean", "german",  "portuguese", "last"};

inline constexpr const char* SegmentCategoryNames[] = {"relax",    "complex", "rare", "unique",
                                                       "boss",     "endlevel", "special", "last"};

inline constexpr const char* SyncCollectionNames[] = {"character", "level_progress", "leaderboard", "last"};

// Like the triggers and character states, the joints end on a real name: "ankle" pairs with
// JointAnkle.
inline constexpr const char* JointTypeNames[] = {"elbow", "knee",  "neck",  "hip",  "shoulder",
                                                 "fixed", "tail", "torso", "ankle"};

inline constexpr const char* JointFlagNames[] = {"breakondead", "last"};

// Where a table closes with "last", the map's upper bound is the enum's Last value, so the end
// marker has a name too: the enemies have 13 kinds plus "last", 14 names for EnemyOrc to
// EnemyLast.
inline const EnumMap<EnemyType> EnemyTypeMap{EnemyOrc, EnemyLast, StringUtils::ToVector(EnemyTypeNames)};
inline const EnumMap<BossType> BossTypeMap{BossGoblinCarriage, BossLast, StringUtils::ToVector(BossTypeNames)};
inline const EnumMap<TriggerType> TriggerTypeMap{TriggerDefault, TriggerCustom,
                                                 StringUtils::ToVector(TriggerTypeNames)};
inline const EnumMap<LevelType> LevelTypeMap{LevelCommon, LevelLast, StringUtils::ToVector(LevelTypeNames)};
inline const EnumMap<CharacterStateId> CharacterStateMap{CharStateInvalid, CharStateResurrection,
                                                         StringUtils::ToVector(CharacterStateNames)};
inline const EnumMap<TextLanguage> TextLanguageMap{LanguageEnglish, LanguageLast,
                                                   StringUtils::ToVector(TextLanguageNames)};
inline const EnumMap<SegmentCategory> SegmentCategoryMap{SegmentRelax, SegmentLast,
                                                         StringUtils::ToVector(SegmentCategoryNames)};
inline const EnumMap<SyncCollectionId> SyncCollectionMap{SyncCharacter, SyncLast,
                                                         StringUtils::ToVector(SyncCollectionNames)};
inline const EnumMap<JointType> JointTypeMap{JointElbow, JointAnkle, StringUtils::ToVector(JointTypeNames)};
inline const EnumMap<JointFlag> JointFlagMap{JointFlagBreakOnDead, JointFlagLast,
                                             StringUtils::ToVector(JointFlagNames)};

}  // namespace game
