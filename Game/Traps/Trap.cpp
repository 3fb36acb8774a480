/*
 * Runs the life cycle the trap kinds share. Construction takes over the context and enters the
 * trap in a live set, init reads the armed state, the first update in a running scene applies it,
 * and destruction withdraws the trap from the pause registry and the signs. A contact on the
 * trigger sensor passes through OnBeginContact to the kind's OnTriggered; a hit goes through
 * Attack, which hands the target an AttackData naming this trap as attacker. Two warning signs,
 * one per screen side, are shared by the traps, so the latest to show one owns it.
 */
#include "Game/Traps/Trap.h"

#include <algorithm>
#include <set>

#include "Game/Assets/BatchNodeLayer.h"
#include "Game/Assets/SoundManager.h"
#include "Game/Assets/TextureManager.h"
#include "Game/Characters/AttackData.h"
#include "Game/Characters/CharacterBase.h"
#include "Game/Foundation/PauseRegistry.h"
#include "Game/LevelFramework/ILevelObjectHost.h"
#include "Game/Physics/PhxCharacterTrigger.h"
#include "Game/Progress/RunStatistics.h"
#include "Game/Utils/ScreenUtils.h"

namespace game {
namespace {

// The sprite pointer is good for as long as the HUD that holds it, so ResetWarningSigns must clear
// the slots before another level's HUD is used.
struct WarningSign {
    engine::CCSprite* sprite = nullptr;  // a child of the HUD, not retained
    Trap* owner = nullptr;
};
WarningSign g_signs[2];  // left, right
std::set<const Trap*> g_live;  // every trap that exists

constexpr float kTriggerHalfWidth = 0.6f;       // metres
constexpr float kTriggerHalfHeight = 0.1f;      // metres
constexpr float kSurpriseHalfHeight = 100.0f;   // metres: any height at the trap's x
constexpr float kPlateSinkSeconds = 1.0f;
constexpr float kHitPointDrop = 10.0f;          // design points below the contact point

}  // namespace

// The context is moved from here, leaving the caller's pointer empty. Members are initialised in
// declaration order, so m_level must stay declared before m_context: the other way round it would
// read the emptied pointer and come out as 0.
Trap::Trap(const TrapDescriptor& descriptor, std::unique_ptr<TrapContext>& context)
    : PhysicsObject(context ? context->layer : nullptr),
      TrapAttacker(descriptor.kind),
      m_level(context ? context->level : 0),
      m_descriptor(descriptor),
      m_context(std::move(context)) {
    if (m_context) PropertyParser::Parse(m_properties, m_context->props);
    g_live.insert(this);
}

Trap::~Trap() {
    g_live.erase(this);
    PauseRegistry::Instance().Remove(this);
    // One trap can own both signs, so the loop checks each. The sprite is hidden and not removed,
    // because the next trap to warn on that side reuses it.
    for (WarningSign& sign : g_signs) {
        if (sign.owner == this && sign.sprite != nullptr) {
            sign.sprite->stopAllActions();
            sign.sprite->setVisible(false);
        }
        if (sign.owner == this) sign.owner = nullptr;  // its blink can no longer call back here
    }
    m_triggerEntity.reset();
    if (m_triggerSprite != nullptr) m_triggerSprite->release();  // it stays with its segment's layer
    if (m_sprite != nullptr) m_sprite->release();
    m_sprite = nullptr;
}

// Retains the new sprite before releasing the old, so passing the sprite already held cannot
// destroy it in between. Null just drops the current one.
void Trap::SetSprite(engine::CCSprite* sprite) {
    if (sprite != nullptr) sprite->retain();
    if (m_sprite != nullptr) m_sprite->release();
    m_sprite = sprite;
}

// Clearing m_sprite makes a second call do nothing and keeps the destructor from releasing the
// same reference again.
void Trap::OnRemove() {
    if (m_sprite == nullptr) return;
    m_sprite->removeFromParentAndCleanup(true);
    m_sprite->release();
    m_sprite = nullptr;
}

bool Trap::init() {
    if (!CCNode::init()) return false;
    // The mere presence of "off" disarms the trap, whatever its value. The flag is set directly;
    // the virtual SetArmed follows in the first running Update.
    m_armed = m_properties.count("off") == 0;
    PauseRegistry::Instance().Add(this, false);
    return true;
}

void Trap::setPosition(const engine::CCPoint& position) {
    PhysicsObject::setPosition(position);
    // The sprite's place comes from the context and not from the argument, so moving the node
    // elsewhere leaves the sprite where it was in its layer.
    if (m_sprite != nullptr && m_context) m_sprite->setPosition(m_context->localPosition + m_spriteOffset);
}

void Trap::Update(float) {
    if (m_firstUpdate && isRunning()) {
        SetArmed(m_armed);
        m_firstUpdate = false;
    }
}

engine::CCSprite* Trap::CreateSprite(const std::string& frame) {
    engine::CCSprite* sprite = TextureManager::Instance().CreateSprite(frame, 1);
    return sprite != nullptr ? sprite : engine::CCSprite::create();
}

void Trap::CreateTrigger(const engine::CCPoint& worldPoint, const engine::CCPoint& localPoint) {
    // A second call replaces the plate and the sensor, but m_triggered is kept: a trap that has
    // gone off stays spent.
    if (m_triggerSprite != nullptr) {
        m_triggerSprite->removeFromParentAndCleanup(true);
        m_triggerSprite->release();
        m_triggerSprite = nullptr;
    }
    m_surprise = m_properties.count("surprise") != 0;
    // These are half extents: the plate's sensor is 1.2 by 0.2 metres, a surprise sensor 1.2 by
    // 200.
    const b2Vec2 half(kTriggerHalfWidth, m_surprise ? kSurpriseHalfHeight : kTriggerHalfHeight);
    m_triggerEntity = std::make_unique<PhxEntity>(PhxKindTrigger, this);
    PhxCharacterTrigger body(half, b2Vec2(0.0f, 0.0f), false);
    m_triggerEntity->CreateBody(body);
    if (b2Body* b = m_triggerEntity->GetBody()) {
        const engine::CCPoint metres = ScreenUtils::ScreenToPhysics(worldPoint);
        b->SetTransform(b2Vec2(metres.x, metres.y), 0.0f);
    }
    // A surprise trap gets no plate, so m_triggerSprite stays null and OnBeginContact skips the
    // sound and the sinking.
    if (!m_surprise) {
        m_triggerSprite = CreateSprite("trap_trigger_01.png");
        m_triggerSprite->retain();
        if (m_layer != nullptr) m_layer->AddSprite(m_triggerSprite, 2, 1);
        m_triggerSprite->setPosition(localPoint);
    }
}

bool Trap::Touches(b2Contact* contact, const PhxEntity* entity) {
    if (contact == nullptr || entity == nullptr) return false;
    for (b2Fixture* fixture : {contact->GetFixtureA(), contact->GetFixtureB()}) {
        auto* data = reinterpret_cast<FixtureUserData*>(fixture->GetUserData().pointer);
        if (data != nullptr && data->entity == entity) return true;
    }
    return false;
}

// A rejected contact leaves m_triggered false, so a dead character, or an enemy at a surprise
// trap, does not use up the single shot.
void Trap::OnBeginContact(PhxEntity*, b2Contact* contact) {
    if (!m_triggerEntity || m_triggered) return;
    if (!Touches(contact, m_triggerEntity.get())) return;
    CharacterBase* character = GetContactCharacter(contact);
    if (character == nullptr || (m_surprise && character->IsEnemy())) return;
    // The kind's handler runs before m_triggered is set, so IsTriggered still answers false inside
    // it.
    OnTriggered();
    if (m_triggerSprite != nullptr) {
        SoundManager::Instance().PlayEffect("trigger_hit");
        const float depth = m_triggerSprite->getContentSize().height;
        // The plate sinks by its own height, quickly at first and slower towards the end.
        m_triggerSprite->runAction(engine::CCEaseOut::create(
            engine::CCMoveBy::create(kPlateSinkSeconds, engine::CCPoint(0.0f, -depth)), 2.0f));
    }
    m_triggered = true;
}

// The owner of a fixture's entity may be something other than a character, hence the dynamic_cast.
// The first character found settles the result: if it is dead, the answer is null and the other
// fixture is not looked at.
CharacterBase* Trap::GetContactCharacter(b2Contact* contact) {
    if (contact == nullptr) return nullptr;
    for (b2Fixture* fixture : {contact->GetFixtureA(), contact->GetFixtureB()}) {
        auto* data = reinterpret_cast<FixtureUserData*>(fixture->GetUserData().pointer);
        if (data == nullptr || data->entity == nullptr) continue;
        auto* character = dynamic_cast<CharacterBase*>(data->entity->GetOwner());
        if (character != nullptr) return character->IsDead() ? nullptr : character;
    }
    return nullptr;
}

int Trap::GetDamage() { return m_descriptor.DamageAt(m_level); }

const TargetZone* Trap::SelectTargetZone(CharacterBase* target) {
    return target != nullptr ? target->SelectTargetZone(target) : nullptr;
}

// The hit point is relative to the target's position, at x 0. Without a contact it lies at half
// the target's height. With one, a contact at y 150 on a target standing at y 100 gives 150 - 10 -
// 100 = 40.
void Trap::Attack(CharacterBase* target, float knockDown, b2Contact* contact) {
    if (target == nullptr) return;
    float y = target->getContentSize().height * 0.5f;
    if (contact != nullptr) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const engine::CCPoint p =
            ScreenUtils::PhysicsToScreen(engine::CCPoint(manifold.points[0].x, manifold.points[0].y));
        y = p.y - kHitPointDrop - target->getPosition().y;
    }
    auto attack = std::make_shared<AttackData>();
    attack->target = target;
    attack->attacker = this;
    attack->zone = SelectTargetZone(target);
    attack->point = engine::CCPoint(0.0f, y);
    attack->knockDown = knockDown;
    if (attack->zone == nullptr) return;  // a target that offers no zone is not hurt
    target->OnAttacked(this, attack);
}

