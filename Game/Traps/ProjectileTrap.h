#pragma once
// The arrow trap (kind 4, "projectile", type name "Trap::Projectile"): when the hero touches its
// trigger, an arrow appears one screen width ahead at the hero's height and flies left at 10-11 m/s
// while a warning blinks at the right edge; it strikes every living character it passes once (a
// block stops it). The hero's stand and block states see it as a threat ahead.
#include <string>
#include <vector>

#include "Game/Characters/IThreat.h"
#include "Game/Traps/Trap.h"

namespace game {

class ProjectileTrap : public Trap, public IThreat {
public:
    static constexpr int kKind = KindProjectile;
    static constexpr const char* kTypeName = "Trap::Projectile";
    static constexpr float kKnockDown = 1.0f;

    ProjectileTrap(const TrapDescriptor& descriptor, std::unique_ptr<TrapContext>& context);
    ~ProjectileTrap() override;
    static bool Register();

    bool init() override;
    void setPosition(const engine::CCPoint& position) override;
    void Update(float dt) override;
    void OnRemove() override;
    std::string GetName() const override { return kTypeName; }
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override;
    void OnTriggered() override { m_shot = true; }
    void OnPause(bool paused) override;
    void OnResume(bool running) override;

    // Shot, with the arrow still to the character's right.
    bool IsThreatTo(CharacterBase& character) override;

    void Launch();
    // Design points: the flying arrow's body, or the trap's own position before the trigger.
    engine::CCPoint GetArrowPosition() const;
    bool IsShot() const { return m_shot; }
    engine::CCSprite* GetBloodSprite() const { return m_bloodSprite; }

private:
    bool m_shot = false;
    engine::CCSprite* m_bloodSprite = nullptr;  // retained
};

}  // namespace game
