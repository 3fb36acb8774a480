/*
 * Plays the coachman on the carriage's seat: idling, lashing and smoking, with two smoke systems
 * that follow parts of his figure. The carriage calls Lash, StartSmoking and StopSmoking,
 * animation callbacks time the sounds and puffs, and Update moves the smoke and restores the idle
 * pose. Blows go to the carriage, whose answer decides whether he has to be posed again. The smoke
 * systems are made when first needed, retained, and given back through Release.
 */
#include "Game/Bosses/CarriageGoblinCoach.h"

#include <cmath>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCSprite.h"
#include "Game/Assets/ParticleBatchRegistry.h"
#include "Game/Assets/ParticleSystemQuad.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Bosses/CarriageGoblinAttacker.h"
#include "Game/Bosses/GoblinCarriage.h"
#include "Game/Enemies/EnemyFactory.h"
#include "Game/Foundation/Random.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

using engine::CCPoint;

namespace {

const bool kRegistered = CarriageGoblinCoach::Register();

// Built while the program starts, so that the lash test compares with one string.
const std::string kLashAnimation = "goblin_battle_idle_c_boost";

constexpr float kBlend = 0.1f;
// His idle goes on until something else plays.
constexpr int kIdleFlags = FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame;

// Engine angles run clockwise, hence the minus sign: (10, 0) turned by 90 degrees becomes (0,
// -10).
CCPoint Rotated(const CCPoint& point, float degrees) {
    const float radians = -degrees * static_cast<float>(M_PI) / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return CCPoint(point.x * c - point.y * s, point.x * s + point.y * c);
}

}  // namespace

const std::string& CarriageGoblinCoach::LashAnimation() { return kLashAnimation; }

bool CarriageGoblinCoach::Register() {
    // Filed under his own enemy type but made from the plain goblin's row; the carriage supplies
    // what differs.
    return EnemyFactory::Instance().Register(kEnemyType, [](std::unique_ptr<EnemyContext>& context) {
        return EnemyFactory::CreateKind<CarriageGoblinCoach>(EnemyGoblin, context);
    });
}

CarriageGoblinCoach::CarriageGoblinCoach(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context)
    : CarriageGoblin(descriptor, std::move(context)) {}

CarriageGoblinCoach::~CarriageGoblinCoach() {
    Release(m_puffSmoke);
    Release(m_cigaretteSmoke);
}

// Takes the pointer by reference and clears it, so the destructor can call it again after OnRemove
// without a second release.
void CarriageGoblinCoach::Release(ParticleSystemQuad*& system) {
    if (system == nullptr) return;
    if (system->getParent() != nullptr) system->removeFromParentAndCleanup(true);
    system->release();
    system = nullptr;
}

bool CarriageGoblinCoach::init() {
    if (!Goblin::init()) return false;
    SetAnimation(AnimStand, "goblin_battle_idle_c");
    SetAnimation(kAnimSmoke, "goblin_battle_idle_a");
    SetAnimation(kAnimLash, kLashAnimation);
    SetAnimation(AnimHit, "goblin_battle_hit_c");
    setContentSize(engine::CCSize(10.0f, 50.0f));
    HideHealthBar();
    return true;
}

void CarriageGoblinCoach::SetupOutfit(FTCCharacter* figure) {
    Goblin::SetupOutfit(figure);
    if (figure != nullptr) figure->Skin().Apply("coachman");
}

// Read from the figure's current animation rather than a flag, so a lash cut short by another
// animation, such as a hit, counts as over at once.
bool CarriageGoblinCoach::IsLashing() const {
    const FTCCharacter* figure = GetSkeleton();
    return figure != nullptr && figure->GetState().name == kLashAnimation;
}

// --- Every step ---------------------------------------------------------------------------------

void CarriageGoblinCoach::Update(float dt) {
    if (m_smoking) {
        FTCCharacter* figure = GetSkeleton();
        // The puff follows the head only while m_puffing is set; afterwards it stays where it was
        // and drifts off.
        if (m_puffSmoke != nullptr && m_puffing && figure != nullptr) {
            if (FTCSprite* head = figure->GetPart("enemy_goblin_head")) {
                // The part's x is mirrored: a head at (12, 40) in the figure adds (-12, 40) to his
                // position.
                const CCPoint part(-head->getPosition().x, head->getPosition().y);
                m_puffSmoke->setPosition(getPosition() + Rotated(m_puffOffset, head->getRotation()) + part);
            }
        }
        if (m_cigaretteSmoke != nullptr && m_cigaretteSmoke->isVisible() && figure != nullptr) {
            if (FTCSprite* cigarette = figure->GetPart("enemy_goblin_cigarette")) {
                const CCPoint part(-cigarette->getPosition().x, cigarette->getPosition().y);
                m_cigaretteSmoke->setPosition(getPosition() + m_cigaretteOffset + part);
            }
        }
    }
    // Kept from before the base step, so that the body is set to the place the carriage gave him.
    const CCPoint at = getPosition();
    Enemy::Update(dt);
    // Once the bomb goblin is gone the hero may ride along and meet him on the seat.
    const CharacterBase* attacker = m_owner != nullptr ? m_owner->GetAttacker() : nullptr;
    // While the bomb goblin lives, the body is not placed here. A missing bomb goblin counts like
    // a dead one, and a dead coachman is no longer held to the seat.
    if (m_owner != nullptr && (attacker == nullptr || attacker->IsDead()) && !IsDead()) {
        if (b2Body* body = GetBody()) {
            const CCPoint metres = ScreenUtils::ScreenToPhysics(at);
            body->SetTransform(b2Vec2(metres.x, metres.y), 0.0f);
        }
    }
    // Puts the idle back once after he returns to the battle idle state. Without m_posed it would
    // be started again in each step and cut off a lash or the smoking.
    if (!m_posed && GetCurrentStateId() == CharStateBattleIdle) {
        PlayAnimation(AnimStand, kIdleFlags, kBlend);
        m_posed = true;
    }
}

