#pragma once
// The attack state's behaviour (4): it owns the enemy's attack types, picks one that can strike,
// shows the alert icon, plays the blow facing the target, deals it at the animation's hit frame
// and returns the enemy to battle idle when the animation ends.
#include <memory>
#include <vector>

#include "Game/Characters/EnemyBehaviour.h"

namespace game {

class EnemyAttackType;
struct AttackData;
struct FTCAnimationEventArgs;

class StandardAttack : public EnemyBehaviour {
public:
    using AttackTypes = std::vector<std::unique_ptr<EnemyAttackType>>;

    // Takes the attack types over and registers those with a step (IUpdateListener) with the
    // owner as update listeners, in their order.
    StandardAttack(Enemy* owner, AttackTypes attackTypes);
    ~StandardAttack() override;

    void OnEnter(const std::shared_ptr<void>& data) override;
    void OnExit() override;
    int SetEvent(CharacterEvents event) override;
    bool AllowsRemoval() override;
    // One of the types that can strike now, drawn uniformly; none when none can.
    virtual EnemyAttackType* ChooseAttackType();

    void OnAnimationFrame(void* sender, FTCAnimationEventArgs& args);
    void OnAnimationEnd(void* sender, FTCAnimationEventArgs& args);
    // The frame handling, for callers without an animation handle.
    void OnFrame(int frame);

    const AttackTypes& GetAttackTypes() const { return m_attackTypes; }
    EnemyAttackType* GetCurrentAttackType() const { return m_current; }
    const std::shared_ptr<AttackData>& GetData() const { return m_data; }
    int GetHitFrame() const { return m_hitFrame; }
    bool IsHitDone() const { return m_hitDone; }

protected:
    AttackTypes m_attackTypes;
    EnemyAttackType* m_current = nullptr;
    std::shared_ptr<AttackData> m_data;
    int m_hitFrame = 0;
    bool m_hitDone = false;
    bool m_pauseRequested = false;
    bool m_paused = false;
};

}  // namespace game