// Marking a character again restarts its contact time but adds no second entry to m_hitList.
void Trap::MarkHit(CharacterBase* character) {
    m_hitSet[character] = true;
    m_contactTimes[character] = 0.0f;
    if (std::find(m_hitList.begin(), m_hitList.end(), character) == m_hitList.end()) m_hitList.push_back(character);
}

bool Trap::WasHit(CharacterBase* character) const { return character != nullptr && m_hitSet.count(character) != 0; }

// Time counts only for a character that MarkHit has entered; for others this returns 0 and stores
// nothing. After a mark, two steps of 0.1 return 0.1 and then 0.2.
float Trap::AddContactTime(CharacterBase* character, float dt) {
    auto it = m_contactTimes.find(character);
    if (it == m_contactTimes.end()) return 0.0f;
    it->second += dt;
    return it->second;
}

void Trap::ForgetHit(CharacterBase* character) {
    m_hitList.erase(std::remove(m_hitList.begin(), m_hitList.end(), character), m_hitList.end());
    m_hitSet.erase(character);
}

bool Trap::ShouldShowBlood() const {
    ILevelObjectHost* host = ILevelObjectHost::Current();
    CharacterBase* hero = host != nullptr ? host->GetHero() : nullptr;
    // Without a level, a hero or a hit on the hero, blood is shown and immortality is not asked
    // about.
    if (hero == nullptr || std::find(m_hitList.begin(), m_hitList.end(), hero) == m_hitList.end()) return true;
    return !RunStatistics::Instance().IsImmortal();
}

