#pragma once
// The fixed lists of sound names the hero, enemies, bosses and zones pick from (a sound name is
// played as the file of that name with ".mp3" appended). Within a list every name occurs once.
namespace game {

inline constexpr const char* HeroClimbSounds[] = {"hero_climb_01", "hero_climb_02", "hero_climb_03"};
inline constexpr const char* HeroDieSounds[] = {"hero_die_01", "hero_die_02", "hero_die_03"};
inline constexpr const char* HeroHitSounds[] = {"hero_hit_01", "hero_hit_02", "hero_hit_03", "hero_hit_04",
                                                "hero_hit_05", "hero_hit_06", "hero_hit_07"};
inline constexpr const char* HeroJumpSounds[] = {"hero_jump_01", "hero_jump_02"};
inline constexpr const char* HeroFallSounds[] = {"hero_fall_01", "hero_fall_02", "hero_fall_03"};
// The sixth entry really is the carriage's throw; the hero only picks from the first six.
inline constexpr const char* SwordAttackSounds[] = {"sword_attack_01", "sword_attack_02", "sword_attack_03",
                                                    "sword_attack_04", "sword_attack_05", "goblincarriage_throw",
                                                    "sword_attack_07"};
inline constexpr const char* SwordBlockSounds[] = {"sword_block_01", "sword_block_02", "sword_block_03",
                                                   "sword_block_04", "sword_block_05", "sword_block_06",
                                                   "sword_block_07", "sword_block_08", "sword_block_09"};
inline constexpr const char* MinotaurTauntSounds[] = {"minotaur_taunt_01", "minotaur_taunt_02", "minotaur_taunt_03",
                                                      "minotaur_taunt_04", "minotaur_taunt_05"};
inline constexpr const char* MinotaurHitSounds[] = {"minotaur_hit_01", "minotaur_hit_02", "minotaur_hit_03",
                                                    "minotaur_hit_04"};
inline constexpr const char* GoblinCarriageSufferSounds[] = {
    "goblincarriage_suffer_01", "goblincarriage_suffer_02", "goblincarriage_suffer_03", "goblincarriage_suffer_04",
    "goblincarriage_suffer_05"};
inline constexpr const char* SwampAmbientSounds[] = {
    "ambient_drum_01",   "ambient_drum_02",   "swamp_ambient_01",  "swamp_ambient_02",  "ambient_drum_03",
    "ambient_insect_01", "ambient_insect_02", "ambient_insect_03", "ambient_insect_04"};
inline constexpr const char* ForestAmbientSounds[] = {
    "ambient_drum_01",   "ambient_drum_02",   "ambient_crow_01",   "ambient_crow_02",   "ambient_insect_05",
    "ambient_drum_04",   "ambient_insect_01", "ambient_insect_02", "ambient_insect_03", "ambient_insect_04"};
inline constexpr const char* CityAmbientSounds[] = {
    "ambient_drum_01",   "ambient_drum_02", "ambient_crow_01",   "ambient_crow_02",
    "ambient_insect_05", "ambient_drum_03", "ambient_insect_01", "ambient_insect_02"};
inline constexpr const char* CaveAmbientSounds[] = {"cave_ambient_drum_01",  "cave_ambient_drum_02",
                                                    "cave_ambient_drum_03",  "cave_ambient_drum_04",
                                                    "cave_ambient_water_01", "cave_ambient_water_02"};

// The effects any level may play, its enemies', traps' and bosses' (loaded with the level's
// resources: the menu loads them once, a level's own start loads those not loaded yet).
inline constexpr const char* LevelEffectSounds[] = {
    "hero_slide", "hero_run", "hero_immortal_hit", "hero_near_death", "minotaur_run_attack", "rotating_blades_idle",
    "rotating_blades_hit", "saw_hit", "spear_hit", "bear_trap_hit", "rolling_stone_idle",
    "goblincarriage_throw_bomb", "trigger_hit", "teleport_hit", "orc_hit", "orc_die", "orc_taunt",
    "goblincarriage_suffer_01", "electriceye_hit", "electriceye_die", "electriceye_attack",
    "goblincarriage_suffer_03", "troll_taunt", "goblincarriage_suffer_02", "ogre_die", "electriceye_feeler_die",
    "goblin_hit", "gargoyle_die", "gargoyle_taunt", "goblin_die", "goblin_taunt", "skeleton_hit", "skeleton_die",
    "skeleton_taunt", "wasp_attack", "wasp_idle", "wasp_hit", "wasp_die", "wasp_taunt", "wasp_shot",
    "wasp_small_idle", "yeti_zombie_attack", "yeti_hit", "yeti_die", "yeti_taunt", "zombie_hit", "zombie_die",
    "zombie_taunt", "darkeldar_shot", "darkeldar_hit", "darkeldar_die", "darkeldar_taunt", "darkknight_hit",
    "darkknight_die", "darkknight_taunt"};

}  // namespace game
