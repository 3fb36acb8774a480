/*
 * Flies a wasp through five sub-states that depend on where it is relative to the hero and to the
 * other enemies. The object owns its flight, built in init, and StepFlight advances it, so it is
 * not tied to one behaviour list. Next picks the sub-state from the horizontal and vertical gap to
 * the hero, and FlightParams gives the movement that goes with it. Idle is the state that starts
 * the flight and allows attack and block; the sting itself is a standard melee attack.
 */
#include "Game/Enemies/Kinds/MeleeWasp.h"

#include "Game/Assets/SoundManager.h"
#include "Game/Characters/CharacterRagdoll.h"
#include "Game/Enemies/Behaviours/CustomEnter.h"
#include "Game/Enemies/Behaviours/EnableAttack.h"
#include "Game/Enemies/Behaviours/EnableBlock.h"
#include "Game/Enemies/Behaviours/StandardAttack.h"
#include "Game/Enemies/Behaviours/StandardBlock.h"
#include "Game/Enemies/Behaviours/StandardHit.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Enemies/EnemySpawner.h"
#include "Game/Enemies/MeleeAttackType.h"
#include "Game/Enemies/Kinds/FlyerBody.h"

namespace game {

// One list shared by all wasps of this kind and handed to the base constructor by reference. It
// holds plain pointers and owns no wasp.
std::vector<Wasp*> MeleeWasp::s_nearHero;

namespace {
const bool kRegistered = MeleeWasp::Register();

constexpr float kBodyRadius = 0.4f;  // metres
constexpr float kBodyDensity = 3.0f;
constexpr float kStingRange = 70.0f;

const Wasp::Looks& MeleeLooks() {
    static const Wasp::Looks looks{"enemy_wasp_torso", engine::CCPoint(0.0f, 0.0f), 1.0f, "wasp_idle"};
    return looks;
}
}  // namespace

const EnemyKindData& MeleeWasp::Data() {
    static const EnemyKindData data{"Enemy::MeleeWasp", "wasp_big", {"", "Outfit_01", "Outfit_02"}, {}, "wasp_hit",
                                    "wasp_die", "wasp_taunt", {}, {}, {}, "wasp_ragdoll", "", ""};
    return data;
}

bool MeleeWasp::Register() {
    EnemySpawner* spawner = EnemySpawner::Instance();
    spawner->RegisterTag(EnemyMeleeWasp, "meleewasp");
    spawner->RegisterTags(EnemyMeleeWasp, {"air", "levelair3"});
    spawner->SetLevelTypes(EnemyMeleeWasp, {LevelForest, LevelSwamp});
    spawner->SetMinDistance(EnemyMeleeWasp, 50.0f);
    return EnemyFactory::Instance().Register(EnemyMeleeWasp, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<MeleeWasp>(EnemyMeleeWasp, context);
    });
}

std::vector<MeleeWasp::Flight::Params> MeleeWasp::FlightParams() {
    using engine::CCPoint;
    // The strike row has to fit the tests in Next: its points, 60 across and 80 to 85 up, lie by
    // the strike window of less than 100 across and 30 to 80 up.
    return {
        {WaspWait, CCPoint(150, 110), CCPoint(250, 160), 0.1f, 0.1f, b2Vec2(-1.5f, -1), b2Vec2(5, 1), b2Vec2(-15, -15),
         b2Vec2(10, 10)},
        {WaspClose, CCPoint(70, 80), CCPoint(120, 110), 0.1f, 0.1f, b2Vec2(-2, -4), b2Vec2(5, 5), b2Vec2(-5, -5),
         b2Vec2(3, 10)},
        {WaspStrike, CCPoint(60, 80), CCPoint(60, 85), 0.1f, 0.1f, b2Vec2(-0.7f, -0.8f), b2Vec2(0.7f, 1.5f),
         b2Vec2(-0.9f, -1), b2Vec2(0.9f, 2)},
        {WaspBehind, CCPoint(100, 100), CCPoint(150, 150), 0.1f, 0.1f, b2Vec2(0, -1), b2Vec2(12, 2), b2Vec2(0, -1),
         b2Vec2(5, 2)},
        {WaspLeave, CCPoint(-100, 1000), CCPoint(-1000, 1500), 0.1f, 0.1f, b2Vec2(-10, 0), b2Vec2(1, 10), b2Vec2(-5, -1),
         b2Vec2(5, 5)},
    };
}

MeleeWasp::MeleeWasp(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context)
    : Wasp(descriptor, std::move(context), "wasp_big", Data(), MeleeLooks(), s_nearHero) {}

MeleeWasp::~MeleeWasp() = default;

