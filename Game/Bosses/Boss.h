#pragma once
// The common base of the four bosses: an enemy in every respect, made from its row of the boss
// table, that fights the level's hero, counts its own death (the run's boss kill, its rewards and
// the end of the boss segments), and once finished (killed, or gone on leaving) takes itself out
// of the level the first step it is off screen. The game controller and the HUD read its budget,
// health and name; the countdown calls Leave when the hero has outrun it.
#include <memory>
#include <string>

#include "Game/Bosses/BossDescriptor.h"
#include "Game/Bosses/BossFactory.h"
#include "Game/Enemies/Enemy.h"

namespace game {

class Boss : public Enemy {
public:
    // Takes the context over (the caller's pointer is left empty).
    Boss(const BossDescriptor& descriptor, std::unique_ptr<BossContext>& context, const std::string& name);
    ~Boss() override;

    void Update(float dt) override;
    bool ShowsAlertIcon() override { return false; }
    // The countdown ran out before the hero beat it. The base stays; a boss that runs off
    // overrides it and sets finished.
    virtual void Leave() {}

    // Once, from the kind's own death: the run's boss kill with its rewards, the level's end
    // segment; the boss is finished. Always true.
    bool OnKilled();

    // The run distance the hero has to beat it in.
    float GetDistanceBudget() const { return static_cast<float>(m_bossDescriptor.distanceBudget); }
    // What the boss bar shows: never below 0 (blows on a boss's parts may take more than is left).
    int GetHealth() const { return GetHitPoints() > 0 ? GetHitPoints() : 0; }
    int GetMaxHealth() const { return GetMaxHitPoints(); }
    int GetBossType() const { return m_bossDescriptor.bossType; }
    const BossDescriptor& GetBossDescriptor() const { return m_bossDescriptor; }
    // The attack's value at the boss's level (0 for an id its row does not hold).
    float GetAttackValue(int id) const { return m_bossDescriptor.AttackValue(id, GetLevel()); }
    bool IsFinished() const { return m_finished; }
    void SetFinished(bool finished) { m_finished = finished; }
    CharacterBase* GetHero() const { return m_hero; }

protected:
    BossDescriptor m_bossDescriptor;
    CharacterBase* m_hero = nullptr;  // not owned: the level's
    bool m_finished = false;
};

}  // namespace game
