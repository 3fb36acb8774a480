// The kinds that throw or shoot, in front of the standing hero: from afar they launch a projectile
// at the hit frame of their throw, and it is the projectile touching the hero that hurts him and
// knocks him down, once; close up they strike by hand.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "Game/Enemies/MeleeAttackType.h"
#include "Game/Enemies/RangedAttackType.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/LevelFramework/ProjectileDef.h"

using namespace game;
using enemytest::EnemyLevelTest;

namespace {

struct RangedCase {
    int kind;
    float farAhead;  // design points ahead of the hero where it throws
    float nearAhead;  // where it strikes by hand; 0 when it has no close strike
};

void PrintTo(const RangedCase& c, std::ostream* os) { *os << "kind " << c.kind; }

class RangedKindsTest : public EnemyLevelTest, public testing::WithParamInterface<RangedCase> {
protected:
    // Waits until the enemy attacks with a type of the class; the type, or null.
    template <typename Type>
    Type* AwaitAttackWith(Enemy* enemy, int frames) {
        Type* used = nullptr;
        StepUntil(
            [&] {
                StandardAttack* attack = AttackBehaviour(enemy);
                if (attack != nullptr && enemy->GetCurrentStateId() == CharStateAttack)
                    used = dynamic_cast<Type*>(attack->GetCurrentAttackType());
                return used != nullptr;
            },
            frames);
        return used;
    }
};

TEST_P(RangedKindsTest, FromAfarItsProjectileHurtsAndKnocksDownTheHeroAndCloseUpItStrikesByHand) {
    const RangedCase c = GetParam();
    hero->SetState(CharStateBattleIdle);
    Enemy* enemy = Spawn(c.kind, c.farAhead);
    ASSERT_NE(enemy, nullptr);
    ASSERT_FALSE(AttackTypesOf<RangedAttackType>(enemy).empty());
    enemy->SetAttackEnergy(enemy->GetDescriptor().energyMax);
    RunStatistics& stats = RunStatistics::Instance();
    const int health = stats.GetHealth();

    RangedAttackType* ranged = AwaitAttackWith<RangedAttackType>(enemy, 600);
    ASSERT_NE(ranged, nullptr) << "state " << enemy->GetCurrentStateId();
    // Nothing lands before the projectile flies; once it touches the hero it hurts him once.
    ASSERT_TRUE(StepUntil([&] { return !ranged->GetProjectiles().empty(); }, 300));
    EXPECT_EQ(stats.GetHealth(), health);
    ASSERT_TRUE(StepUntil([&] { return stats.GetHealth() < health; }, 300))
        << "projectile at " << ranged->GetProjectiles().front()->sprite->getPositionX() << " hero at "
        << hero->getPositionX();
    const int hurt = stats.GetHealth();
    Steps(2);
    EXPECT_TRUE(ranged->GetProjectiles().empty());
    EXPECT_EQ(stats.GetHealth(), hurt);
    EXPECT_TRUE(StepUntil([&] { return hero->GetCurrentStateId() == CharStateRagdoll; }, 30));
    // He outlasts the throws that follow.
    stats.RefreshHealth();

    if (c.nearAhead <= 0.0f) return;
    // Close up, by hand.
    ASSERT_TRUE(StepUntil(
        [&] {
            stats.RefreshHealth();
            return hero->GetCurrentStateId() == CharStateBattleIdle;
        },
        1200));
    enemy->setPosition(engine::CCPoint(hero->getPositionX() + c.nearAhead, enemy->getPositionY()));
    enemy->SyncBodyToNode();
    enemy->SetState(CharStateBattleIdle);
    enemy->SetAttackEnergy(enemy->GetDescriptor().energyMax);
    ASSERT_NE(AwaitAttackWith<MeleeAttackType>(enemy, 600), nullptr) << "state " << enemy->GetCurrentStateId();
}

INSTANTIATE_TEST_SUITE_P(Kinds, RangedKindsTest, testing::Values(RangedCase{EnemyGoblin, 200.0f, 60.0f}, RangedCase{EnemyTroll, 250.0f, 60.0f},
                                                           RangedCase{EnemyDarkEldar, 200.0f, 60.0f}));

}  // namespace
