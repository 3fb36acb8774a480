#pragma once
// What the two goblins riding the goblin carriage share: the carriage places them, steps them and
// takes their wounds as its own. They sit on its seat's platform without being pushed off it,
// never move, block or count as a kill themselves, hold back no other enemy and show no alert.
#include <memory>

#include "Game/Enemies/Kinds/Goblin.h"

namespace game {

class GoblinCarriage;

class CarriageGoblin : public Goblin {
public:
    CarriageGoblin(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context)
        : Goblin(descriptor, std::move(context)) {}

    void OnPreSolve(PhxEntity* other, b2Contact* contact) override;
    // The blow goes to his carriage; with the carriage gone it is reported and lost.
    void OnDamaged(int damage, bool blocked) override;
    bool IsFrozen() override { return true; }
    bool CountsAsKill() override { return false; }
    bool SkipsBlock() override { return true; }
    bool BlocksOtherEnemies() override { return false; }
    bool ShowsAlertIcon() override { return false; }

    // The carriage is going: his wounds reach no one from now on.
    void Detach() { m_owner = nullptr; }
    GoblinCarriage* GetOwner() const { return m_owner; }

protected:
    // The carriage takes him over with its row's hit points; he floats with it.
    void AttachTo(GoblinCarriage* owner, int hitPoints);
    // A blow of `damage` hit points for his carriage, which is there.
    virtual void PassBlow(int damage) = 0;
    // How reports name him ("bomb", "coachman").
    virtual const char* Role() const = 0;

    GoblinCarriage* m_owner = nullptr;  // not owned: his carriage holds him
};

}  // namespace game
