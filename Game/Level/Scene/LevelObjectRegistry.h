#pragma once
// The level's live world objects: the update list that holds a reference to each, the shorter list
// of those the step updates, the lookups by type name and by segment, and the removal queue that
// takes objects out at the start of the next step (an object may ask for its own removal while it
// is being updated).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game {

class GameLayer;
class GameObject;
class TileMap;

class LevelObjectRegistry {
public:
    LevelObjectRegistry() = default;
    // Objects still listed let go of their references.
    ~LevelObjectRegistry();
    LevelObjectRegistry(const LevelObjectRegistry&) = delete;
    LevelObjectRegistry& operator=(const LevelObjectRegistry&) = delete;

    // The layer an object without a parent joins; none before the level has made it.
    void SetLayer(GameLayer* layer) { m_layer = layer; }
    GameLayer* GetLayer() const { return m_layer; }

    // Joins the object to the layer at z, the update list, its segment and its type name.
    void AddObject(TileMap* segment, GameObject* object, int z);
    // Joins the update list only (the hero: he belongs to no segment and is looked up by no name).
    void AddUnplaced(GameObject* object);
    // Queued for removal at the start of the next step; objects not in the update list are not.
    void RemoveObject(GameObject* object);
    void ProcessRemovals();
    // Every listed object is queued and removed now.
    void RemoveAll();
    // One step of every object with step work, in the update list's order. Objects added by an
    // update join the end of the list and are updated in this step too.
    void UpdateAll(float dt);

    std::vector<GameObject*> GetObjectsByType(const std::string& name) const;
    // Of the type name, the objects of `segment`, in the order they were placed.
    std::vector<GameObject*> GetSegmentObjectsByType(const std::string& name, TileMap* segment) const;
    const std::vector<GameObject*>& GetUpdateList() const { return m_updateList; }
    const std::vector<GameObject*>& GetRemovalQueue() const { return m_removals; }
    const std::map<TileMap*, std::vector<GameObject*>>& GetObjectsBySegment() const { return m_bySegment; }

    // Every object of the segment may be removed now.
    bool CanReleaseSegment(TileMap* segment) const;
    // The segment's objects leave every list at once (a queued one included) and let go.
    void ReleaseSegment(TileMap* segment);

private:
    void RefreshStepList();
    void ForgetFromStepList(GameObject* object);
    void ForgetType(GameObject* object);

    GameLayer* m_layer = nullptr;
    std::vector<GameObject*> m_updateList;  // one reference each
    // The update list's objects that have step work, in its order: what the step updates. Asked
    // again of every listed object when any object's work may have changed.
    std::vector<GameObject*> m_stepList;  // no reference
    uint32_t m_stepListGeneration = 0;    // GameObject::GetStepWorkGeneration() when last asked
    std::map<std::string, std::vector<GameObject*>> m_byType;  // no reference
    std::map<TileMap*, std::vector<GameObject*>> m_bySegment;  // one reference each
    std::vector<GameObject*> m_removals;
};

}  // namespace game
