#include "Game/Enemies/MeleeAttackType.h"

#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/EnemyRegistry.h"

namespace game {

bool MeleeAttackType::CanAttack(const AttackData& attack) {
    auto* enemy = dynamic_cast<Enemy*>(attack.attacker);
    if (enemy == nullptr || attack.target == nullptr) return false;
    // Pressed against its target it reaches it: the zombie's reach is shorter than the room the
    // hero's contact box keeps.
    if (EnemyRegistry::ArePressedTogether(enemy, attack.target)) return true;
    const engine::CCPoint gap = EnemyRegistry::GetGap(enemy, attack.target);
    return gap.x * gap.x + gap.y * gap.y <= m_range * m_range;
}

void MeleeAttackType::Prepare(const AttackData& attack) {
    auto* enemy = dynamic_cast<Enemy*>(attack.attacker);
    if (enemy == nullptr) return;
    CharacterAnimationId id = m_animationId;
    if (id == 0 && attack.zone != nullptr) id = attack.zone->attackerAnimationId;
    m_animation = enemy->GetRandomAnimation(id);
}

}  // namespace game
