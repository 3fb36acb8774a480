/*
 * Builds an enemy from its descriptor and drives it through the level. The constructor sets the
 * numbers and registers it, init creates the states, each with an ordered list of behaviours, and
 * Update copies the body's position to the node before it runs the state machine, the energy clock
 * and the update listeners. Blows come in through OnAttacked, which lowers the hit points and
 * leads either to Die or to the hit state. Contacts with other enemies are filtered in OnPreSolve,
 * which also records the neighbours that StaggerTouchingEnemies passes a hit on to.
 */
#include "Game/Enemies/Enemy.h"

#include <functional>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Enemies/EnemyAttackType.h"
#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Enemies/IEnemyWorld.h"
#include "Game/Enemies/IHealthBar.h"
#include "Game/Enemies/IUpdateListener.h"
#include "Game/Enemies/Behaviours/EnableAttack.h"
#include "Game/Enemies/Behaviours/EnableBlock.h"
#include "Game/Enemies/Behaviours/EnableFall.h"
#include "Game/Enemies/Behaviours/EnableMove.h"
#include "Game/Enemies/Behaviours/GroundMove.h"
#include "Game/Enemies/Behaviours/StandardAttack.h"
#include "Game/Enemies/Behaviours/StandardBlock.h"
#include "Game/Enemies/Behaviours/StandardDumping.h"
#include "Game/Enemies/Behaviours/StandardFall.h"
#include "Game/Enemies/Behaviours/StandardHit.h"
#include "Game/Enemies/MeleeAttackType.h"
#include "Game/Enemies/States/EnemyState.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/SoundLists.h"
#include "Game/Characters/EnemyStateFactory.h"
#include "Game/Characters/TrapAttacker.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhxCharacter.h"
#include "Game/Physics/PhxEntity.h"
#include "Game/Physics/PhysicsWorld.h"
#include "Game/Physics/TriggerUserData.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Settings/GameSettings.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

using engine::CCPoint;
using engine::CCSize;

namespace {

constexpr int kBlockSoundCount = 9;
constexpr int kClimbTriggerState = 8;

// Builds the behaviour at the end of the list, so the order of the calls is the order in which a
// state holds them.
template <typename T, typename... Args>
void Append(Enemy::Behaviours& list, Args&&... args) {
    list.push_back(std::make_unique<T>(std::forward<Args>(args)...));
}

}  // namespace

void Enemy::AnimationStartRelay::OnLoaded(FTCCharacter* skeleton) {
    if (m_inner != nullptr) m_inner->OnLoaded(skeleton);
}

void Enemy::AnimationStartRelay::OnReserved(FTCCharacter* skeleton) {
    if (m_inner != nullptr) m_inner->OnReserved(skeleton);
}

void Enemy::AnimationStartRelay::OnAnimationEnd(FTCCharacter* skeleton, const std::string& name) {
    if (m_inner != nullptr) m_inner->OnAnimationEnd(skeleton, name);
}

// Unlike the other events, a start goes to the enemy and is not forwarded to the inner delegate
// here.
void Enemy::AnimationStartRelay::OnAnimationStart(FTCCharacter* skeleton, const std::string& name) {
    m_owner.OnAnimationStart(skeleton, name);
}

void Enemy::AnimationStartRelay::OnAnimationFrame(FTCCharacter* skeleton, int frame) {
    if (m_inner != nullptr) m_inner->OnAnimationFrame(skeleton, frame);
}

void Enemy::AnimationStartRelay::OnAnimationLoop(FTCCharacter* skeleton, const std::string& name) {
    if (m_inner != nullptr) m_inner->OnAnimationLoop(skeleton, name);
}

Enemy::Enemy(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context, const std::string& name)
    : CharacterBase(name, context ? context->layer : nullptr, true, context ? context->preload : false),
      m_descriptor(descriptor) {
    // A missing context is replaced by a default one, so later code such as init can read
    // m_context without a null test.
    if (!context) context = std::make_unique<EnemyContext>();
    m_level = context->level;
    m_hitPoints = m_maxHitPoints = static_cast<int>(descriptor.HitPoints(m_level));
    m_damage = static_cast<int>(descriptor.Damage(m_level));
    m_attackEnergy = descriptor.energyMax;
    m_context = std::move(context);
    // The registry is given a plain pointer to this enemy, which is why the destructor begins by
    // removing it.
    EnemyRegistry::Instance().Add(this);
}

