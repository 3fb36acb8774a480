/*
 * Stores the ground objects of a segment under construction and later passes them to the placers
 * registered by kind. AddGroundObject fills the store and SpawnGroundObjects hands it to
 * GroundObjectSpawner, which calls back into Place. Sprites made here are registered under their
 * segment, so that ReleaseSegment can let them go by the same pointer.
 */
#include "Game/Level/Scene/LevelGroundObjects.h"

#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/Level/Streaming/GroundObjectSpawner.h"
#include "Game/Level/Scene/LevelObjectRegistry.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"
#include "Game/LevelFramework/TileLayer.h"
#include "Game/Physics/SpriteGameObject.h"

namespace game {

void LevelGroundObjects::AddGroundObject(int kind, const engine::CCPoint worldPosition,
                                         const engine::CCPoint segmentPosition, TileMap* segment,
                                         std::map<int, std::string> properties) {
    m_store.push_back(
        std::make_shared<GroundObject>(kind, worldPosition, segmentPosition, segment, std::move(properties)));
}

void LevelGroundObjects::SpawnGroundObjects() {
    GroundObjectSpawner::Spawn(
        m_store, [this](const std::shared_ptr<GroundObject>& object) { Place(object); },
        [this] {
            // Tested when the callback runs, since calling an empty std::function throws.
            if (m_afterSpawn) m_afterSpawn();
        });
}

void LevelGroundObjects::Place(const std::shared_ptr<GroundObject>& object) {
    // Looked up with find, because operator[] would add an empty placer for an unknown kind, and
    // calling that would throw.
    auto placer = m_placers.find(object->kind);
    if (placer != m_placers.end()) placer->second(object);
}

SpriteGameObject* LevelGroundObjects::CreateSprite(const std::string& imageName, int layerZ, int batchZ,
                                                   TileMap* segment) {
    BatchNodeLayer* layer = segment != nullptr ? segment->GetTileLayer() : nullptr;
    // A sprite without a segment, or whose segment has no tile layer, goes to the registry's own
    // layer.
    if (layer == nullptr) layer = m_objects.GetLayer();
    SpriteGameObject* object = SpriteGameObject::create(imageName, layer, layerZ, batchZ);
    // A failed creation is not registered, and the caller receives the null.
    if (object != nullptr) m_objects.AddObject(segment, object, batchZ);
    return object;
}

bool LevelGroundObjects::CanReleaseSegment(TileMap* segment) { return m_objects.CanReleaseSegment(segment); }

void LevelGroundObjects::ReleaseSegment(TileMap* segment) {
    // Does not ask CanReleaseSegment itself, so the caller has to do so first. Zones, objects and
    // triggers are held in three separate places, and each must be told.
    EnemyRegistry::Instance().RemoveZonesOf(segment);
    m_objects.ReleaseSegment(segment);
    // The segment's trigger entities go with its ground entities (RemoveCollisions).
    if (m_triggers != nullptr) m_triggers->ForgetSegment(segment);
}

}  // namespace game
