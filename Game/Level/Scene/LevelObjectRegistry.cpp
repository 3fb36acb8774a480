/*
 * Holds the level's objects in several lists at once: all of them for updating, those with step
 * work, and the placed ones by segment and by name. The update list and the segment lists each own
 * a reference; the step list, the name lists and the removal queue hold plain pointers, so an
 * object has to leave those before its last release. RemoveObject only queues, and ProcessRemovals
 * does the work later, while ReleaseSegment takes a whole segment out at once. Neither of these
 * two may run inside UpdateAll, whose loop walks the step list by index.
 */
#include "Game/Level/Scene/LevelObjectRegistry.h"

#include <algorithm>

#include "Game/Level/Scene/GameLayer.h"
#include "Game/Physics/GameObject.h"

namespace game {
namespace {

void Erase(std::vector<GameObject*>& list, GameObject* object) {
    auto it = std::find(list.begin(), list.end(), object);
    if (it != list.end()) list.erase(it);
}

}  // namespace

LevelObjectRegistry::~LevelObjectRegistry() { RemoveAll(); }

// An object is to be added once: nothing here looks for an earlier entry, and a second call would
// list it twice.
void LevelObjectRegistry::AddObject(TileMap* segment, GameObject* object, int z) {
    if (object == nullptr) return;
    if (m_layer != nullptr && object->getParent() == nullptr) m_layer->addChild(object, z);
    m_updateList.push_back(object);
    if (object->HasStepWork()) m_stepList.push_back(object);
    // The update list's reference; the one taken below belongs to the segment list.
    object->retain();
    m_bySegment[segment].push_back(object);
    object->retain();
    // ForgetType asks for the name again to find this entry, so the name must not change while the
    // object is registered.
    m_byType[object->GetName()].push_back(object);
}

// For an object that is only updated: it joins no layer, segment or name list, so ReleaseSegment
// and the queries by name do not reach it. It leaves through RemoveObject.
void LevelObjectRegistry::AddUnplaced(GameObject* object) {
    m_updateList.push_back(object);
    if (object->HasStepWork()) m_stepList.push_back(object);
    object->retain();
}

// Changes only the queue, so an object may ask for its own removal during its update. Objects not
// listed or already queued are ignored, which keeps ProcessRemovals from releasing one twice.
void LevelObjectRegistry::RemoveObject(GameObject* object) {
    if (std::find(m_updateList.begin(), m_updateList.end(), object) == m_updateList.end()) return;
    if (std::find(m_removals.begin(), m_removals.end(), object) != m_removals.end()) return;
    m_removals.push_back(object);
}

void LevelObjectRegistry::ProcessRemovals() {
    // The queue is emptied before the work starts, so a removal asked for by an OnRemove waits for
    // the next call and does not disturb this loop.
    const std::vector<GameObject*> queue = std::move(m_removals);
    m_removals.clear();
    for (GameObject* object : queue) {
        if (object->getParent() != nullptr) object->removeFromParentAndCleanup(true);
        object->OnRemove();
        Erase(m_updateList, object);
        ForgetFromStepList(object);
        ForgetType(object);
        // The queue does not say which segment an object belongs to, so all of them are searched;
        // a segment left without objects loses its entry.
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

void LevelObjectRegistry::RemoveAll() {
    for (GameObject* object : std::vector<GameObject*>(m_updateList)) RemoveObject(object);
    ProcessRemovals();
}

// Update may add objects: the loop goes by index and reads the size each time, so a growing list
// does no harm and newcomers with step work are updated in the same pass. A change of generation
// during the loop takes effect at the next call.
void LevelObjectRegistry::UpdateAll(float dt) {
    if (m_stepListGeneration != GameObject::GetStepWorkGeneration()) RefreshStepList();
    // The update list holds a reference to each object, so none is destroyed while listed: the
    // step asks nothing else of an object before its update.
    for (size_t i = 0; i < m_stepList.size(); ++i) m_stepList[i]->Update(dt);
}

// Asked when any object's step work may have changed (a crystal collected or handed out again):
// rare next to the steps that then leave idle objects alone.
void LevelObjectRegistry::RefreshStepList() {
    m_stepListGeneration = GameObject::GetStepWorkGeneration();
    m_stepList.clear();
    for (GameObject* object : m_updateList)
        if (object->HasStepWork()) m_stepList.push_back(object);
}

void LevelObjectRegistry::ForgetFromStepList(GameObject* object) { Erase(m_stepList, object); }

void LevelObjectRegistry::ForgetType(GameObject* object) {
    auto type = m_byType.find(object->GetName());
    if (type == m_byType.end()) return;
    Erase(type->second, object);
    if (type->second.empty()) m_byType.erase(type);
}

// Returns a copy, so the caller can add or remove objects while walking it, but it holds no
// references to them.
std::vector<GameObject*> LevelObjectRegistry::GetObjectsByType(const std::string& name) const {
    auto it = m_byType.find(name);
    return it != m_byType.end() ? it->second : std::vector<GameObject*>();
}

std::vector<GameObject*> LevelObjectRegistry::GetSegmentObjectsByType(const std::string& name, TileMap* current) const {
    std::vector<GameObject*> found;
    auto segment = m_bySegment.find(current);
    auto type = m_byType.find(name);
    // A null segment finds nothing, even though AddObject can file objects under null.
    if (current == nullptr || segment == m_bySegment.end() || type == m_byType.end()) return found;
    for (GameObject* object : type->second)
        if (std::find(segment->second.begin(), segment->second.end(), object) != segment->second.end())
            found.push_back(object);
    return found;
}

// One object that cannot be removed yet holds back the whole segment. ReleaseSegment does not
// check this itself, so ask here first.
bool LevelObjectRegistry::CanReleaseSegment(TileMap* segment) const {
    auto it = m_bySegment.find(segment);
    if (it == m_bySegment.end()) return true;
    for (GameObject* object : it->second)
        if (!object->CanBeRemoved()) return false;
    return true;
}

void LevelObjectRegistry::ReleaseSegment(TileMap* segment) {
    auto it = m_bySegment.find(segment);
    if (it == m_bySegment.end()) return;
    // The list is taken over and its entry erased before any OnRemove runs, so nothing done there
    // can disturb this loop.
    const std::vector<GameObject*> objects = std::move(it->second);
    m_bySegment.erase(it);
    for (GameObject* object : objects) {
        // A queued object goes now: the queue must not touch it after its last release.
        Erase(m_removals, object);
        // For a placed object with just the registry's two references and its parent's, the count
        // goes from 3 to 4 here, to 3 with the segment list's, 2 with the parent's, 1 with the
        // update list's and 0 at the last release.
        object->retain();   // kept alive until every list has let go
        object->release();  // the segment list's
        if (object->getParent() != nullptr) object->removeFromParentAndCleanup(true);
        object->OnRemove();
        ForgetType(object);
        auto listed = std::find(m_updateList.begin(), m_updateList.end(), object);
        // The update list's reference is given back only if the object is still listed, so it
        // cannot be released twice.
        if (listed != m_updateList.end()) {
            m_updateList.erase(listed);
            ForgetFromStepList(object);
            object->release();  // the update list's
        }
        object->release();
    }
}

}  // namespace game
