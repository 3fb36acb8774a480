/*
 * Creates an enemy whose figure and separate attack effect move together, and which launches a
 * homing star made of two sprites. Each step the effect is advanced and moved to the feeler's
 * position before the enemy's own update runs. The star's launch calls back into the code that
 * decorates it, while the effect is shown by a separate call and hides itself when its animation
 * ends. Blows do not bring about its death: Kill puts it straight into the death state.
 */
#include "Game/Bosses/Feeler.h"

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/FTCPrototypeCache.h"
#include "Game/Assets/FTCSettings.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Foundation/Random.h"
#include "Game/LevelFramework/HomingProjectile.h"
#include "Game/LevelFramework/ProjectileDef.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {

using engine::CCPoint;

namespace {
constexpr int kFigureZ = 4;  // inside the characters' batch
constexpr int kFigureLayerZ = 2;
}  // namespace

// The new object starts with one reference, which autorelease hands to the pool, so a caller that
// wants to keep the feeler must retain it or add it to a parent. When init fails, the destructor
// also lets go of an effect already made.
Feeler* Feeler::Create(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context, const CCPoint& offset) {
    auto* feeler = new Feeler(descriptor, std::move(context), offset);
    if (!feeler->init()) {
        delete feeler;
        return nullptr;
    }
    feeler->autorelease();
    return feeler;
}

Feeler::Feeler(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context, const CCPoint& offset)
    : Enemy(descriptor, std::move(context), "electric_eye"), m_offset(offset) {}

Feeler::~Feeler() {
    if (m_effect != nullptr) {
        // The feeler's own reference keeps the effect alive while it is taken from its parent, so
        // the release has to come last.
        if (m_effect->getParent() != nullptr) m_effect->removeFromParentAndCleanup(true);
        m_effect->release();
    }
}

std::shared_ptr<FTCSettings> Feeler::LoadSettings() { return FTCSettings::Load("feeler"); }

bool Feeler::init() {
    // Made and retained before Enemy::init, so the effect's figure is loaded even when that call
    // returns false and ends init early.
    m_effect = FTCPrototypeCache::Create("electric_eye", "electric_eye", FTCCharacter::kLoadBinary, nullptr);
    if (m_effect != nullptr) m_effect->retain();
    if (!Enemy::init()) return false;
    if (m_effect != nullptr) {
        if (BatchNodeLayer* layer = GetLayer()) layer->AddSprite(m_effect, kFigureZ, kFigureLayerZ);
        m_effect->setVisible(false);
    }
    AddAnimation(AnimStand, "feeler_idle");
    AddAnimation(AnimHit, "feeler_hit");
    AddAnimation(AnimEnemyAttackA, "feeler_attack", 2);
    AddAnimation(AnimRagdoll, "feeler_ragdoll");
    HideHealthBar();
    setContentSize(engine::CCSize(20.0f, 50.0f));
    return true;
}

void Feeler::onEnter() {
    Enemy::onEnter();
    PlayAnimation(AnimStand, FTCCharacter::kLoop | FTCCharacter::kRandomStart, 0.0f);
}

void Feeler::Update(float dt) {
    if (m_effect != nullptr) {
        m_effect->Update(dt);
        m_effect->setPosition(getPosition());
    }
    Enemy::Update(dt);
}

Enemy::AttackTypes Feeler::GetAttackTypes() {
    auto star = std::make_unique<HomingProjectile>("star_back.png", "enemy_electric_eye_feeler_end", 0.05f, 180.0f,
                                                   6.0f, -0.2f, 0.2f, 1.5f);
    auto attack = std::make_unique<RangedAttackType>(this, std::move(star), kStarMinRange, kStarMaxRange, AnimEnemyAttackA);
    attack->onLaunched = RangedAttackType::Callback{this, &Feeler::OnProjectileLaunched};
    // Only a plain pointer is kept, as ownership leaves with the returned list. GetStarAttack is
    // therefore usable only as long as the owner of that list keeps the attack.
    m_starAttack = attack.get();
    AttackTypes types;
    types.push_back(std::move(attack));
    return types;
}

