/*
 * Runs the whole fight of the flying eye from its own update. Each step steers by the current
 * phase's band of distance and height, imposes the resulting velocity on the physics body, then
 * moves the feelers, the ray and the jaw dive on, in that order, because the later parts read what
 * the earlier ones set. Animation callbacks do the timed work: they show and hide the blast, land
 * the bite and return the figure to its stand. Blows feed back through the hit count, which can
 * bring the next ray, and through the feeler pool, which sets how many feelers live and so how
 * soon the eye dives.
 */
#include "Game/Bosses/ElectricEye.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Bosses/Feeler.h"
#include "Game/Bosses/IBossWorld.h"
#include "Game/Characters/ICharacterWorld.h"
#include "Game/Enemies/MeleeAttackType.h"
#include "Game/Foundation/Random.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhxCharacter.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhxProjectile.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

using engine::CCPoint;
using engine::CCSize;

namespace {

// Initialising this constant enters the eye in the boss factory, so no other code has to call
// Register for the kind to be known.
const bool kRegistered = ElectricEye::Register();

constexpr int kSoundGroup = 2;
constexpr int kFigureZ = 4;  // inside the characters' batch
constexpr int kFigureLayerZ = 2;
constexpr const char* kPrepareSound = "electriceye_ray_attack_prepare";
constexpr int kBitOverlay = 1;
const CCPoint kFeelerOffsets[] = {CCPoint(3.0f, 45.0f), CCPoint(10.0f, 50.0f), CCPoint(17.0f, 45.0f)};

// The owner key of the ray's preparing sound: the eye's name, hashed once for the program's life.
int32_t PrepareSoundKey(const std::string& name) {
    // Calls after the first ignore the name. That holds because GetName returns a constant, and it
    // gives the play and stop calls the same key, without which the preparing sound could not be
    // stopped.
    static const int32_t key = static_cast<int32_t>(std::hash<std::string>()(name));
    return key;
}

}  // namespace

// --- The ray's definition -----------------------------------------------------------------------

ElectricEye::RayProjectile::RayProjectile() : ProjectileDef("", "") {}

std::unique_ptr<Projectile> ElectricEye::RayProjectile::Launch(CharacterBase*, IContactListener*) { return nullptr; }

// --- Making it ----------------------------------------------------------------------------------

bool ElectricEye::Register() {
    return BossFactory::Instance().Register(BossElectricEye, [](std::unique_ptr<BossContext>& context) {
        return BossFactory::CreateKind<ElectricEye>(BossElectricEye, context);
    });
}

ElectricEye::ElectricEye(const BossDescriptor& descriptor, std::unique_ptr<BossContext>& context)
    : Boss(descriptor, context, "electric_eye") {}

// The release balances the retain in init, and the sprite leaves its parent first so that it does
// not stay on the layer. Clearing the feeler list only drops plain pointers; it destroys no
// feeler.
ElectricEye::~ElectricEye() {
    if (m_blast != nullptr) {
        if (m_blast->getParent() != nullptr) m_blast->removeFromParentAndCleanup(true);
        m_blast->release();
    }
    m_rayEntity.reset();
    m_feelers.clear();
}

std::shared_ptr<FTCSettings> ElectricEye::LoadSettings() { return FTCSettings::Load("electric_eye"); }

