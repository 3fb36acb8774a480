#pragma once
// The collision category bits of every body of the game (b2Filter category and mask). Two fixtures
// collide when each one's category has a bit in the other's mask.
#include <cstdint>

namespace game::Collision {

inline constexpr uint16_t Default = 0x0001;         // a new fixture definition; every kind replaces it
inline constexpr uint16_t StoneSensor = 0x0002;     // rolling-stone sensor, harmless falling trunk
inline constexpr uint16_t Hero = 0x0040;            // hero bodies and the hero's probes
inline constexpr uint16_t Spacing = 0x0080;         // boxes that keep characters apart
inline constexpr uint16_t Bone = 0x0100;            // ragdoll bones
inline constexpr uint16_t Ground = 0x0200;          // outlines, obstacle blocks, platforms, boundaries
inline constexpr uint16_t Enemy = 0x0400;           // enemy and boss bodies, enemy probes
inline constexpr uint16_t CharacterTrigger = 0x0800;
inline constexpr uint16_t RollingStone = 0x1000;
inline constexpr uint16_t Trap = 0x2000;
inline constexpr uint16_t Projectile = 0x4000;
inline constexpr uint16_t Pickable = 0x8000;

// Masks of the bodies the physics layer builds itself.
inline constexpr uint16_t GroundMask = 0x4542;  // hero, enemies, probes, bones, stones, ground-hitting projectiles
inline constexpr uint16_t HeroMask = 0xCE02;
inline constexpr uint16_t EnemyMask = 0x0A02;
inline constexpr uint16_t RagdollBoneMask = 0x2200;  // traps and ground

}  // namespace game::Collision
