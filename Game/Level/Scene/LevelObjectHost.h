#pragma once
// The running level as its traps, pickables and projectiles see it (ILevelObjectHost), over the
// level's own classes. The level owns one and installs it while it exists.
#include <vector>

#include "Game/LevelFramework/ILevelObjectHost.h"

namespace game {

class LevelBase;

class LevelObjectHost final : public ILevelObjectHost {
public:
    explicit LevelObjectHost(LevelBase* level) : m_level(level) {}

    BatchNodeLayer* GetObjectLayer() override;
    BatchNodeLayer* GetSegmentLayer(TileMap* segment) override;
    void AddLevelObject(TileMap* segment, GameObject* object, int z) override;
    void AddThreat(IThreat* threat) override;
    void RemoveThreat(IThreat* threat) override;
    // In the order they were filed.
    const std::vector<IThreat*>& GetThreats() const { return m_threats; }
    engine::CCSize GetTileSize() override;
    engine::CCNode* GetHudLayer() override;
    void QueueHudLife(int amount) override;
    CharacterBase* GetHero() override;
    engine::CCPoint GetHeroTorsoPosition() override;
    bool IsHeroVulnerable() override;
    b2Body* GetHeroBody() override;
    void ShakeCamera(float duration, const engine::CCPoint& source, float amplitude) override;
    float GetCameraX() override;
    void MoveCameraToHeroAt(float duration, const engine::CCPoint& heroPoint) override;
    int GetGameMode() override;
    int GetZone() override;
    int GetPauseCounter() override;
    engine::ccColor3B GetLevelColor(int index, unsigned defaultColor) override;

private:
    LevelBase* m_level;
    std::vector<IThreat*> m_threats;  // not owned
};

}  // namespace game
