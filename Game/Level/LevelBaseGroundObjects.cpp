// The level's store of a segment's ground objects and their spawning.
#include <memory>

#include "Game/Enemies/EnemySpawner.h"
#include "Game/LevelFramework/GroundObject.h"
#include "Game/Level/GroundObjectSpawner.h"
#include "Game/Level/LevelBase.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"

namespace game {

// Collects ground objects as shared records in m_groundObjects and later has them turned into game
// objects. Preparing, grouping and choosing are handed to GroundObjectSpawner, the first two with
// that same list. For spawning it passes two callbacks: one sends a record to the placer for its
// kind, the other runs the trap loader's linking and then notifies the enemy spawner.
void LevelBase::AddGroundObject(int kind, const engine::CCPoint worldPosition, const engine::CCPoint segmentPosition,
                                TileMap* segment, const std::map<int, std::string> properties) {
    m_groundObjects.push_back(std::make_shared<GroundObject>(kind, worldPosition, segmentPosition, segment, properties));
}

void LevelBase::SpawnGroundObjects() {
    // Both callbacks capture this, so they must not be kept or called beyond the level's life.
    GroundObjectSpawner::Spawn(
        m_groundObjects, [this](const std::shared_ptr<GroundObject>& object) { SpawnGroundObject(object); },
        [this] {
            m_trapLoader.LinkTriggers();
            EnemySpawner::Instance()->OnSegmentSpawned();
        });
}

void LevelBase::PrepareGroundObjects() { GroundObjectSpawner::PrepareGroundObjects(m_groundObjects); }

// The map comes back by value: taking an entry out of one of its groups leaves m_groundObjects as
// it was.
std::map<std::string, std::vector<std::shared_ptr<GroundObject>>> LevelBase::GroupBySwitch() {
    return GroundObjectSpawner::GroupBySwitch(m_groundObjects);
}

std::map<std::string, std::vector<std::shared_ptr<GroundObject>>> LevelBase::GroupBySet() {
    return GroundObjectSpawner::GroupBySet(m_groundObjects);
}

// The group is taken by non-const reference, so the choice can be made in the caller's own vector.
void LevelBase::PickOneOfSwitch(std::vector<std::shared_ptr<GroundObject>>& group) {
    GroundObjectSpawner::PickOneOfSwitch(group);
}

void LevelBase::ApplySetChance(std::vector<std::shared_ptr<GroundObject>>& group) {
    GroundObjectSpawner::ApplySetChance(group);
}

void LevelBase::SpawnGroundObject(const std::shared_ptr<GroundObject>& object) {
    switch (object->kind) {
        case GroundObject::Pick:
            m_pickableLoader.CreatePickable(object);
            break;
        case GroundObject::Trap:
            m_trapLoader.CreateTrap(object);
            break;
        case GroundObject::Enemy:
            EnemySpawner::Instance()->SpawnAt(object);
            break;
        case GroundObject::Character:
            // Without a trigger placer a character record is passed over silently.
            if (m_triggerPlacer != nullptr) m_triggerPlacer->Place(object);
            break;
        case GroundObject::Obstacle:
            m_objectPlacer.Place(object);
            break;
        case GroundObject::Decor:
            m_decorationSpawner.Spawn(object);
            break;
        // Shares the pickable loader with Pick but goes through CreatePattern instead of
        // CreatePickable.
        case GroundObject::PickFunc:
            m_pickableLoader.CreatePattern(object);
            break;
        default:  // no placer for other kinds
            break;
    }
}

}  // namespace game
