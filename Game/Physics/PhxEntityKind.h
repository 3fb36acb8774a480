#pragma once
// What a physics body is. Contact handlers filter on it; no entity has kind 0 (a handler of kind 0
// reacts to one entity instead of a kind).
namespace game {

enum PhxEntityKind : int {
    PhxKindGround = 1,          // static ground: segment outlines, obstacle blocks, the level's left wall
    PhxKindEndTotem = 2,        // the end-of-level totem's trigger
    PhxKindBone = 3,            // one ragdoll bone
    PhxKindCharacterProbe = 4,  // a character's ground probe or a ragdoll's trigger probe
    PhxKindHero = 5,            // the hero's bodies
    PhxKindTrigger = 6,         // a sensor that reacts to characters
    PhxKindBoundary = 7,        // the long static body kept below the hero
    PhxKindProjectile = 8,
    PhxKindEnemy = 9,
    PhxKindTrap = 10,
    PhxKindPickable = 11,
};

}  // namespace game