Enemy::~Enemy() {
    EnemyRegistry::Instance().Remove(this);
    // The relay is a member and dies with the enemy, so the skeleton gets its former delegate
    // back, but only if the relay is still the one installed.
    if (FTCCharacter* skeleton = GetSkeleton(); skeleton != nullptr && skeleton->GetDelegate() == &m_animationRelay)
        skeleton->SetDelegate(m_animationRelay.GetInner());
    // The base lets go of the attached nodes after this enemy's fields are gone.
    for (const auto& attached : m_attachedNodes) attached->removal = nullptr;
    m_healthBar.reset();
    m_alertIcon = nullptr;
    m_updateListeners.clear();
    m_entity.reset();
}

bool Enemy::IsThreatTo(CharacterBase& character) {
    return !IsDead() && EnemyRegistry::Instance().IsInAttackRange(this, &character, 0.0f);
}

bool Enemy::init() {
    // A preloaded enemy stops here and reports false: it gets no relay, states or health bar.
    if (!CharacterBase::init() || m_context->preload) return false;
    if (FTCCharacter* skeleton = GetSkeleton()) {
        // The old delegate must be read before the relay takes its place; otherwise the relay
        // would end up forwarding to itself.
        m_animationRelay.SetInner(skeleton->GetDelegate());
        skeleton->SetDelegate(&m_animationRelay);
    }
    CreateStates();

    // Make can give no bar, so each later use tests m_healthBar first.
    m_healthBar.reset(IHealthBar::Make(static_cast<float>(m_hitPoints)));
    if (m_healthBar) {
        engine::CCNode* node = m_healthBar->GetNode();
        m_healthBar->SetValue(static_cast<float>(m_hitPoints));
        node->setVisible(GameSettings::Instance().GetHealthbars());
        // The callback captures this enemy, and the destructor clears the removal callbacks so
        // that none runs on a half-destroyed object.
        AttachNode(node, CCPoint(0.0f, -5.0f), nullptr, [this](engine::CCNode*) { m_healthBar.reset(); });
    }
    // Replaces the full energy set by the constructor with a random amount, so enemies created
    // together do not all have the same energy.
    m_attackEnergy = Random::Float(0.0f, m_descriptor.energyMax);
    return true;
}

void Enemy::CreateStates() {
    EnemyStateFactory& factory = EnemyStateFactory::Instance();
    GetStateMachine().Reserve(EnemyStateFactory::EnemyStateIds().size());
    for (CharacterStateId id : EnemyStateFactory::EnemyStateIds()) {
        Behaviours list;
        switch (id) {
            case CharStateBattleIdle: list = GetIdle(); break;
            case CharStateMove: list = GetMove(); break;
            case CharStateFall: list = GetFall(); break;
            case CharStateBlock: list = GetBlock(); break;
            case CharStateAttack: list = GetAttack(); break;
            case CharStateHit: list = GetHit(); break;
            // The remaining states get an empty list, and their behaviour is left to the state
            // that the factory makes.
            default: break;
        }
        auto context = std::make_unique<EnemyStateContext>(this, std::move(list));
        // An id without a maker is a programming error of the game: the empty maker throws.
        std::unique_ptr<CharacterFSMState> state = factory.GetCreator(id)(context);
        GetStateMachine().AddState(std::move(state), id == CharStateBattleIdle);
    }
}

Enemy::Behaviours Enemy::GetIdle() {
    Behaviours list;
    list.reserve(5);
    // The order is a priority: falling comes first, a running taunt returns 1 ahead of blocking
    // and moving, and EnableMove must be last because it returns 1 every time.
    Append<EnableFall>(list, this);
    Append<EnableAttack>(list, true, this);
    Append<StandardDumping>(list, this);
    Append<EnableBlock>(list, this);
    Append<EnableMove>(list, this);
    return list;
}

