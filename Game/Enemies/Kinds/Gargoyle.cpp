/*
 * Sets up a winged enemy whose flight is a small state machine run by its move behaviour. A static
 * initialiser registers the kind with the spawner and the factory, which later builds instances
 * through the lambda given to it. The Get methods hand out fresh lists of behaviours for the
 * enemy's states. GetMove also keeps a plain pointer to the flight it creates, and ResetToIdle
 * uses that pointer to send the gargoyle away.
 */
#include "Game/Enemies/Kinds/Gargoyle.h"

#include "Game/Enemies/Behaviours/EnableAttack.h"
#include "Game/Enemies/Behaviours/EnableMove.h"
#include "Game/Enemies/Behaviours/StandardAttack.h"
#include "Game/Enemies/Behaviours/StandardBlock.h"
#include "Game/Enemies/Behaviours/StandardHit.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Enemies/MeleeFromDistance.h"
#include "Game/Enemies/Kinds/FlyerBody.h"

namespace game {

namespace {
// Initialising this constant is what runs the registration, before anything asks for the kind by
// name; nothing reads the value afterwards.
const bool kRegistered = Gargoyle::Register();
constexpr float kBodyRadius = 0.2f;  // metres
}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The entries are positional and must keep their order.
const EnemyKindData& Gargoyle::Data() {
    static const EnemyKindData data{
        "Enemy::Gargoyle",
        "gargoyle",
        {"", "Outfit_01", "Outfit_02"},
        {},
        "goblin_hit",
        "gargoyle_die",
        "gargoyle_taunt",
        {"enemy_gargoyle_torso", 1, 50.0f, 0.2f, 1.5f, 2.0f, -0.5f, 0.5f},
        {"enemy_gargoyle_torso", 1, 50.0f, 0.2f, 1.5f, 2.0f, -0.5f, 0.5f},
        {"enemy_gargoyle_torso", 1, 50.0f, 0.2f, 1.5f, 2.0f, -0.5f, 0.5f},
        "gargoyle_ragdoll",
        "",
        ""};
    return data;
}

bool Gargoyle::Register() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    spawner->RegisterTag(EnemyGargoyle, "gargoyle");
    spawner->RegisterTags(EnemyGargoyle, {"air", "levelair1"});
    return EnemyFactory::Instance().Register(EnemyGargoyle, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<Gargoyle>(EnemyGargoyle, context);
    });
}

// The two hovers alternate, while leaving leads back to itself: once the state is GargoyleLeave,
// no later call brings the gargoyle back.
GargoyleStateId Gargoyle::Next(GargoyleStateId state) {
    switch (state) {
        case GargoyleWideHover: return GargoyleCloseHover;
        case GargoyleCloseHover: return GargoyleWideHover;
        case GargoyleLeave: return GargoyleLeave;
        default: return GargoyleWideHover;
    }
}

std::vector<Gargoyle::Flight::Params> Gargoyle::FlightParams() {
    using engine::CCPoint;
    // The first field ties a row to its state. The leave row has its points at heights of 1000 to
    // 1500, against 200 at most for the hovers, which is what carries the gargoyle up and away.
    return {
        {GargoyleWideHover, CCPoint(100, 100), CCPoint(200, 200), 1, 5, b2Vec2(-2.5f, -2), b2Vec2(10, 2), b2Vec2(-15, -15),
         b2Vec2(10, 10)},
        {GargoyleCloseHover, CCPoint(80, 100), CCPoint(120, 150), 1, 4, b2Vec2(-2.5f, -2), b2Vec2(10, 2),
         b2Vec2(-15, -15), b2Vec2(10, 10)},
        {GargoyleLeave, CCPoint(0, 1000), CCPoint(0, 1500), 1, 4, b2Vec2(0, 5), b2Vec2(0, 5), b2Vec2(0, 1), b2Vec2(0, 1)},
    };
}

bool Gargoyle::init() {
    if (!Enemy::init()) return false;
    AddKindAnimation(AnimStand, "gargoyle_battle_idle");
    AddKindAnimation(AnimRun, "gargoyle_battle_idle");
    AddKindAnimation(AnimAttackHead, "gargoyle_battle_attack_a", 5, 25.0f);
    AddKindAnimation(AnimAttackTorso, "gargoyle_battle_attack_b", 4, 25.0f);
    AddKindAnimation(AnimBlock, "gargoyle_battle_block");
    AddKindAnimation(AnimHit, "gargoyle_battle_hit");
    AddKindAnimation(AnimRagdoll, "gargoyle_ragdoll");
    AddTargetZone(TargetZoneTorso, "enemy_gargoyle_torso", 1.0f, AnimAttackHead);
    setContentSize(engine::CCSize(20.0f, 20.0f));
    m_rangeFactor = 3.0f;
    return true;
}

// The base runs first, so that the floating body is what m_entity holds in the end.
void Gargoyle::CreatePhysics() {
    CharacterBase::CreatePhysics();
    m_entity = MakeFlyerBody(this, kBodyRadius, 0.0f);
}

void Gargoyle::PrepareRagdoll(unsigned mode, RagdollDesc&) {
    // The mode is tested as a bit mask: 2 and 3 both select the broken wings, while 1 leaves the
    // skin alone.
    if ((mode & BrokenWingsMode) != 0) SetSkin("BrokenWings");
}

Enemy::Behaviours Gargoyle::GetIdle() {
    Behaviours list;
    list.push_back(std::make_unique<EnableMove>(this));
    return list;
}

Enemy::Behaviours Gargoyle::GetMove() {
    Behaviours list;
    auto flight = std::make_unique<Flight>(this, FlightParams(), &Gargoyle::Next, false);
    // The pointer has to be taken before the move, which empties the local. The list owns the
    // flight, so m_flight is good only while that list lives, and a further call of GetMove points
    // it at the newer flight.
    m_flight = flight.get();
    list.push_back(std::move(flight));
    list.push_back(std::make_unique<EnableAttack>(true, this));
    return list;
}

Enemy::Behaviours Gargoyle::GetBlock() {
    Behaviours list;
    list.push_back(std::make_unique<StandardBlock>(this));
    return list;
}

Enemy::Behaviours Gargoyle::GetAttack() {
    Behaviours list;
    list.push_back(std::make_unique<StandardAttack>(this, GetAttackTypes()));
    return list;
}

Enemy::Behaviours Gargoyle::GetHit() {
    Behaviours list;
    list.push_back(std::make_unique<StandardHit>(this));
    return list;
}

Enemy::AttackTypes Gargoyle::GetAttackTypes() {
    AttackTypes types;
    types.push_back(std::make_unique<MeleeFromDistance>(GetAttackRange(), AnimAttackHead, ApproachFactor));
    types.push_back(std::make_unique<MeleeFromDistance>(GetAttackRange(), AnimAttackTorso, ApproachFactor));
    return types;
}

// Without a flight, as before the first GetMove, this is just the base reset. Otherwise the flight
// is forced into its leave state, where Next keeps it.
void Gargoyle::ResetToIdle() {
    Enemy::ResetToIdle();
    if (m_flight == nullptr) return;
    m_flight->current = GargoyleLeave;
    m_flight->zoneFree = true;
}

}  // namespace game
