/*
 * Builds the ordered list of a run's sound names and feeds it to the level effects' group over
 * several frames. RunEffects makes the list and Start takes it, scheduling the object when there
 * is something to go through. Each update adds at most one name, and the one that reaches the end
 * unschedules the object.
 */
#include "Game/Level/LevelSoundPreloader.h"

#include <algorithm>
#include <utility>

#include "Game/Assets/SoundManager.h"
#include "Game/Foundation/SoundLists.h"

namespace game {

namespace {

// A null group counts as holding nothing, so the name is then added rather than skipped.
bool GroupHolds(const std::string& name) {
    const ResourceList* group = SoundManager::Instance().GetGroup(SoundManager::kLevelEffectsGroup);
    return group != nullptr && std::find(group->names.begin(), group->names.end(), name) != group->names.end();
}

// N is deduced from the array, so a sound list can change length without a count to keep up here.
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
        // The first occurrence keeps its place: a, b, a, c becomes a, b, c. Moving a name out is
        // harmless because later searches look only in once.
        if (std::find(once.begin(), once.end(), name) == once.end()) once.push_back(std::move(name));
    }
    return once;
}

LevelSoundPreloader* LevelSoundPreloader::Start(std::vector<std::string> names) {
    auto* preloader = new LevelSoundPreloader(std::move(names));
    preloader->autorelease();
    if (!preloader->IsDone()) {
        engine::CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(preloader, kUpdatePriority,
                                                                                      false);
        preloader->m_scheduled = true;
    }
    return preloader;
}

void LevelSoundPreloader::Stop() {
    // Cutting the list at m_next makes IsDone true, so a further update would load nothing.
    m_names.resize(m_next);  // the names not loaded yet are forgotten
    if (!m_scheduled) return;
    m_scheduled = false;
    engine::CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(this);
}

void LevelSoundPreloader::update(float) {
    while (!IsDone() && GroupHolds(m_names[m_next])) ++m_next;
    // The end is tested again because the skipping loop may have used up the list. If the first
    // three names are held, the fourth is added in this same update and m_next becomes 4.
    if (!IsDone()) SoundManager::Instance().AddToGroup(SoundManager::kLevelEffectsGroup, m_names[m_next++]);
    // Also reached when the remaining names were all held, so the object unschedules itself
    // without adding anything.
    if (IsDone()) Stop();
}

}  // namespace game
