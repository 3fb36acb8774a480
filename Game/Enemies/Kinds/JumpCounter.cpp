/*
 * Lets a big enemy answer a hero who jumps over it. A sensor that follows the owner's body reports
 * the hero, and OnHeroContact decides whether a counter starts. From there the animation drives
 * it: one frame deals the blow and the end callback closes the counter, with a time-out in Update
 * as the second way out. While it is active the owner's bumping is off and GetPush supplies the
 * knock-back.
 */
#include "Game/Enemies/Kinds/JumpCounter.h"

#include "Game/Assets/SoundManager.h"
#include "Game/Characters/AttackData.h"
#include "Game/Enemies/Enemy.h"
#include "Game/Enemies/IEnemyWorld.h"
#include "Game/Foundation/GameEnums.h"
#include "Game/Foundation/Random.h"
#include "Game/Foundation/SoundLists.h"
#include "Game/Physics/CollisionCategories.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Physics/PhxEntity.h"

namespace game {

namespace {

// A static sensor box that meets what the mask names.
class JumpSensorDesc : public BodyDesc {
public:
    explicit JumpSensorDesc(const JumpCounterParams& params) {
        BodyDef().type = b2_staticBody;
        BodyDef().fixedRotation = true;
        AddBox(params.sensorHalfSize.x, params.sensorHalfSize.y, params.sensorCentre, params.sensorAngle);
        SetSensorFilter(Collision::CharacterTrigger, params.sensorMask);
    }
};

}  // namespace

// Both arguments are kept as references, so the owner and the parameters must outlive the counter.
JumpCounter::JumpCounter(Enemy& owner, const JumpCounterParams& params) : m_owner(owner), m_params(params) {}

// Defined here because the header only declares PhxEntity, and the unique_ptr needs the full type
// to delete it.
JumpCounter::~JumpCounter() = default;

void JumpCounter::CreateSensor() {
    m_sensor = std::make_unique<PhxEntity>(PhxKindTrigger, &m_owner);
    JumpSensorDesc description(m_params);
    m_sensor->CreateBody(description);
    m_sensor->AddContactHandlerForKind(PhxKindHero, [this](b2Contact*, PhxEntity*, PhxEntity*) { OnHeroContact(); });
}

void JumpCounter::Update(float dt) {
    // A static body does not move by itself, so it is placed anew on each update. The angle stays
    // 0: the sensor follows the owner's position but not its rotation.
    if (b2Body* body = m_owner.GetBody(); body != nullptr && m_sensor && m_sensor->GetBody() != nullptr)
        m_sensor->GetBody()->SetTransform(body->GetPosition(), 0.0f);
    // The time is compared before it is advanced. With steps of 0.25 s it reads exactly 1.0 on the
    // fifth update, which is not enough, and the counter stops on the sixth. This also ends a
    // counter whose animation never started.
    if (m_active && m_time > TimeOut) Stop();
    m_time += dt;
}

void JumpCounter::OnHeroContact() {
    CharacterBase* hero = IEnemyWorld::Instance().GetHero();
    if (hero == nullptr || m_owner.IsDead()) return;
    b2Body* heroBody = hero->GetBody();
    const float rising = heroBody != nullptr ? heroBody->GetLinearVelocity().y : 0.0f;
    if (hero->GetCurrentStateId() != CharStateJump || m_active) return;
    if (!(hero->getPositionX() < m_owner.getPositionX())) return;
    // A rising hero just has to be above the enemy, while one who falls, hangs still or has no
    // body must clear fallingHeight too. With 40 points and an enemy at height 100, a rising hero
    // counts at 110, a falling one above 140.
    const float threshold = rising > 0.0f ? 0.0f : m_params.fallingHeight;
    if (!(hero->getPositionY() > m_owner.getPositionY() + threshold)) return;

    m_active = true;
    m_owner.SetBumpEnabled(false);
    m_hitDone = false;
    m_time = 0.0f;
    // The state changes before the animation starts, so that whatever entering idle plays cannot
    // replace the counter.
    m_owner.SetState(CharStateBattleIdle);
    if (FTCCharacter* figure = m_owner.GetSkeleton()) {
        if (FTCAnimationHandle* handle =
                figure->PlayAnimation(m_params.animation, 0, BlendTime, engine::CCPoint(0.0f, 0.0f), 0)) {
            handle->frameCallback = FTCAnimationCallback(this, &JumpCounter::OnCounterFrame);
            handle->endCallback = FTCAnimationCallback(this, &JumpCounter::OnCounterEnd);
        }
    }
    m_owner.SetFlipped(hero->getPositionX() > m_owner.getPositionX());
}

void JumpCounter::OnCounterFrame(void*, FTCAnimationEventArgs& args) {
    if (m_hitDone || args.frame != m_params.hitFrame) return;
    CharacterBase* hero = IEnemyWorld::Instance().GetHero();
    if (hero == nullptr) return;
    // A hero out of reach on the hit frame escapes: m_hitDone stays false, but that frame has
    // passed.
    if (!(hero->getPositionY() - m_owner.getPositionY() < m_owner.getContentSize().height + m_params.reachAboveHeight))
        return;
    m_heroOnRight = hero->getPositionX() > m_owner.getPositionX();
    auto attack = std::make_shared<AttackData>();
    attack->target = hero;
    attack->attacker = &m_owner;
    attack->zone = hero->SelectTargetZone(hero);
    attack->point = engine::CCPoint(0.0f, hero->getContentSize().height * 0.5f);
    attack->knockDown = KnockDown;
    SoundManager::Instance().PlayEffect(SwordAttackSounds[Random::Int(0, 7)]);
    // Set before the blow lands, as is m_heroOnRight, so that code run from OnAttacked sees the
    // hit as done and gets the push for the right side.
    m_hitDone = true;
    hero->OnAttacked(&m_owner, attack);
}

void JumpCounter::OnCounterEnd(void*, FTCAnimationEventArgs&) { Stop(); }

void JumpCounter::Stop() {
    m_active = false;
    m_owner.SetBumpEnabled(true);
}

// Empty while no counter runs, so the caller can fall back on its usual push. Only x is mirrored:
// (4, 3) becomes (-4, 3) for a hero on the left.
std::optional<b2Vec2> JumpCounter::GetPush() const {
    if (!m_active) return std::nullopt;
    return m_heroOnRight ? m_params.pushRight : b2Vec2(-m_params.pushRight.x, m_params.pushRight.y);
}

}  // namespace game