Enemy::Behaviours Enemy::GetMove() {
    Behaviours list;
    list.reserve(2);
    // The fall check stands ahead of the walk, so a lost footing is looked at before GroundMove
    // sets a new velocity.
    Append<EnableFall>(list, this);
    Append<GroundMove>(list, this);
    return list;
}

Enemy::Behaviours Enemy::GetFall() {
    Behaviours list;
    Append<StandardFall>(list, this);
    return list;
}

Enemy::Behaviours Enemy::GetBlock() {
    Behaviours list;
    list.reserve(2);
    Append<EnableFall>(list, this);
    Append<StandardBlock>(list, this);
    return list;
}

Enemy::Behaviours Enemy::GetAttack() {
    Behaviours list;
    list.reserve(2);
    Append<EnableFall>(list, this);
    // The list of types is handed over whole, and StandardAttack owns them from here on.
    Append<StandardAttack>(list, this, GetAttackTypes());
    return list;
}

Enemy::Behaviours Enemy::GetHit() {
    Behaviours list;
    list.reserve(2);
    Append<EnableFall>(list, this);
    Append<StandardHit>(list, this);
    return list;
}

Enemy::AttackTypes Enemy::GetAttackTypes() {
    AttackTypes types;
    types.push_back(std::make_unique<MeleeAttackType>(GetAttackRange(), 0));
    return types;
}

void Enemy::PlayAttackSwingSound(EnemyAttackType*) {
    SoundManager::Instance().PlayEffect(SwordAttackSounds[Random::Int(0, 7)]);
}

float Enemy::GetBlockDuration() {
    // The weaker the enemy, the longer it guards: 80 of 100 hit points give 0.8 s, 50 give 1.5 s
    // and 25 give 2 s. A maximum of zero counts as a ratio of 0 and so gives the longest guard.
    const float ratio = m_maxHitPoints > 0 ? static_cast<float>(m_hitPoints) / static_cast<float>(m_maxHitPoints) : 0.0f;
    if (ratio > 0.6f) return 0.8f;
    if (ratio > 0.3f) return 1.5f;
    return 2.0f;
}

float Enemy::GetBlockInterval() { return Random::Float(0.6f, 1.2f); }

int32_t Enemy::SoundOwnerKey() const {
    static const int32_t key = static_cast<int32_t>(std::hash<std::string>()(GetName()));
    return key;
}

// --- Body ---------------------------------------------------------------------------------------

void Enemy::CreatePhysics() {
    CharacterBase::CreatePhysics();
    // Box sizes and offsets below are in metres, so the content size is converted first.
    const CCSize size = ScreenUtils::ScreenToPhysicsVector(getContentSize());
    const float w = size.width;
    const float h = size.height;
    const float t = IEnemyWorld::Instance().GetTileSizeInMetres().width;

    m_entity = std::make_unique<PhxEntity>(PhxKindEnemy, this);
    PhxCharacter description(1.0f);
    description.BodyDef().allowSleep = true;
    description.BodyDef().awake = true;
    description.BodyDef().bullet = false;
    description.BodyDef().enabled = true;
    // The narrow box carries the Enemy category. Its centre is raised by a tenth of a tile: with h
    // 2 and t 1 it lies at 1.1.
    description.AddBox(0.15f * w, h / 2.0f, b2Vec2(0.2f * t, h / 2.0f + 0.1f * t), 0.0f);
    b2FixtureDef& body = description.CurrentFixture();
    body.friction = 5.0f;
    body.restitution = 0.0f;
    // Zero density means that the fixture adds no mass to the body.
    body.density = 0.0f;
    body.filter.categoryBits = Collision::Enemy;
    body.filter.maskBits = Collision::EnemyMask;
    // The wide box only keeps enemies apart. Box2D needs the masks of both sides to agree, so with
    // this mask it can meet nothing but Spacing and Enemy fixtures.
    description.AddBox(w, h / 2.0f, b2Vec2(0.0f, h / 2.0f + 0.1f * t), 0.0f);
    b2FixtureDef& spacing = description.CurrentFixture();
    spacing.friction = 0.2f;
    spacing.restitution = 0.0f;
    spacing.density = 0.0f;
    spacing.filter.categoryBits = Collision::Spacing;
    spacing.filter.maskBits = Collision::Spacing | Collision::Enemy;
    m_entity->CreateBody(description);
}

