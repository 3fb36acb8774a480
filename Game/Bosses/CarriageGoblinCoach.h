#pragma once
// The coachman goblin of the goblin carriage (enemy type 17): he lashes when the carriage tells
// him to, smokes while it stands, and is the goblin the hero fights once he has jumped onto the
// seat. The carriage places him, steps him and takes his wounds as its own; blows on him are
// never blocked and never stagger him, and he never counts as a kill himself.
#include <memory>

#include "Game/Bosses/CarriageGoblin.h"

namespace game {

class GoblinCarriage;
class ParticleSystemQuad;

class CarriageGoblinCoach : public CarriageGoblin {
public:
    static constexpr int kEnemyType = 17;
    static constexpr int kAnimSmoke = 43;
    static constexpr int kAnimLash = AnimStandAttack;
    static const std::string& LashAnimation();

    static bool Register();

    CarriageGoblinCoach(const EnemyDescriptor& descriptor, std::unique_ptr<EnemyContext> context);
    ~CarriageGoblinCoach() override;

    bool init() override;
    void Update(float dt) override;
    void OnRemove() override;
    void SetupOutfit(FTCCharacter* figure) override;
    bool CanBeStaggered() override { return false; }

    // The carriage takes him over: his hit points come from its row.
    void Attach(GoblinCarriage* owner, int hitPoints) { AttachTo(owner, hitPoints); }

    // A lash, unless one is under way (false then).
    bool Lash();
    void StartSmoking();
    void StopSmoking();

    bool IsSmoking() const { return m_smoking; }
    bool IsPosed() const { return m_posed; }
    bool IsLashing() const;

protected:
    // A blow the carriage takes ends his pose on the seat.
    void PassBlow(int damage) override;
    const char* Role() const override { return "coachman"; }

private:
    void OnLashFrame(void* sender, FTCAnimationEventArgs& args);
    void OnLashEnd(void* sender, FTCAnimationEventArgs& args);
    void OnSmokeFrame(void* sender, FTCAnimationEventArgs& args);
    ParticleSystemQuad* MakeSmoke(const char* file);
    static void Release(ParticleSystemQuad*& system);

    bool m_posed = false;
    bool m_puffing = false;
    bool m_smoking = false;
    ParticleSystemQuad* m_puffSmoke = nullptr;       // retained
    ParticleSystemQuad* m_cigaretteSmoke = nullptr;  // retained
    engine::CCPoint m_puffOffset{5.0f, -2.5f};
    engine::CCPoint m_cigaretteOffset{0.0f, 0.0f};
};

}  // namespace game
