// The level's store of a segment's ground objects and their spawning: each kind of object reaches
// its placer through the table of kind -> placer, so a new kind is one registration.
#include <memory>

#include "Game/Enemies/EnemySpawner.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Level/Streaming/GroundObjectSpawner.h"
#include "Game/Level/Scene/LevelBase.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"

namespace game {

void LevelBase::AddGroundObject(int kind, const engine::CCPoint worldPosition, const engine::CCPoint segmentPosition,
                                TileMap* segment, std::map<int, std::string> properties) {
    // This only stores the object; nothing appears in the world until SpawnGroundObjects runs. The
    // properties are moved in, so the by-value parameter is empty-handed afterwards.
    m_groundObjects.push_back(
        std::make_shared<GroundObject>(kind, worldPosition, segmentPosition, segment, std::move(properties)));
}

void LevelBase::SpawnGroundObjects() {
    // The spawner gets two callbacks: one places a single object through the table, the other does
    // the work that concerns a segment as a whole, linking the traps' triggers and telling the
    // enemy spawner.
    GroundObjectSpawner::Spawn(
        m_groundObjects, [this](const std::shared_ptr<GroundObject>& object) { SpawnGroundObject(object); },
        [this] {
            m_trapLoader.LinkTriggers();
            EnemySpawner::Instance()->OnSegmentSpawned();
        });
}

// The lambdas that capture this tie the table to the level's lifetime. Registering again simply
// overwrites the entries.
void LevelBase::RegisterGroundObjectPlacers() {
    m_placers[GroundObject::Pick] = [this](const auto& object) { m_pickableLoader.CreatePickable(object); };
    m_placers[GroundObject::Trap] = [this](const auto& object) { m_trapLoader.CreateTrap(object); };
    m_placers[GroundObject::Enemy] = [](const auto& object) { EnemySpawner::Instance()->SpawnAt(object); };
    m_placers[GroundObject::Character] = [this](const auto& object) {
        // Checked at each spawn and not at registration, so the table can be filled before the
        // trigger placer exists; character objects that come while it is null are dropped.
        if (m_triggerPlacer != nullptr) m_triggerPlacer->Place(object);
    };
    m_placers[GroundObject::Obstacle] = [this](const auto& object) { m_objectPlacer.Place(object); };
    m_placers[GroundObject::Decor] = [this](const auto& object) { m_decorationSpawner.Spawn(object); };
    m_placers[GroundObject::PickFunc] = [this](const auto& object) { m_pickableLoader.CreatePattern(object); };
}

void LevelBase::SpawnGroundObject(const std::shared_ptr<GroundObject>& object) {
    auto placer = m_placers.find(object->kind);
    // Looking up with find leaves the table unchanged, where indexing would add an empty entry for
    // an unknown kind.
    if (placer != m_placers.end()) placer->second(object);  // no placer for other kinds
}

}  // namespace game