// False is returned after a preload as well as after a failed base init, so the result alone does
// not tell the two apart.
bool ElectricEye::init() {
    if (m_context->preload) {
        // The feeler's figures and the eye's own go into the caches; nothing else is set up.
        CreateFeeler(CCPoint(0.0f, 0.0f));
        Enemy::init();
        return false;
    }
    if (!Enemy::init()) return false;
    AddAnimation(AnimStand, "electric_eye_idle");
    AddAnimation(AnimRagdoll, "electric_eye_ragdoll");
    AddAnimation(AnimEnemyAttackA, "electric_eye_attack");
    AddAnimation(AnimAttackLegs, "electric_eye_jaw_attack");
    AddAnimation(AnimAttackTorso, "electric_eye_jaw_attack_end");
    setContentSize(CCSize(50.0f, 50.0f));
    AddTargetZone(TargetZoneTorso, "enemy_electric_eye_head", 1.0f, AnimAttackHead);
    HideHealthBar();

    for (const CCPoint& offset : kFeelerOffsets) CreateFeeler(offset);

    // Each row reads least distance, least height, greatest distance, greatest height, then the
    // two durations; the limits are not in pairs. Where least and greatest agree, as in the dive
    // (70 and 70 across, 80 and 80 up), the eye is drawn to a point instead of drifting freely
    // inside a band.
    m_phases[Hover] = {150.0f, 100.0f, 250.0f, 250.0f, 3.0f, 4.0f};
    m_phases[Close] = {90.0f, 120.0f, 100.0f, 130.0f, 4.0f, 6.0f};
    m_phases[Ray] = {200.0f, 50.0f, 250.0f, 70.0f, 4.0f, 6.0f};
    m_phases[JawDive] = {70.0f, 80.0f, 70.0f, 80.0f, 4.0f, 4.0f};
    m_phases[LeavePhase] = {170.0f, 350.0f, 225.0f, 350.0f, 4.0f, 4.0f};

    m_feelerPoolMax = m_feelerPool = static_cast<int>(m_bossDescriptor.AttackValue(kFeelerPool, m_context->level));

    TextureManager& textures = TextureManager::Instance();
    m_blast = textures.CreateSprite("blast_01.png", 1);
    if (m_blast != nullptr) {
        // Our own reference keeps the sprite alive after OnRemove has taken it off its parent; the
        // destructor gives it back.
        m_blast->retain();
        if (BatchNodeLayer* layer = GetLayer()) layer->AddSprite(m_blast, kFigureZ, kFigureLayerZ);
        m_blast->setVisible(false);
        textures.CreateAnimation("ee_blast", "blast_", 4, false, 1);
        textures.RunAnimation("ee_blast", m_blast, false, true, 30.0f);
        // Anchored at the middle of its right edge, the blast grows leftwards, towards the hero,
        // when UpdateRay stretches it.
        m_blast->setAnchorPoint(CCPoint(1.0f, 0.5f));
    }

    SoundManager& sounds = SoundManager::Instance();
    for (const char* name : {"electriceye_feeler_attack", "electriceye_feeler_die", "electriceye_attack",
                             "electriceye_ray_attak", kPrepareSound, "electriceye_die", "electriceye_hit"})
        sounds.AddToGroup(kSoundGroup, name);
    m_rangeFactor = 1.5f;
    PlayAnimation(AnimStand, FTCCharacter::kLoop, 0.0f);
    return true;
}

void ElectricEye::CreatePhysics() {
    CharacterBase::CreatePhysics();
    m_entity = std::make_unique<PhxEntity>(PhxKindEnemy, this);
    PhxCharacter description(1.0f);
    description.BodyDef().linearDamping = 1.5f;
    description.BodyDef().angularDamping = 1.5f;
    description.BodyDef().fixedRotation = true;
    description.AddCircle(1.2f, b2Vec2(0.0f, 1.2f));
    b2FixtureDef& fixture = description.CurrentFixture();
    fixture.friction = 0.0f;
    fixture.restitution = 0.0f;
    fixture.filter.categoryBits = Collision::Enemy;
    // The body meets only the ground and stone sensors, so the eye does not push the hero or get
    // pushed by him.
    fixture.filter.maskBits = Collision::Ground | Collision::StoneSensor;
    fixture.filter.groupIndex = 0;
    m_entity->CreateBody(description);
}

// The plain pointer is taken before the ray type moves into the list, and stays good only while
// the list's new owner keeps it. CreateRayEntity hands it to the ray's body, so this must have run
// before the first ray.
Enemy::AttackTypes ElectricEye::GetAttackTypes() {
    AttackTypes types;
    types.push_back(std::make_unique<MeleeAttackType>(50.0f, 0));
    // Never chosen (the eye never enters its attack state by itself): it owns the ray's contacts.
    auto ray = std::make_unique<RangedAttackType>(this, std::make_unique<RayProjectile>(), 0.0f, 0.0f, AnimEnemyAttackA);
    ray->onHit = RangedAttackType::Callback{this, &ElectricEye::OnRayHit};
    m_rayAttack = ray.get();
    types.push_back(std::move(ray));
    return types;
}