void Feeler::OnProjectileLaunched(void* target, RangedAttackType*, RangedAttackType::ProjectileEventArgs& args) {
    (void)target;
    if (args.projectile == nullptr || args.projectile->sprite == nullptr) return;
    using namespace engine;
    CCSprite* back = args.projectile->sprite;
    if (CCSprite* front = TextureManager::Instance().CreateSprite("star_front.png", 1)) {
        const CCSize size = back->getContentSize();
        // A child is placed from its parent's lower left corner, so half the content size centres
        // it: a 40 by 40 back puts the front at (20, 20).
        front->setPosition(CCPoint(size.width / 2.0f, size.height / 2.0f));
        back->addChild(front);
        front->runAction(CCRepeatForever::create(CCSequence::createWithTwoActions(
            CCEaseSineInOut::create(CCRotateBy::create(1.0f, 360.0f)),
            CCEaseSineInOut::create(CCRotateBy::create(1.0f, -360.0f)))));
    }
    // One round lasts four seconds: four pairs of quarter-second scalings take two, then a full
    // turn each way takes one second apiece. The front, as a child, takes part in all of this on
    // top of its own two-second swing.
    CCArray* pulse = CCArray::create();
    for (int i = 0; i < 4; ++i) {
        pulse->addObject(CCScaleTo::create(0.25f, 1.05f));
        pulse->addObject(CCScaleTo::create(0.25f, 0.95f));
    }
    pulse->addObject(CCEaseSineInOut::create(CCRotateBy::create(1.0f, -360.0f)));
    pulse->addObject(CCEaseSineInOut::create(CCRotateBy::create(1.0f, 360.0f)));
    back->runAction(CCRepeatForever::create(CCSequence::create(pulse)));
    // Makes the front star fade together with the back one.
    back->setCascadeOpacityEnabled(true);
    SoundManager::Instance().PlayEffect("electriceye_feeler_attack");
}

void Feeler::ShowAttackEffect() {
    if (m_effect == nullptr) return;
    m_effect->setVisible(true);
    if (FTCAnimationHandle* handle = m_effect->PlayAnimation("feeler_attack_effect", 0, 0.0f))
        handle->endCallback = FTCAnimationCallback(this, &Feeler::HideEffect);
}

void Feeler::HideEffect(void*, FTCAnimationEventArgs&) {
    if (m_effect != nullptr) m_effect->setVisible(false);
}

void Feeler::Kill(CharacterBase* hero) {
    SyncBodyToNode();
    // OnAttacked is empty for a feeler, so the death state gets an attack built here, with the
    // hero as its attacker.
    auto attack = std::make_shared<AttackData>();
    attack->target = this;
    attack->attacker = hero;
    attack->zone = &TargetZone::Default();
    SetState(CharStateDeath, attack);
    SetDead(true);
    if (m_effect != nullptr) m_effect->setVisible(false);
    PlayDeathSound();
}

std::optional<b2Vec2> Feeler::GetPushVelocity(const AttackData&) {
    const int across = Random::Int(3, 8);  // drawn before the rise, in this order
    const int up = Random::Int(2, 5);
    return b2Vec2(static_cast<float>(across), static_cast<float>(up));
}

b2Vec2 Feeler::GetHitImpulse(const AttackData&, bool, CharacterRagdollBone*& bone) {
    const char* part = "enemy_electric_eye_feeler_07";
    // The second draw is made only when the first is above 30. With evenly spread draws about 30
    // blows in 100 take part 01, about 21 take part 04 and the rest keep part 07.
    if (Random::Int(0, 101) <= 30)
        part = "enemy_electric_eye_feeler_01";
    else if (Random::Int(0, 101) <= 30)
        part = "enemy_electric_eye_feeler_04";
    bone = GetRagdollBone(part);
    if (bone == nullptr) bone = GetRagdollRoot();
    // Drawn in two statements because C++ leaves the evaluation order of constructor arguments
    // open.
    const float across = Random::Float(-1.0f, 1.0f);
    const float up = Random::Float(-1.0f, 1.0f);
    return b2Vec2(across, up);
}

void Feeler::PlayDeathSound() { SoundManager::Instance().PlayEffect("electriceye_feeler_die"); }

}  // namespace game
