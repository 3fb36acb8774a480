#pragma once
// The start of every run (state 15): the hero stands invisible and still for half a second, then
// a lightning figure plays the teleport backwards over him while he fades in, and the end of the
// fade sets him running. Nothing else can happen meanwhile. The fade is an engine action, so the
// state sits in the level's pause registry while it runs and holds the fade with the level.
#include "Game/Characters/CharacterState.h"
#include "Game/Foundation/IPauseable.h"

namespace game {

class FTCCharacter;

class HeroStartGame : public HeroState, public IPauseable {
public:
    static constexpr float TeleportDelay = 0.5f;  // seconds standing invisible
    static constexpr float FadeInTime = 0.5f;     // seconds

    using HeroState::HeroState;
    ~HeroStartGame() override;

    void OnEnter() override;
    void Update(float dt) override;
    void OnExit() override;

    // Called by the pause registry after the game controller has changed its pause counter.
    void Pause() override;
    void Resume() override;

    bool IsReady() const { return m_ready; }
    bool HasTeleportStarted() const { return m_teleportStarted; }
    float GetStartTime() const { return m_startTime; }
    FTCCharacter* GetLightning() const { return m_lightning; }

private:
    void RemoveLightning();

    bool m_ready = false;  // time counts only once the level has asked for the start
    bool m_teleportStarted = false;
    float m_startTime = 0.0f;             // seconds since the entry
    FTCCharacter* m_lightning = nullptr;  // held by the game layer
};

}  // namespace game
