#pragma once
// A pressure plate (kind 10, "traptrigger"): the hero steps on it, it sinks with a click and flips
// the armed state of every trap of its set (the loader links them), once in its life.
#include <vector>

#include "Game/Traps/Trap.h"

namespace game {

class TrapTrigger : public Trap {
public:
    static constexpr int kKind = KindTrapTrigger;

    using Trap::Trap;
    static bool Register();

    bool init() override;
    void OnBeginContact(PhxEntity* other, b2Contact* contact) override;
    // The loader's link (the same trap may come twice, and toggles twice).
    void AddTarget(Trap* trap) { m_targets.push_back(trap); }

    bool IsFired() const { return m_fired; }
    const std::vector<Trap*>& GetTargets() const { return m_targets; }

private:
    bool m_fired = false;
    std::vector<Trap*> m_targets;  // not owned; a target the level removed is skipped
};

}  // namespace game
