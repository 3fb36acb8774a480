// The level's store of a segment's ground objects and their spawning.
#include <memory>

#include "Game/Level/GroundObject.h"
#include "Game/Level/LevelBase.h"
#include "Game/Physics/CharacterTriggerPlacer.h"

namespace game {

void LevelBase::AddGroundObject(int kind, const engine::CCPoint worldPosition, const engine::CCPoint segmentPosition,
                                TileMap* segment, const std::map<int, std::string> properties) {
    auto object = std::make_shared<GroundObject>();
    object->kind = kind;
    object->position = worldPosition;
    object->segmentPosition = segmentPosition;
    object->segment = segment;
    object->properties = properties;
    m_groundObjects.push_back(std::move(object));
}

void LevelBase::SpawnGroundObjects() {
    PrepareGroundObjects();
    for (const std::shared_ptr<GroundObject>& object : m_groundObjects) SpawnGroundObject(object);
    m_groundObjects.clear();
}

void LevelBase::PrepareGroundObjects() {}

std::map<std::string, std::vector<std::shared_ptr<GroundObject>>> LevelBase::GroupBySwitch() { return {}; }

std::map<std::string, std::vector<std::shared_ptr<GroundObject>>> LevelBase::GroupBySet() { return {}; }

void LevelBase::PickOneOfSwitch(std::vector<std::shared_ptr<GroundObject>>&) {}

void LevelBase::ApplySetChance(std::vector<std::shared_ptr<GroundObject>>&) {}

void LevelBase::SpawnGroundObject(const std::shared_ptr<GroundObject>& object) {
    switch (object->kind) {
        case 3:
            if (m_triggerPlacer != nullptr) m_triggerPlacer->Place(object);
            break;
        default:
            // Pickables, traps, enemies, obstacles, decorations and patterns come with their placers.
            break;
    }
}

}  // namespace game
