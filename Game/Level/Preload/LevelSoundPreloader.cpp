/*
 * Decides which sounds a run loads and in what order, and tells the base loader how to check and
 * load one of them. The base's update asks IsLoaded about the current index, moves past the names
 * already held, then calls Load for the next one. Both work on the level effects' group, so a name
 * added by Load is found by later checks.
 */
#include "Game/Level/Preload/LevelSoundPreloader.h"

#include <algorithm>
#include <utility>

#include "Game/Assets/SoundManager.h"
#include "Game/Foundation/SoundLists.h"

namespace game {

namespace {

// No group yet means nothing is held, and the name goes on to be loaded.
bool GroupHolds(const std::string& name) {
    const ResourceList* group = SoundManager::Instance().GetGroup(SoundManager::kLevelEffectsGroup);
    return group != nullptr && std::find(group->names.begin(), group->names.end(), name) != group->names.end();
}

template <size_t N>
void Append(std::vector<std::string>& names, const char* const (&list)[N]) {
    names.insert(names.end(), std::begin(list), std::end(list));
}

}  // namespace

std::vector<std::string> LevelSoundPreloader::RunEffects(const std::vector<std::string>& ambientSounds) {
    // The hero's, most played from the first seconds on: running, jumps, landings, strikes, blocks,
    // pick-ups, hits.
    std::vector<std::string> names = {"hero_run"};
    Append(names, HeroJumpSounds);
    Append(names, HeroFallSounds);
    Append(names, SwordAttackSounds);
    names.push_back("pick_crystal");
    Append(names, SwordBlockSounds);
    Append(names, HeroHitSounds);
    names.push_back("hero_slide");
    names.push_back("pick_bonus");
    Append(names, HeroClimbSounds);
    Append(names, HeroDieSounds);
    names.insert(names.end(), ambientSounds.begin(), ambientSounds.end());
    Append(names, LevelEffectSounds);
    Append(names, MinotaurHitSounds);
    Append(names, MinotaurTauntSounds);
    Append(names, GoblinCarriageSufferSounds);
    std::vector<std::string> once;
    for (std::string& name : names) {
        // Keeps the earliest place of a repeated name, so an ambient sound that is also among the
        // hero's loads with the hero's.
        if (std::find(once.begin(), once.end(), name) == once.end()) once.push_back(std::move(name));
    }
    return once;
}

LevelSoundPreloader* LevelSoundPreloader::Start(std::vector<std::string> names) {
    auto* preloader = new LevelSoundPreloader(std::move(names));
    // The caller must retain the result to keep the pointer, as LevelBase does before it later
    // calls Stop and release.
    preloader->autorelease();
    preloader->ScheduleIfPending();
    return preloader;
}

// Asked afresh at each turn, so a name that joined the group after Start is skipped too.
bool LevelSoundPreloader::IsLoaded(size_t index) const { return GroupHolds(m_names[index]); }

void LevelSoundPreloader::Load(size_t index) {
    SoundManager::Instance().AddToGroup(SoundManager::kLevelEffectsGroup, m_names[index]);
}

}  // namespace game