void Trap::ShowWarningSign(bool leftSide) {
    WarningSign& sign = g_signs[leftSide ? 0 : 1];
    if (sign.sprite != nullptr) {
        // The earlier blink must stop first, or its closing callback would hide the sign in the
        // middle of the new one.
        sign.sprite->stopAllActions();
    } else {
        ILevelObjectHost* host = ILevelObjectHost::Current();
        engine::CCNode* hud = host != nullptr ? host->GetHudLayer() : nullptr;
        // The slot stays empty here, so a later call tries again once there is a HUD.
        if (hud == nullptr) return;
        sign.sprite = CreateSprite("exclamation_mark.png");
        ScreenUtils::NodeSetPosOnScreen(sign.sprite, leftSide ? 0x42 : 0x44,
                                        engine::CCPoint(leftSide ? 15.0f : -15.0f, 30.0f), true);
        sign.sprite->setOpacity(0);
        hud->addChild(sign.sprite, kWarningZ);
    }
    sign.owner = this;
    sign.sprite->setVisible(true);
    engine::CCSprite* sprite = sign.sprite;
    // Eight blinks of 0.1 s in and 0.1 s out last 1.6 s, then the sign is hidden. The callback
    // captures the sprite and not the trap, so it does not depend on the trap still existing.
    sign.sprite->runAction(engine::CCSequence::createWithTwoActions(
        engine::CCRepeat::create(engine::CCSequence::createWithTwoActions(engine::CCFadeTo::create(kWarningBlinkSeconds, 255),
                                                                          engine::CCFadeTo::create(kWarningBlinkSeconds, 0)),
                                 8),
        engine::CCCallFunc::create([sprite] { sprite->setVisible(false); })));
}

engine::CCSprite* Trap::GetWarningSign(bool leftSide) { return g_signs[leftSide ? 0 : 1].sprite; }

// Compares the address without reading through it, so a pointer to a destroyed trap may be passed.
bool Trap::IsLive(const Trap* trap) { return trap != nullptr && g_live.count(trap) != 0; }

size_t Trap::GetLiveCount() { return g_live.size(); }

void Trap::ResetWarningSigns() {
    for (WarningSign& sign : g_signs) sign = WarningSign{};
}

// The kind is told whether the level's pause counter is above zero; without a level it is told
// true.
void Trap::Pause() {
    ILevelObjectHost* host = ILevelObjectHost::Current();
    OnPause(host != nullptr ? host->GetPauseCounter() > 0 : true);
}

// The flag is true only once the counter is back at zero, so a kind can tell a partial resume, say
// with the counter at 1, from the real one.
void Trap::Resume() {
    ILevelObjectHost* host = ILevelObjectHost::Current();
    OnResume(host != nullptr ? host->GetPauseCounter() == 0 : true);
}

}  // namespace game
