/*
 * Runs a flying shooter as a small state machine: shoot, back off, leave. Wasp::Update calls
 * StepFlight, which steps the flight, and the flight uses Next to choose its state from the
 * distance flown and the gap to the hero. Next also switches the sting on and off, through the
 * pointer that GetAttackTypes leaves in m_sting, so moving away and holding fire go together.
 */
#include "Game/Enemies/Kinds/RangedWasp.h"

#include "Game/Assets/SoundManager.h"
#include "Game/Characters/CharacterRagdoll.h"
#include "Game/Enemies/Behaviours/CustomEnter.h"
#include "Game/Enemies/Behaviours/EnableAttack.h"
#include "Game/Enemies/Behaviours/StandardAttack.h"
#include "Game/Enemies/Behaviours/StandardHit.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Enemies/Kinds/FlyerBody.h"
#include "Game/Enemies/RangedAttackType.h"
#include "Game/LevelFramework/SpearProjectile.h"

namespace game {

// One list for all wasps of this kind: the constructor hands it to Wasp by reference, and Wasp
// adds and removes the entries. The pointers are not owned.
std::vector<Wasp*> RangedWasp::s_nearHero;

namespace {
const bool kRegistered = RangedWasp::Register();

constexpr float kBodyRadius = 0.5f;  // metres

// Wasp keeps only a reference to its looks, so they must outlive every wasp. A static does; a
// temporary would leave that reference dangling.
const Wasp::Looks& RangedLooks() {
    static const Wasp::Looks looks{"enemy_wasp_s_torso", engine::CCPoint(-2.0f, -2.0f), 0.5f, "wasp_small_idle"};
    return looks;
}
}  // namespace

const EnemyKindData& RangedWasp::Data() {
    static const EnemyKindData data{"Enemy::RangedWasp", "wasp_small", {"", "Outfit_01", "Outfit_02"}, {}, "wasp_hit",
                                    "wasp_die", "wasp_taunt", {}, {}, {}, "wasp_ragdoll", "", ""};
    return data;
}

bool RangedWasp::Register() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    spawner->RegisterTag(EnemyRangedWasp, "rangedwasp");
    spawner->RegisterTags(EnemyRangedWasp, {"air", "levelair2"});
    spawner->SetLevelTypes(EnemyRangedWasp, {LevelForest, LevelSwamp});
    return EnemyFactory::Instance().Register(EnemyRangedWasp, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<RangedWasp>(EnemyRangedWasp, context);
    });
}

std::vector<RangedWasp::Flight::Params> RangedWasp::FlightParams() {
    using engine::CCPoint;
    return {
        {RangedWaspShoot, CCPoint(100, 80), CCPoint(250, 150), 0.1f, 0.1f, b2Vec2(-2.5f, -2), b2Vec2(6, 2),
         b2Vec2(-18, -18), b2Vec2(15, 15)},
        {RangedWaspBackOff, CCPoint(150, 80), CCPoint(200, 150), 0.1f, 0.1f, b2Vec2(0, -1), b2Vec2(12, 2),
         b2Vec2(0, -1), b2Vec2(5, 2)},
        {RangedWaspLeave, CCPoint(-100, 1000), CCPoint(-1000, 1500), 0.1f, 0.1f, b2Vec2(-10, 0), b2Vec2(1, 10),
         b2Vec2(-5, -1), b2Vec2(5, 5)},
    };
}

RangedWasp::RangedWasp(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context)
    : Wasp(descriptor, std::move(context), "wasp_small", Data(), RangedLooks(), s_nearHero) {}

RangedWasp::~RangedWasp() = default;

bool RangedWasp::init() {
    if (!Wasp::init()) return false;
    AddKindAnimation(AnimStand, "wasp_battle_idle");
    AddKindAnimation(AnimRun, "wasp_battle_idle");
    AddKindAnimation(AnimEnemyAttackA, "wasp_battle_attack", 14);
    AddKindAnimation(AnimTaunt, "wasp_battle_dumping");
    AddKindAnimation(AnimHit, "wasp_battle_hit");
    AddKindAnimation(AnimRagdoll, "wasp_ragdoll");
    AddTargetZone(TargetZoneTorso, "enemy_wasp_s_torso", 1.0f, AnimAttackHead);
    setContentSize(engine::CCSize(20.0f, 20.0f));
    m_rangeFactor = 2.0f;
    // The callback may capture this because the wasp owns the flight. When Wasp::init fails,
    // m_flight stays null and StepFlight does nothing.
    m_flight =
        std::make_unique<Flight>(this, FlightParams(), [this](RangedWaspStateId s) { return Next(s); }, true);
    return true;
}

