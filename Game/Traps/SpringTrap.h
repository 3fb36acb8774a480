#pragma once
// The base of the traps hidden in or lying on the ground that spring once on the first living
// character to step in and strike it on one frame of their animation (the bear trap and the ground
// spears): a skeletal figure, a sensor for the hero and enemies, the snap sound and the blood frames.
#include <string>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Traps/Trap.h"

namespace game {

struct SpringTrapLook {
    const char* figure;          // cache key and files
    const char* animation;       // the snap or thrust, played once
    engine::CCPoint spriteOffset;  // design points
    b2Vec2 halfSize;             // in tile widths
    b2Vec2 centre;               // metres
    const char* sound;
    int attackFrame;             // counted from 0
    const char* bloodSuffix;     // appended to a part's name
    bool armedToSpring;          // a disarmed trap ignores contacts (else: it springs but strikes nobody)
};

class SpringTrap : public Trap {
public:
    static constexpr float kKnockDown = 0.15f;

    SpringTrap(const TrapDescriptor& descriptor, std::unique_ptr<TrapContext>& context, const SpringTrapLook& look);

    bool init() override;
    void Update(float dt) override;
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override;
    // The animation's frame callback.
    void OnFrame(void* sender, FTCAnimationEventArgs& args);

    bool IsSprung() const { return m_sprung; }
    CharacterBase* GetVictim() const { return m_victim; }
    FTCCharacter* GetFigure() const { return static_cast<FTCCharacter*>(m_sprite); }

private:
    void ShowBlood();

    SpringTrapLook m_look;
    bool m_sprung = false;
    CharacterBase* m_victim = nullptr;  // not owned
};

}  // namespace game
