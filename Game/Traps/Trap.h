#pragma once
// The base of every trap kind (saws, blades, smashers, stones, the arrow trap, spears, bear traps,
// trunks, trap triggers, teleports): a physics object built by the trap factory from its kind's
// descriptor and a context, with the trap level and the damage it deals, its parsed "props", the
// armed state a trap trigger toggles, the one-shot trigger sensor with its floor plate, the hit
// bookkeeping, the two shared blinking warning signs and pausing with the level.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Characters/TrapAttacker.h"
#include "Game/Foundation/IPauseable.h"
#include "Game/Foundation/PropertyParser.h"
#include "Game/Physics/PhysicsObject.h"
#include "Game/Traps/TrapDescriptor.h"

class b2Contact;

namespace game {

class CharacterBase;
struct TargetZone;

class Trap : public PhysicsObject, public TrapAttacker, public IPauseable {
public:
    static constexpr float kWarningBlinkSeconds = 0.1f;  // each fade; 8 blinks of in and out
    static constexpr int kWarningZ = 100;

    Trap(const TrapDescriptor& descriptor, std::unique_ptr<TrapContext>& context);
    ~Trap() override;
    Trap(const Trap&) = delete;
    Trap& operator=(const Trap&) = delete;

    virtual bool init();
    // The node moves to the point, the kind's body with it; the sprite goes to the local position
    // in the segment's layer.
    void setPosition(const engine::CCPoint& position) override;
    // Applies the armed state once, on the first step in the running scene.
    void Update(float dt) override;
    // The trigger sensor: once, by a living character (not an enemy for a surprise trap).
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override;
    void OnPreSolve(PhxEntity*, b2Contact*) override {}
    // The level drops it: its own sprite leaves the segment's layer.
    void OnRemove() override;

    // --- What the loader and the triggers call; kinds replace what they need -----------------
    virtual void SetFlippedY(bool) {}
    virtual void SetSegmentProperty(const std::string&) {}
    virtual void SetLevelProperty(const std::string&) {}
    // The sensor body at the world point, the plate sprite at the local point (design points).
    virtual void CreateTrigger(const engine::CCPoint& worldPoint, const engine::CCPoint& localPoint);
    virtual void OnTriggered() {}
    virtual void SetArmed(bool armed) { m_armed = armed; }
    virtual void OnPause(bool) {}
    virtual void OnResume(bool) {}

    // --- The attacker ------------------------------------------------------------------------
    // base + per level × level, within the descriptor's bounds, truncated.
    int GetDamage() override;
    engine::CCPoint GetPosition() override { return getPosition(); }
    virtual const TargetZone* SelectTargetZone(CharacterBase* target);

    // --- Pausing with the level -------------------------------------------------------------
    void Pause() override;
    void Resume() override;

    bool IsArmed() const { return m_armed; }
    bool IsTriggered() const { return m_triggered; }
    bool IsSurprise() const { return m_surprise; }
    int GetLevel() const { return m_level; }
    const TrapDescriptor& GetDescriptor() const { return m_descriptor; }
    const PropertyMap& GetProperties() const { return m_properties; }
    const TrapContext* GetContext() const { return m_context.get(); }
    PhxEntity* GetTriggerEntity() const { return m_triggerEntity.get(); }
    engine::CCSprite* GetTriggerSprite() const { return m_triggerSprite; }
    const std::vector<CharacterBase*>& GetHitList() const { return m_hitList; }

    // The living character on either side of the contact (fixture A's first), or null.
    static CharacterBase* GetContactCharacter(b2Contact* contact);
    // At level load: the signs belonged to the last level's HUD.
    static void ResetWarningSigns();
    static engine::CCSprite* GetWarningSign(bool leftSide);
    // Whether the pointer is a trap that still exists.
    static bool IsLive(const Trap* trap);
    // How many traps exist.
    static size_t GetLiveCount();

    // --- Hit bookkeeping (the kinds decide when) ------------------------------------------------
    void MarkHit(CharacterBase* character);
    bool WasHit(CharacterBase* character) const;
    float AddContactTime(CharacterBase* character, float dt);
    void ForgetHit(CharacterBase* character);
    // False while the immortal hero is among the hit characters.
    bool ShouldShowBlood() const;
    void ShowWarningSign(bool leftSide);

protected:
    // Hurts the character with the knock-down force; the hit point from the contact when given.
    void Attack(CharacterBase* target, float knockDown, b2Contact* contact);
    // True when one of the contact's fixtures belongs to the entity.
    static bool Touches(b2Contact* contact, const PhxEntity* entity);
    // A sprite of the frame, or a plain one when no loaded sheet has it.
    static engine::CCSprite* CreateSprite(const std::string& frame);
    // The object's own sprite, which the trap holds a reference on until it is removed.
    void SetSprite(engine::CCSprite* sprite);

    bool m_firstUpdate = true;
    int m_level;
    TrapDescriptor m_descriptor;
    std::unique_ptr<TrapContext> m_context;
    PropertyMap m_properties;
    engine::CCSprite* m_triggerSprite = nullptr;  // in the segment's layer; one reference
    std::unique_ptr<PhxEntity> m_triggerEntity;
    bool m_triggered = false;
    bool m_surprise = false;
    bool m_armed = true;
    std::map<CharacterBase*, bool> m_hitSet;
    std::vector<CharacterBase*> m_hitList;
    std::map<CharacterBase*, float> m_contactTimes;
};

// The creator every trap kind registers: the kind built from the factory's descriptor and the
// context (taken over), then initialised; null (and nothing left) when init fails.
template <class Kind>
std::function<Trap*(std::unique_ptr<TrapContext>&)> MakeTrapCreator(int kind);

}  // namespace game

#include "Game/Traps/TrapFactory.h"

namespace game {

template <class Kind>
std::function<Trap*(std::unique_ptr<TrapContext>&)> MakeTrapCreator(int kind) {
    return [kind](std::unique_ptr<TrapContext>& context) -> Trap* {
        auto* trap = new Kind(TrapFactory::Instance()->GetDescriptor(kind), context);
        if (!trap->init()) {
            delete trap;
            return nullptr;
        }
        trap->autorelease();
        return trap;
    };
}

}  // namespace game