// Naming CharacterBase skips any override in the classes between; m_entity then gets the flyer's
// body instead.
void RangedWasp::CreatePhysics() {
    CharacterBase::CreatePhysics();
    m_entity = MakeFlyerBody(this, kBodyRadius, 0.0f);
}

void RangedWasp::SetStingEnabled(bool enabled) {
    if (m_sting != nullptr) m_sting->SetEnabled(enabled);
}

// The tests run in order of priority. With the hero at x 500, a wasp at 580 has dx 80 and backs
// off; at 650 dx is 150, so a wasp that was backing off shoots again.
RangedWaspStateId RangedWasp::Next(RangedWaspStateId s) {
    const float flown = FlownSinceStart();
    // Leaving is final: once the state is RangedWaspLeave it comes back unchanged, whatever the
    // hero does.
    if (m_leaving || flown > LeaveAfter || s == RangedWaspLeave) {
        SetStingEnabled(false);
        return RangedWaspLeave;
    }
    CharacterBase* hero = IEnemyWorld::Instance().GetHero();
    if (hero == nullptr) return s;
    // The gap is signed, so a wasp the hero has already passed has a negative dx and counts as too
    // near as well.
    const float dx = getPositionX() - hero->getPositionX();
    if (dx < TooNear) {
        SetStingEnabled(false);
        return RangedWaspBackOff;
    }
    // The sting comes back on here alone, on the way from backing off to shooting.
    if (s == RangedWaspBackOff) {
        SetStingEnabled(true);
        return RangedWaspShoot;
    }
    return s;
}

void RangedWasp::StepFlight(float dt) {
    if (m_flight) m_flight->Update(dt);
}

b2Vec2 RangedWasp::GetHitImpulse(const AttackData&, bool fatal, CharacterRagdollBone*& bone) {
    // The caller's bone is replaced only if the torso is found; otherwise its own choice stands.
    if (CharacterRagdollBone* torso = GetRagdollBone("enemy_wasp_s_torso")) bone = torso;
    if (fatal && GetRagdoll() != nullptr) GetRagdoll()->BreakRandomJoints(2, 30.0f, 0.2f);
    // Drawn in a statement of its own, because C++ does not fix the order in which arguments are
    // evaluated. It is positive throughout, while the vertical part may go either way.
    const float x = Random::Float(0.5f, 1.5f);
    return b2Vec2(x, Random::Float(-0.5f, 0.5f));
}

Enemy::Behaviours RangedWasp::GetIdle() {
    Behaviours list;
    list.push_back(std::make_unique<EnableAttack>(true, this));
    list.push_back(std::make_unique<CustomEnter>(this, [this] { PlayFlight(); }));
    return list;
}

Enemy::Behaviours RangedWasp::GetAttack() {
    Behaviours list;
    list.push_back(std::make_unique<StandardAttack>(this, GetAttackTypes()));
    return list;
}

Enemy::Behaviours RangedWasp::GetHit() {
    Behaviours list;
    list.push_back(std::make_unique<StandardHit>(this));
    return list;
}

Enemy::AttackTypes RangedWasp::GetAttackTypes() {
    auto sting = std::make_unique<SpearProjectile>("enemy_wasp_s_sting.png", "enemy_wasp_s_ass_04",
                                                   engine::CCPoint(0.3f, 0.3f), engine::CCPoint(-0.3f, 0.0f), 180.0f,
                                                   15.0f, 0.01f);
    auto ranged = std::make_unique<RangedAttackType>(this, std::move(sting), StingMinRange, StingMaxRange,
                                                     AnimEnemyAttackA);
    // Taken before the move, which leaves ranged empty. The returned list owns the attack; m_sting
    // only points at it.
    m_sting = ranged.get();
    AttackTypes types;
    types.push_back(std::move(ranged));
    return types;
}

void RangedWasp::PlayAttackSwingSound(EnemyAttackType*) { SoundManager::Instance().PlayEffect("wasp_shot"); }

}  // namespace game
