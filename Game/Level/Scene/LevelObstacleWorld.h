#pragma once
// What the obstacles and decorations reach through the running level: its tiles, ground, trigger
// placer, colours and layers, the run's mode and end, and the hero (for the end-of-level totem).
#include <memory>

#include "Game/Foundation/IObstacleWorld.h"

namespace game {

class LevelBase;

class LevelObstacleWorld final : public IObstacleWorld {
public:
    explicit LevelObstacleWorld(LevelBase& level);

    engine::CCSize GetTileSize() override;
    int GetZone() override;
    engine::ccColor3B GetLevelColor(int index, unsigned defaultColor) override;
    void InsertCollisionEntity(std::shared_ptr<PhxEntity> entity, TileMap* segment) override;
    std::unique_ptr<PhxEntity> CreateHeroTrigger(const std::string& name, bool tall) override;
    BatchNodeLayer* GetObjectLayer() override;
    void AddObject(TileMap* segment, GameObject* object, int z) override;
    std::string Describe(const GroundObject& object) override;
    void AddParticles(ParticleSystemQuad* system, int z) override;

    int GetGameMode() override;
    bool IsBossKilled() override;
    int GetPauseCount() override;
    void CalmEnemies() override;
    void CompleteLevel() override;

    bool HasHero() override;
    engine::CCPoint GetHeroPosition() override;
    void StopHero() override;
    bool IsHeroAtRest() override;
    FTCAnimationHandle* PlayHeroTouch() override;
    FTCCharacter* GetHeroFigure() override;
    void StrikeHero(IAttacker* attacker) override;

private:
    LevelBase& m_level;
};

}  // namespace game