// --- Feelers ------------------------------------------------------------------------------------

void ElectricEye::CreateFeeler(const CCPoint& offset) {
    // A feeler has one hit point at any level, and it is always made at level 1. Its damage comes
    // from the eye's own row; if that row has no such entry, the descriptor's defaults stay.
    EnemyDescriptor row;
    row.kind = Feeler::kEnemyType;
    row.energyMax = 1.0f;
    row.energyNeeded = 0.0f;
    row.energyRegen = 1.0f;
    row.experienceFactor = 0.5f;
    row.scoreFactor = 0.5f;
    row.crystalFactor = 0.05f;
    row.hpBase = 1.0f;
    row.hpPerLevel = 0.0f;
    row.hpMin = 0.0f;
    row.hpMax = 99999.0f;
    auto damage = m_bossDescriptor.attackDamage.find(kFeelerDamage);
    if (damage != m_bossDescriptor.attackDamage.end()) {
        row.damageBase = damage->second.base;
        row.damagePerLevel = damage->second.perLevel;
        row.damageMin = damage->second.min;
        row.damageMax = damage->second.max;
    }
    auto context = std::make_unique<EnemyContext>();
    context->preload = m_context->preload;
    context->layer = m_context->layer;
    context->level = 1;
    Feeler* feeler = Feeler::Create(row, std::move(context), offset);
    if (feeler == nullptr || m_context->preload) return;
    feeler->PlayAnimation(AnimStand, FTCCharacter::kLoop, 0.0f);
    addChild(feeler);
    m_feelers.push_back(feeler);
    // Parked far above the scene until the first UpdateFeelers puts it at its place by the eye.
    feeler->setPosition(CCPoint(0.0f, 5000.0f));
    feeler->SyncBodyToNode();
}

void ElectricEye::KillFeeler(Feeler* feeler) {
    // The check for death keeps a feeler from being killed twice; the hero is passed as the one
    // who killed it.
    if (feeler != nullptr && !feeler->IsDead()) feeler->Kill(m_hero);
}

void ElectricEye::UpdateFeelers(float dt) {
    m_liveFeelers = 0;
    std::vector<Feeler*> live;
    // Dead feelers are still updated but no longer counted or moved along with the eye. The
    // recount here is what UpdateJaw reads later in the same step and what ChoosePhase reads in
    // the next one.
    for (Feeler* feeler : m_feelers) {
        feeler->Update(dt);
        if (feeler->IsDead()) continue;
        ++m_liveFeelers;
        live.push_back(feeler);
        feeler->setPosition(getPosition() + feeler->GetOffset());
        // Its body goes along, so that it never falls away from the eye.
        feeler->SyncBodyToNode();
    }
    if (m_phase == LeavePhase || HeroResurrecting()) return;
    if (m_rayCooling || m_rayFiring || m_liveFeelers < 1) return;
    // Fewer feelers fire less often: the limit lies between about 1.3 and 2.7 seconds with three
    // alive, and between 4 and 8 with one. It is drawn anew each step, so a shot tends to come
    // nearer the lower end.
    const float threshold = Random::Float(4.0f, 8.0f) / static_cast<float>(m_liveFeelers);
    if (m_feelerAttackTime > threshold && m_phase != Close) {
        FeelerAttack(live[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(live.size())))]);
        m_feelerAttackTime = 0.0f;
    }
    // The clock stands still during a ray and its cooling but runs on in the close phase, where no
    // shot is fired, so one may follow soon after that phase ends.
    m_feelerAttackTime += dt;
}

