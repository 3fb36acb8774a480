// The level's world: the objects its segments place and remove, and the release of a segment with
// everything it placed.
#include "Game/Level/Scene/LevelBase.h"

#include <algorithm>

#include "Game/Enemies/EnemyRegistry.h"
#include "Game/Level/Scene/GameLayer.h"
#include "Game/Level/Streaming/LevelSegmentStreamer.h"
#include "Game/LevelFramework/TileLayer.h"
#include "Game/Level/Tiles/TileMap.h"
#include "Game/LevelFramework/CharacterTriggerPlacer.h"
#include "Game/Physics/GameObject.h"
#include "Game/Physics/SpriteGameObject.h"

namespace game {
namespace {

void Erase(std::vector<GameObject*>& list, GameObject* object) {
    auto it = std::find(list.begin(), list.end(), object);
    if (it != list.end()) list.erase(it);
}

}  // namespace

// --- World objects --------------------------------------------------------------------------------

void LevelBase::AddObject(TileMap* segment, GameObject* object, int z) {
    if (object == nullptr) return;
    if (m_gameLayer != nullptr && object->getParent() == nullptr) m_gameLayer->addChild(object, z);
    m_updateList.push_back(object);
    if (object->HasStepWork()) m_stepList.push_back(object);
    object->retain();
    m_bySegment[segment].push_back(object);
    object->retain();
    m_byType[object->GetName()].push_back(object);
}

void LevelBase::RemoveObject(GameObject* object) {
    if (std::find(m_updateList.begin(), m_updateList.end(), object) == m_updateList.end()) return;
    if (std::find(m_removals.begin(), m_removals.end(), object) != m_removals.end()) return;
    m_removals.push_back(object);
}

void LevelBase::ProcessRemovals() {
    const std::vector<GameObject*> queue = std::move(m_removals);
    m_removals.clear();
    for (GameObject* object : queue) {
        if (object->getParent() != nullptr) object->removeFromParentAndCleanup(true);
        object->OnRemove();
        Erase(m_updateList, object);
        ForgetFromStepList(object);
        auto type = m_byType.find(object->GetName());
        if (type != m_byType.end()) {
            Erase(type->second, object);
            if (type->second.empty()) m_byType.erase(type);
        }
        for (auto it = m_bySegment.begin(); it != m_bySegment.end();) {
            auto found = std::find(it->second.begin(), it->second.end(), object);
            if (found != it->second.end()) {
                it->second.erase(found);
                object->release();
            }
            it = it->second.empty() ? m_bySegment.erase(it) : std::next(it);
        }
        object->release();  // the update list's
    }
}

// Asked when any object's step work may have changed (a crystal collected or handed out again):
// rare next to the steps that then leave idle objects alone.
void LevelBase::RefreshStepList() {
    m_stepListGeneration = GameObject::GetStepWorkGeneration();
    m_stepList.clear();
    for (GameObject* object : m_updateList)
        if (object->HasStepWork()) m_stepList.push_back(object);
}

void LevelBase::ForgetFromStepList(GameObject* object) {
    auto it = std::find(m_stepList.begin(), m_stepList.end(), object);
    if (it != m_stepList.end()) m_stepList.erase(it);
}

std::vector<GameObject*> LevelBase::GetObjectsByType(const std::string& name) const {
    auto it = m_byType.find(name);
    return it != m_byType.end() ? it->second : std::vector<GameObject*>();
}

std::vector<GameObject*> LevelBase::GetSegmentObjectsByType(const std::string& name) const {
    return GetSegmentObjectsByType(name, LevelSegmentStreamer::Instance().GetCurrentSegment());
}

std::vector<GameObject*> LevelBase::GetSegmentObjectsByType(const std::string& name, TileMap* current) const {
    std::vector<GameObject*> found;
    auto segment = m_bySegment.find(current);
    auto type = m_byType.find(name);
    if (current == nullptr || segment == m_bySegment.end() || type == m_byType.end()) return found;
    for (GameObject* object : type->second)
        if (std::find(segment->second.begin(), segment->second.end(), object) != segment->second.end())
            found.push_back(object);
    return found;
}

SpriteGameObject* LevelBase::CreateSprite(const std::string& imageName, int layerZ, int batchZ, TileMap* segment) {
    BatchNodeLayer* layer = segment != nullptr ? segment->GetTileLayer() : nullptr;
    if (layer == nullptr) layer = m_gameLayer;
    SpriteGameObject* object = SpriteGameObject::create(imageName, layer, layerZ, batchZ);
    if (object != nullptr) AddObject(segment, object, batchZ);
    return object;
}

bool LevelBase::CanReleaseSegment(TileMap* segment) {
    auto it = m_bySegment.find(segment);
    if (it == m_bySegment.end()) return true;
    for (GameObject* object : it->second)
        if (!object->CanBeRemoved()) return false;
    return true;
}

void LevelBase::ReleaseSegment(TileMap* segment) {
    EnemyRegistry::Instance().RemoveZonesOf(segment);
    auto it = m_bySegment.find(segment);
    if (it != m_bySegment.end()) {
        const std::vector<GameObject*> objects = std::move(it->second);
        m_bySegment.erase(it);
        for (GameObject* object : objects) {
            // A queued object goes now: the queue must not touch it after its last release.
            auto queued = std::find(m_removals.begin(), m_removals.end(), object);
            if (queued != m_removals.end()) m_removals.erase(queued);
            object->retain();  // kept alive until every list has let go
            object->release();  // the segment list's
            if (object->getParent() != nullptr) object->removeFromParentAndCleanup(true);
            object->OnRemove();
            auto type = m_byType.find(object->GetName());
            if (type != m_byType.end()) {
                Erase(type->second, object);
                if (type->second.empty()) m_byType.erase(type);
            }
            auto listed = std::find(m_updateList.begin(), m_updateList.end(), object);
            if (listed != m_updateList.end()) {
                m_updateList.erase(listed);
                ForgetFromStepList(object);
                object->release();  // the update list's
            }
            object->release();
        }
    }
    // The segment's trigger entities go with its ground entities (RemoveCollisions).
    if (m_triggerPlacer != nullptr) m_triggerPlacer->ForgetSegment(segment);
}

}  // namespace game
