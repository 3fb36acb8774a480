/*
 * Keeps the balance rows and the makers by enemy type, and turns a type into a finished enemy. The
 * constructor copies the rows into descriptors, makers are filed afterwards, and Create runs the
 * one it finds. A maker built on CreateKind reads its row here and ends in Finish, which either
 * completes the enemy or destroys it.
 */
#include "Game/Enemies/EnemyFactory.h"

#include "Game/Enemies/Enemy.h"
#include "Game/Foundation/GameEnums.h"

namespace game {

namespace {

// Filled by position, so field order matters. hp and damage hold base, per level, minimum and
// maximum: orc damage at level 8 reaches 10 + 5 x 8 = 50, its cap.
struct Row {
    int kind;
    float energyMax, energyNeeded, energyRegen;
    int achievement, quest;
    float hp[4];
    float damage[4];
    float chieftainHpFactor;
};

// The balance table, one row per kind.
const Row kRows[] = {
    {EnemyOrc, 5, 5, 1, 3, 12, {75, 10, 75, 150}, {10, 5, 10, 50}, 2.0f},
    {EnemyGoblin, 5, 5, 1, 4, 13, {75, 10, 75, 150}, {10, 5, 10, 50}, 2.0f},
    {EnemySkeleton, 4, 4, 1, 9, 17, {100, 10, 100, 200}, {15, 5, 15, 70}, 2.0f},
    {EnemyZombie, 3, 3, 1, 14, 18, {120, 15, 120, 300}, {10, 5, 10, 70}, 2.0f},
    {EnemyOgre, 6, 6, 1, 5, 15, {200, 25, 200, 400}, {50, 10, 50, 150}, 2.0f},
    {EnemySkeletalOgre, 6, 6, 1, 6, 16, {150, 25, 150, 350}, {60, 10, 60, 160}, 2.0f},
    {EnemyTroll, 4, 4, 1, 7, 14, {200, 25, 200, 400}, {50, 10, 50, 150}, 2.0f},
    {EnemyYeti, 5, 5, 1, 17, 21, {250, 30, 250, 500}, {60, 10, 60, 200}, 2.0f},
    {EnemyGargoyle, 3, 3, 1, 8, 22, {50, 5, 50, 100}, {5, 5, 5, 40}, 1.5f},
    {EnemyMeleeWasp, 6, 4, 2, 16, 24, {80, 20, 100, 300}, {15, 10, 10, 85}, 2.0f},
    {EnemyRangedWasp, 3, 3, 1, 15, 23, {50, 5, 50, 100}, {5, 5, 5, 40}, 2.0f},
    {EnemyDarkKnight, 2, 2, 1, 12, 20, {250, 30, 250, 500}, {70, 20, 70, 250}, 2.0f},
    {EnemyDarkEldar, 3, 3, 1, 13, 19, {150, 20, 150, 300}, {80, 20, 80, 300}, 2.0f},
};

}  // namespace

EnemyFactory& EnemyFactory::Instance() {
    // Built on the first call, so makers filed during static initialisation find it ready in
    // whatever order the files start.
    static EnemyFactory factory;
    return factory;
}

EnemyFactory::EnemyFactory() {
    for (const Row& row : kRows) {
        EnemyDescriptor d;
        d.kind = row.kind;
        d.energyMax = row.energyMax;
        d.energyNeeded = row.energyNeeded;
        d.energyRegen = row.energyRegen;
        if (row.kind == EnemyDarkEldar) {
            d.experienceFactor = 1.0f;
            d.scoreFactor = 1.0f;
            d.crystalFactor = 0.1f;
        }
        d.killAchievementId = row.achievement;
        d.killQuestId = row.quest;
        d.hpBase = row.hp[0];
        d.hpPerLevel = row.hp[1];
        d.hpMin = row.hp[2];
        d.hpMax = row.hp[3];
        d.damageBase = row.damage[0];
        d.damagePerLevel = row.damage[1];
        d.damageMin = row.damage[2];
        d.damageMax = row.damage[3];
        // The id above 0 is what marks a chieftain, and this first entry also supplies the reward
        // factor.
        d.chieftainVariants.push_back({1, 1.3f, row.chieftainHpFactor});
        m_descriptors.emplace(row.kind, d);
    }
}

bool EnemyFactory::Register(int type, Creator creator, const std::vector<std::string>& names, Predicate predicate) {
    for (const std::string& name : names) m_names[name].push_back(type);
    m_creators[type] = std::move(creator);
    if (predicate) m_predicates[type] = std::move(predicate);
    return true;
}

Enemy* EnemyFactory::Create(int type, std::unique_ptr<EnemyContext>& context) const {
    auto it = m_creators.find(type);
    // An empty maker counts as none, since calling it would throw; the context is untouched here.
    if (it == m_creators.end() || !it->second) return nullptr;
    return it->second(context);
}

const EnemyDescriptor& EnemyFactory::GetDescriptor(int type) const {
    auto it = m_descriptors.find(type);
    // The boss parts (and any id without a row of its own) fight with the goblin's numbers.
    if (it == m_descriptors.end()) it = m_descriptors.find(EnemyGoblin);
    // The goblin row must stay in the table, as the fallback is dereferenced unchecked.
    return it->second;
}

Enemy* EnemyFactory::Finish(Enemy* enemy, CharacterBase::AnimationRecord& animations) {
    // Must precede init, which fills the shared table.
    enemy->ShareAnimations(animations);
    if (!enemy->init() || !enemy->IsComplete()) {
        // A plain delete works because the enemy is not yet in the autorelease pool.
        delete enemy;
        return nullptr;
    }
    enemy->SettleAnimations();
    // The pool now holds the creation reference, so a caller keeping the enemy must retain it.
    enemy->autorelease();
    return enemy;
}

}  // namespace game