void ElectricEye::FeelerAttack(Feeler* feeler) {
    if (m_hero == nullptr) return;
    feeler->ShowAttackEffect();
    auto attack = std::make_shared<AttackData>();
    attack->target = m_hero;
    attack->attacker = this;
    attack->zone = &TargetZone::Default();
    attack->silent = true;
    feeler->SetState(CharStateAttack, attack);
}

// --- Every step ---------------------------------------------------------------------------------

bool ElectricEye::HeroResurrecting() const {
    return m_hero != nullptr && m_hero->GetCurrentStateId() == CharStateResurrection;
}

float ElectricEye::HeroDistanceSquared() const {
    // Zero would pass for biting range, so callers must check for a hero first, as UpdateJaw and
    // OnJawFrame do.
    if (m_hero == nullptr) return 0.0f;
    const float dx = m_hero->getPositionX() - getPositionX();
    const float dy = m_hero->getPositionY() - getPositionY();
    return dx * dx + dy * dy;
}

bool ElectricEye::IsBlastVisible() const { return m_blast != nullptr && m_blast->isVisible(); }

void ElectricEye::Update(float dt) {
    Boss::Update(dt);
    // A dead eye flies no more: steered on, its body (which its place on screen follows) would
    // keep up with the hero and never leave the screen to be removed.
    if (IsDead()) {
        UpdateFeelers(dt);
        return;
    }
    Steer(dt);
    if (b2Body* body = GetBody(); body != nullptr && body->GetType() != b2_staticBody) {
        const b2Vec2 velocity(GetMoveSpeed(), m_velocity.y);
        if (velocity.x != 0.0f || velocity.y != 0.0f) body->SetAwake(true);
        // Overwriting the velocity each step wipes out what gravity and damping have done to it
        // since the last one. Without this the eye would sink.
        body->SetLinearVelocity(velocity);
    }
    UpdateFeelers(dt);
    UpdateRay(dt);
    UpdateJaw(dt);
}

void ElectricEye::Steer(float dt) {
    if (m_hero == nullptr) return;
    const ElectricEyePhase& p = m_phases[m_phase];
    const float x = getPositionX();
    const float y = getPositionY();
    const float heroX = m_hero->getPositionX();

    // The eye belongs to the right of the hero, so a positive push widens the gap. In the hover
    // band of 150 to 250, a gap of 300 gives -50 and a gap of 100 gives 50; the push is capped at
    // 75 either way.
    const float d = std::fabs(heroX - x);
    if (d > p.maxDistance)
        m_acceleration.x = std::max(p.maxDistance - d, -75.0f);
    else if (d < p.minDistance)
        m_acceleration.x = std::min(p.minDistance - d, 75.0f);
    else
        m_acceleration.x = 0.0f;
    // Once the hero has passed the eye, the band no longer counts and a strong push brings it back
    // in front of him.
    if (heroX > x) m_acceleration.x = 200.0f;
    m_velocity.x += m_acceleration.x * dt;
    // While the ray fires, only movement towards the hero is braked, so -3 becomes -1.8 in one
    // step; movement away keeps its speed.
    if (m_rayFiring && m_velocity.x < 0.0f) m_velocity.x *= 0.6f;
    // The limit follows the hero's top speed, so that the eye can always pull ahead of him, and
    // faster still in the ray phase.
    const float upper = IBossWorld::Instance().GetHeroTopSpeed() * (m_phase == Ray ? 1.5f : 1.1f);
    const float lower = m_phase == JawDive ? -9.0f : -3.0f;
    m_velocity.x = std::max(std::min(m_velocity.x, upper), lower);

    m_phaseTime += dt;
    if (m_phaseTime > m_phaseDuration) {
        m_phase = ChoosePhase();
        m_phaseTime = 0.0f;
        const ElectricEyePhase& next = m_phases[m_phase];
        m_phaseDuration = Random::Float(next.minDuration, next.maxDuration);
    }

    // Its height above the ground under it; without ground below, it keeps climbing or sinking.
    // The band is the one this step began in: a phase chosen just now steers from the next step.
    const CCPoint top = ScreenUtils::ScreenToPhysics(CCPoint(x, y + getContentSize().height));
    float distance = 0.0f;
    if (ICharacterWorld::Current().RayCastGround(b2Vec2(top.x, top.y), b2Vec2(top.x, top.y - 20.0f), distance)) {
        // Taking the difference of two converted points turns a length in metres into design
        // points and cancels any shift of origin in the conversion.
        const CCPoint down = ScreenUtils::PhysicsToScreen(CCPoint(0.0f, distance)) -
                             ScreenUtils::PhysicsToScreen(CCPoint(0.0f, 0.0f));
        m_height = down.y;
        // In the ray band of 50 to 70, a height of 100 gives -30, a gentle sinking.
        if (m_height < p.minHeight)
            m_acceleration.y = std::min(p.minHeight - m_height, 150.0f);
        else if (m_height > p.maxHeight)
            m_acceleration.y = std::max(p.maxHeight - m_height, -150.0f);
        else
            m_acceleration.y = 0.0f;
    }
    // These two override the band. When both hold, the second wins and the climb is the weaker 10
    // instead of 100.
    if (heroX > x) m_acceleration.y = 100.0f;
    if (m_hero->getPositionY() > y) m_acceleration.y = 10.0f;
    m_velocity.y += m_acceleration.y * dt;
    if (m_rayFiring) m_velocity.y *= 0.8f;
    if (m_phase == LeavePhase)
        m_velocity.y = std::max(std::min(m_velocity.y, 6.0f), -2.0f);
    else
        m_velocity.y = std::max(std::min(m_velocity.y, 2.0f), m_phase == JawDive ? -5.0f : -2.0f);
}

