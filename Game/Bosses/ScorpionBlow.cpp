#include "Game/Bosses/ScorpionBlow.h"

#include "Game/Assets/SoundManager.h"
#include "Game/Bosses/IBossWorld.h"
#include "Game/Characters/CharacterBase.h"

namespace game {

bool ScorpionBlow::OnHitFrame(const AttackData& attack) {
    const engine::CCPoint from = attack.attacker != nullptr ? attack.attacker->GetPosition() : engine::CCPoint(0, 0);
    if (attack.knockDown == kStampKnockDown) IBossWorld::Instance().ShakeCamera(0.3f, from, 5.0f);
    if (attack.target == nullptr) return false;
    // Measured from the hero's feet (his position), the same point projectiles aim at.
    if (attack.target->getPositionY() - from.y > kMissHeight) return false;
    // The jab's second sound is the hit itself, so a missed jab stays quiet.
    if (attack.knockDown == kOrdinaryKnockDown) SoundManager::Instance().PlayEffect("scorpion_attack_b2");
    return true;
}

}  // namespace game
