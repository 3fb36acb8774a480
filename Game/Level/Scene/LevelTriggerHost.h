/*
 * Lets the trigger placer work against an interface instead of the level's own classes. The host
 * stores only a reference to its level and caches no hero, HUD or segment, so an answer holds for
 * the moment of the call and should be asked for again, not kept.
 */
#pragma once
// What the level's trigger placer reaches through the running level: the hero, the hero
// controller, the game controller's tutorial, the level's segments and HUD, and the run.
#include "Game/LevelFramework/ITriggerPlacerHost.h"

namespace game {

// A forward declaration is enough, since the header only binds a reference; the source file
// includes the full class.
class LevelBase;

class LevelTriggerHost final : public ITriggerPlacerHost {
public:
    // The level is not owned and must outlive the host.
    explicit LevelTriggerHost(LevelBase& level) : m_level(level) {}

    std::string DescribeSegmentObject(const GroundObject& object) override;
    int GetHeroStateId() override;
    PhxEntity* GetHeroEntity(int index) override;
    bool SetHeroState(int stateId, std::shared_ptr<void> data) override;
    bool IsHeroJumpRising() override;
    bool HeroOverlaps(const b2AABB& box) override;
    void PlaceHero(const engine::CCPoint& position) override;
    void StandHeroUp() override;
    b2Body* GetHeroBody() override;
    engine::CCPoint GetHeroScreenAnchor() override;

    void SetHeroInputEnabled(bool enabled) override;
    void SetHeroLookDirection(int direction) override;
    void MoveCameraTo(float duration, const engine::CCPoint& point) override;

    void OnTutorialStart() override;
    void OnTutorialFinish() override;
    void OnTutorialFailed() override;
    void OnTutorialCheckpoint(int kind) override;
    int GetPauseCount() override;

    void InsertCollisionEntity(std::shared_ptr<PhxEntity> entity, TileMap* segment) override;
    void ShowTutorialPrompt(int code) override;
    void OnGameOver() override;
    engine::CCNode* GetHudLayer() override;
    TileMap* GetCurrentSegment() override;
    engine::CCPoint GetSegmentStart(TileMap* segment) override;
    engine::CCSize GetTileSize() override;
    engine::CCSize GetTileSizeInMetres() override;
    void SetRunDead() override;

private:
    // Used for the ground, the HUD and the menus only. The hero, the tutorial and the current
    // segment come from single instances, so those answers concern whatever is running now, even
    // if that is another level.
    LevelBase& m_level;
};

}  // namespace game