int ElectricEye::ChoosePhase() {
    if (HeroResurrecting()) return Hover;
    switch (m_phase) {
        case Hover:
        case Close: {
            int candidate = Close;
            // Blows taken in the close phase are forgotten here, before the test below, so the
            // rule of three blows can force a ray only from the hover phase.
            if (m_phase == Close) {
                m_hitCount = 0;
                candidate = Hover;
            }
            // Each dead feeler makes a ray likelier: the limit rises from 30 with all three alive
            // to 51 with none.
            const int dead = static_cast<int>(m_feelers.size()) - m_liveFeelers;
            if (Random::Int(0, 101) <= 30 + 7 * dead || m_hitCount >= 3) {
                m_rayUsed = false;
                m_hitCount = 0;
                return Ray;
            }
            return candidate;
        }
        case Ray:
            if (m_hitCount < 3) return Hover;
            // Three blows during the ray phase earn another ray.
            m_rayUsed = false;
            m_hitCount = 0;
            return Ray;
        default:
            // A dive or a departure does not run out with its time. The dive is ended by OnJawEnd
            // or ResetToIdle.
            return m_phase;
    }
}

// --- The ray ------------------------------------------------------------------------------------

void ElectricEye::UpdateRay(float dt) {
    if (GetCurrentStateId() != CharStateBattleIdle || m_hero == nullptr) return;
    const float dx = std::fabs(m_hero->getPositionX() - getPositionX());
    // One ray per ray phase. It starts only when its origin is no higher than the top of the
    // hero's head and he is more than 100 but less than 250 points away; until then this is tried
    // again each step.
    if (!m_rayUsed && m_phase == Ray &&
        getPositionY() + m_blastOffset.y <= m_hero->getPositionY() + m_hero->getContentSize().height &&
        kRayMinDistance < dx && dx < kRayMaxDistance) {
        m_rayFiring = m_rayUsed = true;
        m_rayCooling = m_rayEntityOff = false;
        if (FTCAnimationHandle* handle = PlayAnimation(AnimEnemyAttackA, 0, 0.1f)) {
            handle->frameCallback = FTCAnimationCallback(this, &ElectricEye::OnRayFrame);
            handle->endCallback = FTCAnimationCallback(this, &ElectricEye::OnRayEnd);
        }
        SoundManager::Instance().PlayOwnedEffect(PrepareSoundKey(GetName()), kPrepareSound, false);
    }
    if (IsBlastVisible()) {
        m_blast->setScaleX(m_blast->getScaleX() + 1.5f);
        m_blast->setPosition(getPosition() + m_blastOffset);
        // The sensor sits at the middle of the stretched blast. The scale grows by 1.5 a step, so
        // the last offset is taken at 24, which is 12 sprite widths to the left; after that only
        // the picture grows on.
        if (m_blast->getScaleX() < 25.0f)
            m_raySensorOffset = CCPoint(-0.5f * m_blast->getContentSize().width * m_blast->getScaleX(), 0.0f);
        if (b2Body* body = m_rayEntity ? m_rayEntity->GetBody() : nullptr) {
            const CCPoint at = ScreenUtils::ScreenToPhysics(m_blast->getPosition() + m_raySensorOffset);
            body->SetTransform(b2Vec2(at.x, at.y), 0.0f);
        }
    }
    // A hero coming back to life ends the ray at once, without cooling, so that neither sound,
    // blast nor sensor carries over.
    if (HeroResurrecting()) {
        SoundManager::Instance().StopOwnedEffect(PrepareSoundKey(GetName()), kPrepareSound);
        m_rayFiring = false;
        if (m_blast != nullptr) m_blast->setVisible(false);
        m_rayCooling = false;
        SetRayActive(false);
    }
    if (m_rayCooling) {
        m_rayCoolTime += dt;
        if (m_rayCoolTime > 1.0f) m_rayCooling = false;
    }
    // Carries out the switching off that OnRayHit asked for.
    if (m_rayEntityOff) {
        SetRayActive(false);
        m_rayEntityOff = false;
    }
}