// If the base fails, the flight is never built and m_flight stays null, a case StepFlight allows
// for. The three run clips are added under the same id.
bool MeleeWasp::init() {
    if (!Wasp::init()) return false;
    AddKindAnimation(AnimRun, "wasp_battle_idle_a");
    AddKindAnimation(AnimRun, "wasp_battle_idle_b");
    AddKindAnimation(AnimRun, "wasp_battle_idle_c");
    AddKindAnimation(AnimAttackHead, "wasp_battle_attack", 14, 25.0f);
    AddKindAnimation(AnimBlock, "wasp_battle_block");
    AddKindAnimation(AnimTaunt, "wasp_battle_dumping");
    AddKindAnimation(AnimHit, "wasp_battle_hit");
    AddKindAnimation(AnimRagdoll, "wasp_ragdoll");
    AddTargetZone(TargetZoneTorso, "enemy_wasp_torso", 1.0f, AnimAttackHead);
    setContentSize(engine::CCSize(50.0f, 30.0f));
    m_rangeFactor = 2.0f;
    // The callback captures this, which is sound because the wasp owns the flight and so outlives
    // it.
    m_flight = std::make_unique<Flight>(this, FlightParams(), [this](WaspStateId s) { return Next(s); }, true);
    return true;
}

void MeleeWasp::CreatePhysics() {
    CharacterBase::CreatePhysics();
    m_entity = MakeFlyerBody(this, kBodyRadius, kBodyDensity);
}

// The order of the tests sets their priority: leaving beats all else, then an enemy in the way,
// then the distances. Leaving is final, and it also starts once more than 1200 points have been
// flown.
WaspStateId MeleeWasp::Next(WaspStateId s) {
    const float flown = FlownSinceStart();
    CharacterBase* hero = IEnemyWorld::Instance().GetHero();
    if (m_leaving) return WaspLeave;
    if (s == WaspLeave || flown > LeaveAfter) return WaspLeave;
    // Without a hero there is nothing to measure against, so the wasp keeps its sub-state; the
    // leave tests above still apply.
    if (hero == nullptr) return s;
    const float heroX = hero->getPositionX();
    const float x = getPositionX();
    // A living enemy strictly between the hero and the wasp sends it back to waiting, even in
    // mid-strike. This needs the wasp to be on the hero's right, so one that has fallen behind is
    // not held up here.
    for (Enemy* other : EnemyRegistry::Instance().GetEnemies())
        if (other != this && !other->IsDead() && heroX < other->getPositionX() && other->getPositionX() < x)
            return WaspWait;
    const float dx = x - heroX;
    const float dy = getPositionY() - hero->getPositionY();
    // Entry and exit limits differ so that the wasp does not flicker between sub-states. From
    // waiting, a gap of 250 brings it close, and 90 across with 50 up starts the strike. At 105 it
    // keeps striking, and at 115 it goes back to close.
    if (s == WaspWait && dx < 300.0f) return WaspClose;
    if (s == WaspClose && dx < 100.0f && 30.0f < dy && dy < 80.0f) return WaspStrike;
    if (s == WaspStrike && (dx > 110.0f || dy > 150.0f)) return WaspClose;
    // Reached when no test above applied. A wasp at -20 goes behind, stays so up to a gap of 50,
    // and returns to waiting at 51.
    if (dx < 0.0f) return WaspBehind;
    if (s == WaspBehind && dx > 50.0f) return WaspWait;
    return s;
}

void MeleeWasp::StepFlight(float dt) {
    if (m_flight) m_flight->Update(dt);
}

// The caller's bone is replaced only if the torso bone exists. The push always points right, as x
// is drawn from 1.5 to 5.
b2Vec2 MeleeWasp::GetHitImpulse(const AttackData&, bool fatal, CharacterRagdollBone*& bone) {
    if (CharacterRagdollBone* torso = GetRagdollBone("enemy_wasp_torso")) bone = torso;
    if (fatal && GetRagdoll() != nullptr) GetRagdoll()->BreakRandomJoints(4, 30.0f, 0.2f);
    // Drawn in a statement of its own, since C++ leaves the order of two draws inside one argument
    // list open.
    const float x = Random::Float(1.5f, 5.0f);
    return b2Vec2(x, Random::Float(-1.0f, 1.5f));
}

// There is no separate move list here: the flight is started on entering idle, so the wasp can
// attack and block while it flies.
Enemy::Behaviours MeleeWasp::GetIdle() {
    Behaviours list;
    list.push_back(std::make_unique<EnableAttack>(true, this));
    list.push_back(std::make_unique<EnableBlock>(this));
    list.push_back(std::make_unique<CustomEnter>(this, [this] { PlayFlight(); }));
    return list;
}

Enemy::Behaviours MeleeWasp::GetBlock() {
    Behaviours list;
    list.push_back(std::make_unique<StandardBlock>(this));
    return list;
}

Enemy::Behaviours MeleeWasp::GetAttack() {
    Behaviours list;
    list.push_back(std::make_unique<StandardAttack>(this, GetAttackTypes()));
    return list;
}

Enemy::Behaviours MeleeWasp::GetHit() {
    Behaviours list;
    list.push_back(std::make_unique<StandardHit>(this));
    return list;
}

Enemy::AttackTypes MeleeWasp::GetAttackTypes() {
    AttackTypes types;
    types.push_back(std::make_unique<MeleeAttackType>(kStingRange, 0));
    return types;
}

void MeleeWasp::PlayAttackSwingSound(EnemyAttackType*) { SoundManager::Instance().PlayEffect("wasp_attack"); }

}  // namespace game
