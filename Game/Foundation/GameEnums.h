#pragma once
// The values of the kinds that level data, animation files and the cloud store name in words.
// Each enumeration ending in a "last" entry uses it as "none" or as the count of kinds.
#include <cstdint>

namespace game {

enum EnemyType : int32_t {
    EnemyOrc = 0,
    EnemyOgre = 1,
    EnemyGoblin = 2,
    EnemyGargoyle = 3,
    EnemySkeleton = 4,
    EnemyTroll = 5,
    EnemySkeletalOgre = 6,
    EnemyZombie = 7,
    EnemyYeti = 8,
    EnemyDarkKnight = 9,
    EnemyDarkEldar = 10,
    EnemyMeleeWasp = 11,
    EnemyRangedWasp = 12,
    EnemyLast = 13,
};

enum BossType : int32_t {
    BossNone = -1,  // what the tileset reader passes as "no boss named"
    BossGoblinCarriage = 0,
    BossElectricEye = 1,
    BossMinotaurus = 2,
    BossScorpion = 3,
    BossLast = 4,  // no boss
};

enum TriggerType : int32_t {
    TriggerDefault = 0,
    TriggerDeadZone = 1,
    TriggerNoControlZone = 2,
    TriggerLookoutUpDown = 3,
    TriggerLookoutDownUp = 4,
    TriggerResetPosition = 5,
    TriggerTutorialStart = 6,
    TriggerTutorialFinish = 7,
    TriggerTutorialFailed = 8,
    TriggerTutorialCheckpoint = 9,
    TriggerCustom = 10,
};

enum LevelType : int32_t {
    LevelCommon = 0,
    LevelCity = 1,
    LevelForest = 2,
    LevelCave = 3,
    LevelSwamp = 4,
    LevelLast = 5,  // no zone
};

enum CharacterStateId : int32_t {
    CharStateInvalid = 0,
    CharStateMove = 1,
    CharStateDeath = 2,
    CharStateHit = 3,
    CharStateAttack = 4,
    CharStateJump = 5,
    CharStateSlide = 6,
    CharStateFall = 7,
    CharStateClimb = 8,
    CharStateBlock = 9,
    CharStateBattleIdle = 10,
    CharStateRunningIdle = 11,
    CharStateStun = 12,
    CharStateRagdoll = 13,
    CharStateStandingUp = 14,
    CharStateStartGame = 15,
    CharStateResurrection = 16,
};

// Starts at 1: value 0 has no name.
enum TextLanguage : int32_t {
    LanguageEnglish = 1,
    LanguageChinese = 2,
    LanguageSpanish = 3,
    LanguageItalian = 4,
    LanguageRussian = 5,
    LanguageCzech = 6,
    LanguageTurkish = 7,
    LanguageBrazilian = 8,
    LanguageDutch = 9,
    LanguageFrench = 10,
    LanguageJapanese = 11,
    LanguageKorean = 12,
    LanguageGerman = 13,
    LanguagePortuguese = 14,
    LanguageLast = 15,
};

enum SegmentCategory : int32_t {
    SegmentRelax = 0,
    SegmentComplex = 1,
    SegmentRare = 2,
    SegmentUnique = 3,
    SegmentBoss = 4,
    SegmentEndLevel = 5,
    SegmentSpecial = 6,
    SegmentLast = 7,
};

enum SyncCollectionId : int32_t {
    SyncCharacter = 0,
    SyncLevelProgress = 1,
    SyncLeaderboard = 2,
    SyncLast = 3,
};

// Starts at 1: 0 means "no joint" (a name not in the table reads as 0).
enum JointType : int32_t {
    JointNone = 0,
    JointElbow = 1,
    JointKnee = 2,
    JointNeck = 3,
    JointHip = 4,
    JointShoulder = 5,
    JointFixed = 6,
    JointTail = 7,
    JointTorso = 8,
    JointAnkle = 9,
};

// A bit position in a bone's flag set; "last" is the size of that set.
enum JointFlag : int32_t {
    JointFlagBreakOnDead = 0,
    JointFlagLast = 1,
};

}  // namespace game
