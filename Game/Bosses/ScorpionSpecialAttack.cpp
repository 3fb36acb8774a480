#include "Game/Bosses/ScorpionSpecialAttack.h"

#include "Game/Assets/SoundManager.h"
#include "Game/Bosses/IBossWorld.h"
#include "Game/Characters/CharacterBase.h"

namespace game {

bool ScorpionSpecialAttack::OnHitFrame(const AttackData& attack) {
    const engine::CCPoint from = attack.attacker != nullptr ? attack.attacker->GetPosition() : engine::CCPoint(0, 0);
    if (attack.knockDown == kStampKnockDown) IBossWorld::Instance().ShakeCamera(0.3f, from, 5.0f);
    if (attack.target == nullptr) return false;
    // The target's aim point is its position (its feet), as the projectiles take it.
    if (attack.target->getPositionY() - from.y > kMissHeight) return false;
    // The jab has a second sound, heard only when the jab lands.
    if (attack.knockDown == kOrdinaryKnockDown) SoundManager::Instance().PlayEffect("scorpion_attack_b2");
    return true;
}

}  // namespace game
