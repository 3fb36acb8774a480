/*
 * Registers the legs as an enemy kind of their own and sets each one up with a single hit point, a
 * ragdoll animation and no health bar.
 */
#include "Game/Bosses/ScorpionLegs.h"

#include "Game/Assets/FTCSettings.h"
#include "Game/Enemies/EnemyFactory.h"

namespace game {

namespace {
// Initialising this constant is what runs the registration, before any code here asks for the
// value.
const bool kRegistered = ScorpionLegs::Register();
}  // namespace

bool ScorpionLegs::Register() {
    // The legs have no row of their own: they carry the goblin's.
    return EnemyFactory::Instance().Register(kEnemyType, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<ScorpionLegs>(EnemyGoblin, context);
    });
}

ScorpionLegs::ScorpionLegs(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context)
    : Enemy(descriptor, std::move(context), "scorpion_legs") {
    // The first blow that does damage kills them.
    m_hitPoints = m_maxHitPoints = 1;
}

std::shared_ptr<FTCSettings> ScorpionLegs::LoadSettings() { return FTCSettings::Load("scorpion_legs"); }

bool ScorpionLegs::init() {
    if (!Enemy::init()) return false;
    AddAnimation(AnimRagdoll, "scorpion_legs_ragdoll");
    setContentSize(engine::CCSize(1.0f, 1.0f));
    HideHealthBar();
    return true;
}

// The impulse stays zero. The blow goes to the torso bone, or to the root bone when the ragdoll
// has no such part.
b2Vec2 ScorpionLegs::GetHitImpulse(const AttackData&, bool, CharacterRagdollBone*& bone) {
    bone = GetRagdollBone("enemy_scorpion_legs_torso");
    if (bone == nullptr) bone = GetRagdollRoot();
    return b2Vec2(0.0f, 0.0f);
}

}  // namespace game
