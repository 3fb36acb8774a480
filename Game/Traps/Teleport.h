#pragma once
// A teleport (kind 11, "teleport"): entrances and exits ("out" in the props) of one link name. The
// hero touching an entrance fades out, the camera pans to a random exit of the name, and he is set
// down beside it running and fades in; both portals play their action. Exits never send.
#include <vector>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Traps/Trap.h"

namespace game {

class Teleport : public Trap {
public:
    static constexpr int kKind = KindTeleport;
    static constexpr const char* kFigure = "teleport";  // cache key and files
    static constexpr float kFadeOutSeconds = 0.15f;
    static constexpr float kFadeInSeconds = 0.3f;
    static constexpr float kArrivalLead = 40.0f;  // design points left of the exit

    using Trap::Trap;
    ~Teleport() override;
    static bool Register();

    bool init() override;
    void setPosition(const engine::CCPoint& position) override;
    void Update(float dt) override;
    void OnRemove() override;
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override { OnAction(other, contact); }
    void OnAction(PhxEntity* other, b2Contact* contact);
    void SetFlippedY(bool flipped) override;

    bool IsExit() const { return m_properties.count("out") != 0; }
    // The loader offers every teleport of the name; only exits are kept.
    void AddPartner(Teleport* other);
    void PlayAction(bool exit);
    void PanCamera();
    void HideAction(void* sender, FTCAnimationEventArgs& args);

    bool IsUsed() const { return m_used; }
    bool IsFlippedY() const { return m_flippedY; }
    Teleport* GetTarget() const { return m_target; }
    const std::vector<Teleport*>& GetExitPartners() const { return m_exitPartners; }
    // Where the hero is set down beside this exit (design points).
    engine::CCPoint ArrivalFor(const CharacterBase* hero) const;

private:
    FTCCharacter* Portal() const { return static_cast<FTCCharacter*>(m_sprite); }

    bool m_used = false;
    bool m_heroHidden = false;
    bool m_panPending = false;
    bool m_flippedY = false;
    std::vector<Teleport*> m_exitPartners;  // not owned; checked live before use
    Teleport* m_target = nullptr;
    FTCCharacter* m_actionSprite = nullptr;  // retained
    FTCCharacter* m_ignis = nullptr;         // retained, may be null
};

}  // namespace game
