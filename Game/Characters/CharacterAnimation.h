#pragma once
// The animation ids every character shares (the hero and every enemy kind fill the ones they
// have) and one variant of an id: the skeleton animation to play with its hit frame and reach.
#include <string>

namespace game {

using CharacterAnimationId = int;

enum CharacterAnimationIds : CharacterAnimationId {
    AnimStand = 1,
    AnimBattleIdle = 2,
    AnimHit = 3,
    AnimRun = 4,
    AnimRunStart = 6,
    AnimRunEnd = 7,
    AnimRunHit = 8,
    AnimClimbLowA = 9,
    AnimClimbLowB = 10,
    AnimClimb3 = 11,
    AnimClimb4 = 12,
    AnimClimb5 = 13,
    AnimRunJump = 14,
    AnimJump = 15,
    AnimJumpFall = 16,
    AnimFall = 17,
    AnimLandRun = 18,
    AnimLandRunShort = 19,
    AnimAirHit = 20,
    AnimSlide = 21,
    AnimSlideHit = 22,
    AnimBlock = 23,
    AnimAirBlock = 24,
    AnimRagdoll = 25,
    AnimDeath = 26,
    AnimStandUpBack = 27,
    AnimStandUpFront = 28,
    AnimTouch = 29,
    AnimStandAttack = 30,
    AnimWalkAttack = 31,
    AnimRunAttackA = 32,
    AnimRunAttackB = 33,
    AnimJumpFallAttack = 34,
    AnimJumpAttack = 35,
    AnimFallAttack = 36,
    AnimEnemyAttackA = 37,
    AnimEnemyAttackB = 38,
    AnimAttackHead = 39,   // an attacker that has it may aim at the head zone
    AnimAttackTorso = 40,
    AnimAttackLegs = 41,
    AnimTaunt = 42,
};

struct CharacterAnimation {
    CharacterAnimationId id = 0;
    std::string name;    // the skeleton animation
    int hitFrame = 0;    // the frame from which an attack of it lands; 0 when it does not hit
    float reach = 0.0f;  // design points
};

}  // namespace game