void Enemy::onEnter() {
    CharacterBase::onEnter();
    // Counted once it is in the level: one made and left out (a kind lacking an animation) is not.
    if (!m_countedInLevel) {
        m_countedInLevel = true;
        RunStatistics::Instance().CountLevelEnemy();
    }
    if (b2Body* body = GetBody()) {
        // The body has to be moved to the node before the Update below, because Update copies the
        // body's position back and would otherwise throw away where the node was placed.
        const CCPoint metres = ScreenUtils::ScreenToPhysics(getPosition());
        body->SetTransform(b2Vec2(metres.x, metres.y), 0.0f);
    }
    Update(0.1f);
}

void Enemy::Update(float dt) {
    CharacterBase::Update(dt);
    b2Body* body = GetBody();
    // Without a body the states, the energy and the listeners all stand still.
    if (body == nullptr) return;
    const b2Vec2& at = body->GetPosition();
    setPosition(ScreenUtils::PhysicsToScreen(CCPoint(at.x, at.y)));
    GetStateMachine().Update(dt);
    // The timer is tested before dt is added and then starts from zero, dropping any excess. With
    // steps of 0.25 s the first gain comes on the fifth update and later ones every fourth.
    if (m_energyTimer >= 1.0f) {
        m_attackEnergy += m_descriptor.energyRegen;
        if (m_attackEnergy > m_descriptor.energyMax) m_attackEnergy = m_descriptor.energyMax;
        m_energyTimer = 0.0f;
    }
    m_energyTimer += dt;
    // By index: a listener may not add another, but keep the pass safe if one does.
    for (size_t i = 0; i < m_updateListeners.size(); ++i) m_updateListeners[i]->Update(dt);
}

bool Enemy::CanBeRemoved() {
    if (!CharacterBase::CanBeRemoved()) return false;
    // The attack types may still have work under way, so the attack state's behaviours are asked
    // even when another state is current. If that state is not of the expected class, the base's
    // answer stands.
    auto* attack = dynamic_cast<EnemyStateBehaviours*>(GetStateMachine().GetState(CharStateAttack));
    if (attack == nullptr) return true;
    for (const auto& behaviour : attack->GetBehaviours())
        if (!behaviour->AllowsRemoval()) return false;
    return true;
}

void Enemy::Disappear() {
    CharacterBase::Disappear();
    m_entity.reset();
}

// --- Blows --------------------------------------------------------------------------------------

void Enemy::OnAttacked(IAttacker* attacker, const std::shared_ptr<AttackData>& attack) {
    // A dead enemy ignores further blows, which also keeps Die from running and counting twice
    // through here.
    if (IsDead() || attack == nullptr) return;
    const bool blocked = (attacker == nullptr || !attacker->IgnoresBlock()) && GetCurrentStateId() == CharStateBlock;
    const float factor = attack->zone != nullptr ? attack->zone->damageFactor : 1.0f;
    const float attackerDamage = attacker != nullptr ? static_cast<float>(attacker->GetDamage()) : 0.0f;
    // The cast cuts off the fraction: a zone factor of 1.5 and an attacker damage of 15 give 22. A
    // blocked blow gives 0 but still goes through the calls below.
    const int damage = static_cast<int>((blocked ? 0.0f : 1.0f) * (factor * attackerDamage));
    m_hitPoints -= damage;
    OnDamaged(damage, blocked);

    if (blocked) {
        SoundManager::Instance().PlayEffect(SwordBlockSounds[Random::Int(0, kBlockSoundCount)]);
        ShowBlockEffect(attack);
    } else {
        PlayHitSound();
        ShowBloodEffect(attack);
    }
    // The value may be below zero here, as Die clamps it only afterwards: 5 hit points and 8
    // damage are reported as -3.
    OnHealthChanged(attack, damage, m_hitPoints);

    if (m_hitPoints <= 0) {
        Die(attack);
        return;
    }
    // Blocked blows, and those rounded down to nothing, end here without touching the bar or
    // staggering the enemy.
    if (damage < 1) return;
    if (m_healthBar) m_healthBar->SetValue(static_cast<float>(m_hitPoints));
    if (!CanBeStaggered()) return;
    const bool byTrap = dynamic_cast<TrapAttacker*>(attacker) != nullptr;
    // An ordinary blow does not interrupt an attack and needs a hit animation; a trap forces the
    // hit state in both cases.
    if ((HasAnimation(AnimHit) && GetCurrentStateId() != CharStateAttack) || byTrap)
        GetStateMachine().ChangeState(CharStateHit, attack);
}

