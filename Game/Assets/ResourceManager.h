#pragma once
// Named resources loaded into numbered groups and released group by group. The sheet, sound and
// music managers derive from it and say what loading and unloading one name means; each numbers
// its groups for itself.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

// The names of one group, in the order they were added, without repeats.
class ResourceList {
public:
    virtual ~ResourceList() = default;
    std::vector<std::string> names;
};

class ResourceManager {
public:
    ResourceManager() = default;
    virtual ~ResourceManager() = default;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Adds the name to the group (creating the group) and loads it, unless the group holds it.
    // The group records the name before it is loaded, so a failed load still counts as held.
    void AddToGroup(int32_t groupId, const std::string& name);
    void AddAllToGroup(int32_t groupId, const std::vector<std::string>& names);
    // Unloads the group's names in the order they were added and empties it; the group itself
    // (and whatever its list carries) stays for the next AddToGroup.
    void ReleaseGroup(int32_t groupId);

    // The group's list, or null when the id was never used.
    const ResourceList* GetGroup(int32_t groupId) const;

protected:
    virtual std::unique_ptr<ResourceList> CreateGroup();
    virtual void Load(int32_t groupId, const std::string& name);
    virtual void Unload(int32_t groupId, const std::string& name);

    ResourceList* FindGroup(int32_t groupId);

private:
    std::map<int32_t, std::unique_ptr<ResourceList>> m_groups;
};

}  // namespace game
