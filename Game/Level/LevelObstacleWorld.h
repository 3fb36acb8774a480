#pragma once
// What the obstacles and decorations reach through the running level: its tiles, ground, trigger
// placer, colours and layers, the run's mode and end, and the hero (for the end-of-level totem).
#include <memory>
#include <optional>

#include "Game/Foundation/IObstacleWorld.h"
#include "Game/Characters/IAttacker.h"
#include "Game/Foundation/IPauseable.h"

namespace game {

class LevelBase;

class LevelObstacleWorld final : public IObstacleWorld {
public:
    explicit LevelObstacleWorld(LevelBase& level);
    ~LevelObstacleWorld() override;

    engine::CCSize GetTileSize() override;
    int GetZone() override;
    engine::ccColor3B GetLevelColor(int index, unsigned defaultColor) override;
    void InsertCollisionEntity(std::shared_ptr<PhxEntity> entity, TileMap* segment) override;
    std::unique_ptr<PhxEntity> CreateHeroTrigger(const std::string& name, bool tall) override;
    BatchNodeLayer* GetObjectLayer() override;
    void AddParticles(ParticleSystemQuad* system, int z) override;

    int GetGameMode() override;
    bool IsBossKilled() override;
    void CalmEnemies() override;
    void CompleteLevel() override;

    bool HasHero() override;
    engine::CCPoint GetHeroPosition() override;
    void StopHero() override;
    bool IsHeroAtRest() override;
    FTCAnimationHandle* PlayHeroTouch() override;
    FTCCharacter* GetHeroFigure() override;
    void StrikeHero(const HeroStrike& strike) override;
    void HoldHeroFigureWhilePaused() override;

private:
    // Whoever struck the hero down, as his death state asks of it.
    class Striker final : public IAttacker {
    public:
        int GetDamage() override { return strike.damage; }
        engine::CCPoint GetPosition() override { return strike.position; }
        bool IgnoresBlock() override { return strike.ignoresBlock; }
        std::optional<b2Vec2> GetPushVelocity(const AttackData&) override {
            return b2Vec2(strike.impulseX, strike.impulseY);
        }
        HeroStrike strike;
    };
    // Stops and restarts the hero's figure with the level's pauses (the outermost one only).
    class FigureHold final : public IPauseable {
    public:
        void Pause() override;
        void Resume() override;
    };

    LevelBase& m_level;
    Striker m_striker;
    FigureHold m_hold;
    bool m_holding = false;
};

}  // namespace game
