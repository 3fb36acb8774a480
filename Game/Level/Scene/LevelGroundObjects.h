#pragma once
// The ground objects a segment hands over while it is built: kept until the segment is done, then
// spawned by the rules of GroundObjectSpawner through the placer registered for each kind. And the
// level's side of the rest of a segment's life: its sprites join the level's objects, and its
// enemy zones, objects and triggers go when it is released.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/LevelFramework/GroundObject.h"
#include "Game/LevelFramework/IGroundObjectGenerator.h"

namespace game {

class CharacterTriggerPlacer;
class LevelObjectRegistry;

class LevelGroundObjects final : public IGroundObjectGenerator {
public:
    using Placer = std::function<void(const std::shared_ptr<GroundObject>&)>;

    // `objects` outlives this.
    explicit LevelGroundObjects(LevelObjectRegistry& objects) : m_objects(objects) {}

    // The kind's objects go to `placer`; objects of a kind with none are left alone.
    void RegisterPlacer(int kind, Placer placer) { m_placers[kind] = std::move(placer); }
    // Run once a segment's objects are placed.
    void SetAfterSpawn(std::function<void()> afterwards) { m_afterSpawn = std::move(afterwards); }
    // Forgets a released segment's triggers; may be null.
    void SetTriggerPlacer(CharacterTriggerPlacer* triggers) { m_triggers = triggers; }

    void AddGroundObject(int kind, const engine::CCPoint worldPosition, const engine::CCPoint segmentPosition,
                         TileMap* segment, std::map<int, std::string> properties) override;
    void SpawnGroundObjects() override;
    SpriteGameObject* CreateSprite(const std::string& imageName, int layerZ, int batchZ, TileMap* segment) override;
    bool CanReleaseSegment(TileMap* segment) override;
    void ReleaseSegment(TileMap* segment) override;

    const std::vector<std::shared_ptr<GroundObject>>& GetStoredGroundObjects() const { return m_store; }
    void Clear() { m_store.clear(); }

private:
    void Place(const std::shared_ptr<GroundObject>& object);

    LevelObjectRegistry& m_objects;
    CharacterTriggerPlacer* m_triggers = nullptr;
    std::vector<std::shared_ptr<GroundObject>> m_store;
    std::map<int, Placer> m_placers;
    std::function<void()> m_afterSpawn;
};

}  // namespace game