// Frame 46 fires the ray and frame 54 ends it. The visibility checks make a second call for the
// same frame do nothing.
void ElectricEye::OnRayFrame(void*, FTCAnimationEventArgs& args) {
    if (args.frame == 46 && m_blast != nullptr && !m_blast->isVisible()) {
        m_blast->setVisible(true);
        m_blast->setScaleX(0.0f);
        m_blast->setPosition(getPosition() + m_blastOffset);
        SoundManager::Instance().PlayEffect("electriceye_ray_attak");
        m_raySensorOffset = CCPoint(0.0f, 0.0f);
        if (!m_rayEntity) CreateRayEntity();
        // A ray pointing away from the hero is harmless.
        SetRayActive(m_hero != nullptr && getPositionX() > m_hero->getPositionX());
    } else if (args.frame == 54 && IsBlastVisible()) {
        m_blast->setVisible(false);
        m_rayFiring = false;
        m_rayCooling = true;
        m_rayCoolTime = 0.0f;
        SetRayActive(false);
    }
}

void ElectricEye::OnRayEnd(void*, FTCAnimationEventArgs&) { PlayAnimation(AnimStand, FTCCharacter::kLoop, 0.0f); }

// Made at the first ray and kept for later ones, which only switch it on and off.
void ElectricEye::CreateRayEntity() {
    m_rayEntity = std::make_unique<PhxEntity>(PhxKindProjectile, m_rayAttack);
    PhxProjectile description(7.0f, 0.1f, b2Vec2(4.0f, 0.0f), 0.0f, 0.0f);
    m_rayEntity->CreateBody(description);
    if (b2Body* body = m_rayEntity->GetBody()) {
        const CCPoint at = ScreenUtils::ScreenToPhysics(getPosition() + m_blastOffset);
        body->SetTransform(b2Vec2(at.x, at.y), 0.0f);
    }
}

void ElectricEye::SetRayActive(bool active) {
    if (m_rayEntity) m_rayEntity->SetActive(active);
}

// Only a flag is set, since Box2D forbids switching a body off while the world is stepping, which
// is when contacts are reported. UpdateRay does it on its next run.
void ElectricEye::OnRayHit(void* target, RangedAttackType*, RangedAttackType::ProjectileEventArgs&) {
    // One ray hurts once.
    static_cast<ElectricEye*>(target)->m_rayEntityOff = true;
}