void CarriageGoblinCoach::OnRemove() {
    Goblin::OnRemove();
    Release(m_puffSmoke);
    Release(m_cigaretteSmoke);
}

// --- What the carriage has him do ---------------------------------------------------------------

bool CarriageGoblinCoach::Lash() {
    // A lash under way is not restarted, and the false tells the caller that no new one began.
    if (IsLashing()) return false;
    if (FTCAnimationHandle* handle = PlayAnimation(kAnimLash, FTCCharacter::kKeepWhenSame, kBlend)) {
        handle->frameCallback = FTCAnimationCallback(this, &CarriageGoblinCoach::OnLashFrame);
        handle->endCallback = FTCAnimationCallback(this, &CarriageGoblinCoach::OnLashEnd);
    }
    // Marks him as posed, so that Update does not replace the lash with the idle; OnLashEnd brings
    // the idle back.
    m_posed = true;
    return true;
}

void CarriageGoblinCoach::OnLashFrame(void*, FTCAnimationEventArgs& args) {
    // The sound waits for the frame instead of starting with the animation, so a lash cut off
    // before frame 9 is silent.
    if (args.frame == 9) SoundManager::Instance().PlayEffect("goblincarriage_lash");
}

void CarriageGoblinCoach::OnLashEnd(void*, FTCAnimationEventArgs&) {
    PlayAnimation(AnimStand, kIdleFlags, kBlend);
    static const char* const kSuffer[] = {"goblincarriage_suffer_01", "goblincarriage_suffer_02", "goblincarriage_suffer_03",
                                          "goblincarriage_suffer_04", "goblincarriage_suffer_05"};
    SoundManager::Instance().PlayEffect(kSuffer[Random::Int(0, 5)]);
}

// Repeated calls do nothing until StopSmoking, so the loop and its smoke are not restarted. The
// cigarette's smoke is only hidden between two smokes and starts afresh here.
void CarriageGoblinCoach::StartSmoking() {
    if (m_smoking) return;
    m_smoking = true;
    if (FTCAnimationHandle* handle =
            PlayAnimation(kAnimSmoke, FTCCharacter::kLoop | FTCCharacter::kKeepWhenSame, kBlend))
        handle->frameCallback = FTCAnimationCallback(this, &CarriageGoblinCoach::OnSmokeFrame);
    if (m_cigaretteSmoke == nullptr) m_cigaretteSmoke = MakeSmoke("particles/goblin_smoke2.plist");
    if (m_cigaretteSmoke != nullptr) {
        m_cigaretteSmoke->setVisible(true);
        m_cigaretteSmoke->resetSystem();
    }
}

// Clearing m_puffing lets the next smoke begin with a new puff at frame 18. A puff already in the
// air is not hidden, it just stops following the head.
void CarriageGoblinCoach::StopSmoking() {
    if (!m_smoking) return;
    PlayAnimation(AnimStand, kIdleFlags, kBlend);
    m_puffing = false;
    if (m_cigaretteSmoke != nullptr) m_cigaretteSmoke->setVisible(false);
    m_smoking = false;
}

// One puff per round of the looping animation: frame 18 starts it and frame 28 ends its hold on
// the head. In between, other frames are passed over.
void CarriageGoblinCoach::OnSmokeFrame(void*, FTCAnimationEventArgs& args) {
    if (m_puffing) {
        if (args.frame == 28) m_puffing = false;
        return;
    }
    if (args.frame != 18) return;
    if (m_puffSmoke == nullptr) m_puffSmoke = MakeSmoke("particles/goblin_smoke1.plist");
    if (m_puffSmoke != nullptr) m_puffSmoke->resetSystem();
    m_puffing = true;
}

// The retain is paid back in Release. Without auto-removal a finished system stays in place and
// can be started again with resetSystem. Null when the file gives no system, which the callers
// check.
ParticleSystemQuad* CarriageGoblinCoach::MakeSmoke(const char* file) {
    ParticleSystemQuad* system = ParticleSystemQuad::create(file);
    if (system == nullptr) return nullptr;
    system->retain();
    system->setAutoRemoveOnFinish(false);
    ParticleBatchRegistry::Instance().Add(system, 0, GetLayer());
    return system;
}

// --- Blows --------------------------------------------------------------------------------------

void CarriageGoblinCoach::PassBlow(int damage) {
    // The owner needs no check, since OnDamaged calls this only while he has one. A true answer
    // makes Update pose him again once he is back in battle idle.
    if (m_owner->OnCoachHit(damage)) m_posed = false;
}

}  // namespace game
