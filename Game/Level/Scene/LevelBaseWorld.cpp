// The level's side of a segment's life: its sprites join the level's objects, and it is released
// with everything it placed.
#include "Game/Level/Scene/LevelBase.h"

#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/LevelFramework/TileLayer.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"
#include "Game/Physics/SpriteGameObject.h"

namespace game {

SpriteGameObject* LevelBase::CreateSprite(const std::string& imageName, int layerZ, int batchZ, TileMap* segment) {
    BatchNodeLayer* layer = segment != nullptr ? segment->GetTileLayer() : nullptr;
    if (layer == nullptr) layer = m_gameLayer;
    SpriteGameObject* object = SpriteGameObject::create(imageName, layer, layerZ, batchZ);
    if (object != nullptr) m_objects.AddObject(segment, object, batchZ);
    return object;
}

bool LevelBase::CanReleaseSegment(TileMap* segment) { return m_objects.CanReleaseSegment(segment); }

void LevelBase::ReleaseSegment(TileMap* segment) {
    EnemyRegistry::Instance().RemoveZonesOf(segment);
    m_objects.ReleaseSegment(segment);
    // The segment's trigger entities go with its ground entities (RemoveCollisions).
    if (m_triggerPlacer != nullptr) m_triggerPlacer->ForgetSegment(segment);
}

}  // namespace game