// While the blast shows, the eye's damage is the ray's. A bite cannot start then, because
// UpdateJaw waits for the ray and its cooling to end.
int ElectricEye::GetDamage() {
    if (IsBlastVisible()) return static_cast<int>(GetAttackValue(kRayAttack));
    return m_damage;
}

// --- The jaw dive -------------------------------------------------------------------------------

void ElectricEye::UpdateJaw(float dt) {
    if (m_rayFiring || m_rayCooling || HeroResurrecting() || m_hero == nullptr) return;
    const float d2 = HeroDistanceSquared();
    if (m_liveFeelers <= 2) {
        // The fewer feelers are left, the sooner it dives: after 6 to 12 seconds with two, 2 to 4
        // with none. The hero must also be at least 150 points away, the root of the squared
        // limit.
        const float threshold = Random::Float(2.0f, 4.0f) * static_cast<float>(m_liveFeelers + 1);
        if (m_jawTime > threshold && m_phase == Hover && d2 >= kDiveDistanceSquared) {
            PlayAnimation(AnimAttackLegs, FTCCharacter::kLoop, 0.2f);
            m_phase = JawDive;
            m_jawEndStarted = m_jawHit = false;
        }
    }
    // Biting range is about 75 points. The flag keeps the bite animation from being restarted on
    // each step spent within it.
    if (m_phase == JawDive && d2 < kBiteDistanceSquared && !m_jawEndStarted) {
        if (FTCAnimationHandle* handle = PlayAnimation(AnimAttackTorso, 0, 0.1f)) {
            handle->frameCallback = FTCAnimationCallback(this, &ElectricEye::OnJawFrame);
            handle->endCallback = FTCAnimationCallback(this, &ElectricEye::OnJawEnd);
        }
        m_jawEndStarted = true;
    }
    m_jawTime += dt;
}

void ElectricEye::OnJawFrame(void*, FTCAnimationEventArgs& args) {
    // The bite lands once per dive, and the distance is measured again because the hero may have
    // got away since the animation began.
    if (args.frame != 2 || m_jawHit || m_phase != JawDive || m_hero == nullptr) return;
    if (HeroDistanceSquared() >= kBiteDistanceSquared) return;
    auto attack = std::make_shared<AttackData>();
    attack->target = m_hero;
    attack->attacker = this;
    for (const auto& zone : m_hero->GetTargetZones())
        if (zone->zone == TargetZoneTorso) attack->zone = zone.get();
    attack->point = CCPoint(0.0f, 0.5f * m_hero->getContentSize().height);
    SoundManager::Instance().PlayEffect("electriceye_attack");
    m_hero->OnAttacked(this, attack);
    m_jawHit = true;
    if (!m_bitten) {
        // It keeps bloodied jaws from its first bite on.
        m_bitten = true;
        if (FTCCharacter* figure = GetSkeleton()) figure->Overlays().Add(CreateOverlay(kBitOverlay));
    }
}

void ElectricEye::OnJawEnd(void*, FTCAnimationEventArgs&) {
    PlayAnimation(AnimStand, FTCCharacter::kLoop, 0.1f);
    // A departure ordered during the bite must not be undone by its end.
    if (m_phase != LeavePhase) m_phase = Hover;
    m_jawTime = 0.0f;
    m_jawEndStarted = false;
}

// --- Blows --------------------------------------------------------------------------------------

void ElectricEye::OnAttacked(IAttacker* attacker, const std::shared_ptr<AttackData>& attack) {
    if (m_phase == LeavePhase) return;
    Enemy::OnAttacked(attacker, attack);
    ++m_hitCount;
    // The hit animation may cut the bite short before OnJawEnd runs. Clearing the flag lets
    // UpdateJaw start the bite again while the dive lasts.
    m_jawEndStarted = false;
}

