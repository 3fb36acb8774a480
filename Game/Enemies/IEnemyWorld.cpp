#include "Game/Enemies/IEnemyWorld.h"

namespace game {

namespace {

class NoWorld final : public IEnemyWorld {
public:
    CharacterBase* GetHero() override { return nullptr; }
    bool IsSurvival() override { return false; }
    bool IsTutorialRunning() override { return false; }
    int GetTutorialStepType() override { return -1; }
    LevelType GetLevelType() override { return LevelForest; }
    BatchNodeLayer* GetGameLayer() override { return nullptr; }
    engine::CCSize GetTileSize() override { return engine::CCSize(36.0f, 36.0f); }
    engine::CCSize GetTileSizeInMetres() override { return engine::CCSize(0.0f, 0.0f); }
    // Neither keeps nor releases the object: ownership stays as it was with the caller.
    void AddObject(TileMap*, GameObject*, int) override {}
    void RemoveObject(GameObject*) override {}
    CharacterBase* GetBoss(bool) override { return nullptr; }
};

NoWorld g_noWorld;
IEnemyWorld* g_world = nullptr;

}  // namespace

IEnemyWorld& IEnemyWorld::Instance() { return g_world != nullptr ? *g_world : g_noWorld; }

// Only the pointer is kept, so a world must be uninstalled with null before it is destroyed.
void IEnemyWorld::SetInstance(IEnemyWorld* world) { g_world = world; }

}  // namespace game