void Enemy::Die(const std::shared_ptr<AttackData>& attack) {
    m_hitPoints = 0;
    HideHealthBar();
    // The dead flag is raised before the state changes, so that whatever runs on entering the
    // death state already finds the enemy dead.
    SetDead(true);
    GetStateMachine().ChangeState(CharStateDeath, attack);
    CountKill();
    PlayDeathSound();
    ShowAlert(false);
}

void Enemy::CountKill() {
    // Kinds that do not count as kills are left out of the statistics; a chieftain is recognised
    // by a variant id above 0.
    if (CountsAsKill())
        RunStatistics::Instance().OnEnemyKilled(static_cast<EnemyType>(m_descriptor.kind), m_level, m_chieftain.id > 0);
}

void Enemy::HideHealthBar() {
    if (m_healthBar) m_healthBar->GetNode()->setVisible(false);
}

void Enemy::OnBeginContact(PhxEntity* other, b2Contact*) {
    if (other == nullptr || other->GetKind() != PhxKindTrigger) return;
    auto* trigger = dynamic_cast<TriggerUserData*>(other->GetOwner());
    if (trigger == nullptr) return;
    if (trigger->toState == kClimbTriggerState) m_bumpEnabled = false;
    // The enemy has two fixtures, so a zone can report more than one contact; the IsDead test
    // keeps the kill from being counted again. No death state is entered on this path.
    if (trigger->type == TriggerDeadZone && !IsDead()) {
        m_hitPoints = 0;
        SetDead(true);
        CountKill();
    }
}

void Enemy::OnPreSolve(PhxEntity* other, b2Contact* contact) {
    if (other == nullptr || contact == nullptr || other->GetKind() != PhxKindEnemy) return;
    auto* enemy = dynamic_cast<Enemy*>(other->GetOwner());
    if (enemy == nullptr || enemy == this) return;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    b2Body* mine = GetBody();
    // Box2D does not promise which side is A, so the own fixture is found by its body.
    b2Fixture* own = a->GetBody() == mine ? a : b;
    b2Fixture* theirs = own == a ? b : a;
    // Compares the lower edges of the two fixtures, so enemies standing at clearly different
    // heights pass through each other.
    const float d = std::fabs(PhysicsWorld::FixtureBounds(own).lowerBound.y -
                              PhysicsWorld::FixtureBounds(theirs).lowerBound.y);
    const bool bothBlock = BlocksOtherEnemies() && enemy->BlocksOtherEnemies();
    // Box2D enables a contact again at each step, so the decision has to be repeated in every
    // pre-solve call.
    contact->SetEnabled(!IsDead() && !enemy->IsDead() && d < PassThroughHeight && bothBlock);
    // Only a neighbour further right goes into the set, so a touching pair is recorded by its left
    // member alone.
    if (enemy->getPositionX() <= getPositionX() || !bothBlock) return;
    if (contact->IsTouching()) {
        // The insert succeeds only for a new neighbour, so a lasting touch staggers once and not
        // at every step.
        if (m_touching.insert(enemy).second && d < PassThroughHeight) StaggerTouchingEnemies();
    } else {
        m_touching.erase(enemy);
    }
}