void ElectricEye::OnHealthChanged(const std::shared_ptr<AttackData>&, int damage, int hitPoints) {
    // The blow wears the feeler pool down; each time it runs out a feeler dies and the rest of the
    // blow goes on to the next feeler with a full pool.
    std::vector<Feeler*> live;
    for (Feeler* feeler : m_feelers)
        if (!feeler->IsDead()) live.push_back(feeler);
    // With a full pool of 10 and 4 left, a blow of 12 kills the first feeler and refills the pool;
    // the remaining 8 leave 2 for the next feeler, and the loop stops. Whatever is left after the
    // last live feeler is dropped.
    int rest = damage;
    for (Feeler* feeler : live) {
        feeler->PlayAnimation(AnimHit, 0, 0.2f);
        feeler->PlayAnimation(AnimStand, FTCCharacter::kLoop | FTCCharacter::kQueue, 0.2f);
        const int old = m_feelerPool;
        m_feelerPool = old - rest;
        if (m_feelerPool <= 0) {
            m_feelerPool = m_feelerPoolMax;
            KillFeeler(feeler);
        }
        rest -= old;
        if (rest <= 0) break;
    }
    auto hit = std::make_shared<CharacterAnimation>();
    hit->id = AnimHit;
    hit->name = "electric_eye_hit";
    if (FTCAnimationHandle* handle = PlayAnimationVariant(hit, 0, 0.0f))
        handle->endCallback = FTCAnimationCallback(this, &ElectricEye::OnHitEnd);
    if (hitPoints <= 0)
        OnKilled();
    else
        SoundManager::Instance().PlayEffect("electriceye_hit");
}

void ElectricEye::OnHitEnd(void*, FTCAnimationEventArgs&) { PlayAnimation(AnimStand, FTCCharacter::kLoop, 0.0f); }

b2Vec2 ElectricEye::GetHitImpulse(const AttackData&, bool, CharacterRagdollBone*& bone) {
    bone = GetRagdollBone("enemy_electric_eye_head");
    if (bone == nullptr) bone = GetRagdollRoot();
    // Drawn inside the call below, the two numbers could come in either order, since C++ does not
    // fix the order in which arguments are evaluated.
    const float across = Random::Float(5.0f, 10.0f);  // drawn before the rise, in this order
    const float up = Random::Float(5.0f, 15.0f);
    return b2Vec2(across, up);
}

std::shared_ptr<OverlaySettings> ElectricEye::CreateOverlay(int overlayId) {
    auto settings = std::make_shared<OverlaySettings>(0, "electric_eye_ragdoll", "");
    // Other ids yield settings without entries, not null.
    if (overlayId == kBitOverlay) {
        settings->AddEntry(OverlayEntry("enemy_electric_eye_head", CCPoint(0, 0), CCPoint(0, 0), 0.0f, true,
                                        "Outfit_jaws/enemy_electric_eye_head.png"));
        settings->AddEntry(OverlayEntry("enemy_electric_eye_jaw", CCPoint(0, 0), CCPoint(0, 0), 0.0f, true,
                                        "Outfit_jaws/enemy_electric_eye_jaw.png"));
    }
    return settings;
}

void ElectricEye::PlayDeathSound() { SoundManager::Instance().PlayEffect("electriceye_die"); }

void ElectricEye::ResetToIdle() {
    Enemy::ResetToIdle();
    PlayAnimation(AnimStand, FTCCharacter::kLoop, 0.1f);
    // Breaks off a dive or a ray phase, but never a departure.
    if (m_phase != LeavePhase) m_phase = Hover;
}

void ElectricEye::Leave() {
    m_phase = LeavePhase;
    // Lifts the ray's braking in Steer, which would otherwise hold back the climb out of the
    // scene.
    m_rayFiring = false;
    m_finished = true;
}

void ElectricEye::OnRemove() {
    Boss::OnRemove();
    for (Feeler* feeler : m_feelers) feeler->OnRemove();
    // The sprite only leaves the layer here; our reference lasts until the destructor, which
    // therefore checks for a parent again.
    if (m_blast != nullptr && m_blast->getParent() != nullptr) m_blast->removeFromParentAndCleanup(true);
    SetRayActive(false);
}

}  // namespace game
