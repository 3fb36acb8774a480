/*
 * Keeps the balance row and the maker of each boss type and joins the two when a boss is made. The
 * constructor fills in the rows, so they exist before the first Register; makers are filed
 * afterwards. Create picks a maker by type, and a maker built on CreateKind fetches its row
 * through GetDescriptor, constructs the boss and passes it through Finish.
 */
#include "Game/Bosses/BossFactory.h"

#include <stdexcept>

#include "Game/Bosses/Boss.h"

namespace game {

namespace {

struct Row {
    int type;
    float energyMax, energyNeeded, energyRegen;
    float hpBase, hpMax, damageBase;
    int32_t distanceBudget;
    std::map<int32_t, BossAttackDamage> attacks;
};

BossDescriptor MakeDescriptor(const Row& row) {
    BossDescriptor d;
    d.kind = BossDescriptor::kBossKind;
    d.energyMax = row.energyMax;
    d.energyNeeded = row.energyNeeded;
    d.energyRegen = row.energyRegen;
    d.experienceFactor = 0.5f;
    d.scoreFactor = 0.5f;
    d.crystalFactor = 0.05f;
    d.killAchievementId = 0;
    d.killQuestId = 0;
    d.hpBase = row.hpBase;
    d.hpPerLevel = 100.0f;
    d.hpMin = 0.0f;
    d.hpMax = row.hpMax;
    d.damageBase = row.damageBase;
    d.damagePerLevel = 25.0f;
    d.damageMin = 0.0f;
    d.damageMax = 300.0f;
    d.bossType = row.type;
    d.distanceBudget = row.distanceBudget;
    d.attackDamage = row.attacks;
    return d;
}

}  // namespace

BossFactory& BossFactory::Instance() {
    // Built on the first call, so a maker filed during static initialisation finds it ready
    // whatever the order of the files.
    static BossFactory factory;
    return factory;
}

BossFactory::BossFactory() {
    // An attack is its id, then base, per level, min and max. {250, 100, 0, 500} gives 350 at
    // level 1, 450 at level 2 and 500 from level 3 on; {180, 25, 0, 200} is at its max from level
    // 1.
    const Row rows[] = {
        {BossGoblinCarriage, 3.0f, 3.0f, 1.0f, 850.0f, 1650.0f, 75.0f, 250,
         {{0, {100, 25, 0, 500}}, {3, {100, 25, 0, 200}}, {4, {75, 25, 0, 200}}, {5, {250, 100, 0, 500}},
          {6, {50, 25, 0, 200}}, {7, {250, 100, 0, 500}}}},
        {BossElectricEye, 1.0f, 0.0f, 1.0f, 850.0f, 1500.0f, 50.0f, 250,
         {{0, {120, 25, 0, 500}}, {1, {180, 25, 0, 200}}, {2, {50, 25, 0, 200}}}},
        {BossMinotaurus, 3.0f, 3.0f, 1.0f, 750.0f, 1500.0f, 50.0f, 250,
         {{0, {100, 25, 0, 500}}, {8, {1.5f, 0, 0, 99999}}}},
        {BossScorpion, 8.0f, 2.0f, 1.5f, 850.0f, 1500.0f, 40.0f, 350, {{0, {100, 25, 0, 500}}, {9, {250, 25, 0, 500}}}},
    };
    for (const Row& row : rows) descriptors.emplace(row.type, MakeDescriptor(row));
}

bool BossFactory::Register(int type, const Creator& creator, const std::vector<std::string>& names,
                           const Predicate& predicate) {
    for (const std::string& name : names) aliases[name].push_back(type);
    creators[type] = creator;
    if (predicate) predicates[type] = predicate;
    return true;
}

Boss* BossFactory::Create(int type, std::unique_ptr<BossContext>& context) const {
    auto it = creators.find(type);
    // Asked before the maker runs, because GetDescriptor throws for a type without a row. The
    // caller keeps its context on this path.
    if (it == creators.end() || !HasDescriptor(type)) return nullptr;
    return it->second(context);
}

const BossDescriptor& BossFactory::GetDescriptor(int type) const {
    auto it = descriptors.find(type);
    if (it == descriptors.end()) throw std::out_of_range("no boss row for the boss type " + std::to_string(type));
    return it->second;
}

Boss* BossFactory::Finish(Boss* boss) {
    if (!boss->init()) {
        delete boss;
        return nullptr;
    }
    // From here the boss lives only until the pool drains, unless someone retains it.
    boss->autorelease();
    return boss;
}

}  // namespace game