void Enemy::StaggerTouchingEnemies() {
    // A copy: a queued change runs later, but keep the pass independent of the set anyway.
    const std::set<Enemy*> touching = m_touching;
    // Each queued hit makes that enemy's StandardHit call this method in turn, so the stagger
    // travels along a row of touching enemies toward the right, where the set's members were when
    // recorded.
    for (Enemy* other : touching) {
        if (other->IsDead()) continue;
        other->QueueState(CharStateHit);
        m_bumpEnabled = other->m_bumpEnabled;
    }
}

void Enemy::Bump(bool pushRight) {
    // An enemy already in the hit state is left alone, so repeated bumps do not restart its
    // reaction.
    if (!m_bumpEnabled || IsDead() || GetCurrentStateId() == CharStateHit || !HasAnimation(AnimHit)) return;
    auto data = std::make_shared<AttackData>();
    data->target = this;
    data->attacker = IEnemyWorld::Instance().GetHero();
    data->zone = &TargetZone::Default();
    // The state comes before the velocity because StandardHit stops the body on entry and would
    // wipe out the push.
    SetState(CharStateHit, data);
    if (b2Body* body = GetBody(); body != nullptr && body->GetType() != b2_staticBody)
        body->SetLinearVelocity(b2Vec2(pushRight ? BumpSpeed : -BumpSpeed, 0.0f));
}

b2Vec2 Enemy::AdjustHitImpulse(const AttackData& attack, const b2Vec2& impulse) {
    if (attack.attacker == nullptr) return impulse;
    auto* trap = dynamic_cast<TrapAttacker*>(attack.attacker);
    // A projectile's impulse is mirrored sideways: (3, 2) becomes (-3, 2). For the others a push
    // velocity offered by the attacker wins over the given impulse.
    if (trap != nullptr && trap->GetKindId() == TrapAttacker::KindProjectile) return b2Vec2(-impulse.x, impulse.y);
    if (std::optional<b2Vec2> push = attack.attacker->GetPushVelocity(attack)) return *push;
    return impulse;
}

void Enemy::MakeChieftain() {
    if (m_descriptor.chieftainVariants.empty()) return;
    const ChieftainVariant& variant = m_descriptor.chieftainVariants.front();
    // The factors apply to the current values, so a damage of 10 with a factor of 1.5 becomes 15,
    // and a second call would multiply again. Call this on an unhurt enemy, since the maximum is
    // taken from the present hit points.
    m_damage = static_cast<int>(static_cast<float>(m_damage) * variant.damageFactor);
    m_hitPoints = m_maxHitPoints = static_cast<int>(static_cast<float>(m_hitPoints) * variant.hpFactor);
    if (m_healthBar) {
        // The maximum is raised before the value, so the bar never gets a value above its range
        // when the factor is over 1.
        m_healthBar->SetMaximum(static_cast<float>(m_hitPoints));
        m_healthBar->SetValue(static_cast<float>(m_hitPoints));
    }
    m_chieftain = variant;
    ApplyChieftainLook();
}

void Enemy::ShowAlert(bool show) {
    if (!ShowsAlertIcon()) return;
    using namespace engine;
    // The icon is made on first use and kept; if the sprite cannot be made, the next call tries
    // again.
    if (m_alertIcon == nullptr) {
        m_alertIcon = TextureManager::Instance().CreateSprite("exclamation_mark_small.png", 1);
        if (m_alertIcon == nullptr) return;
        // Starts invisible, so a first call that hides the alert shows no flash.
        m_alertIcon->setOpacity(0);
        AttachNode(m_alertIcon, CCPoint(0.0f, 1.3f * getContentSize().height), nullptr,
                   [this](CCNode*) { m_alertIcon = nullptr; });
    }
    // The blink repeats forever and would keep changing the opacity against the fade-out if it
    // were not stopped first.
    m_alertIcon->stopAllActions();
    if (show && !IsDead()) {
        m_alertIcon->runAction(CCRepeatForever::create(
            CCSequence::createWithTwoActions(CCFadeTo::create(0.1f, 255), CCFadeTo::create(0.1f, 0))));
    } else {
        m_alertIcon->runAction(CCFadeTo::create(0.2f, 0));
    }
}

}  // namespace game
