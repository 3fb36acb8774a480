/*
 * Keeps each group's names as an ordered list without repeats, hands a newly listed name to the
 * virtual Load and a released one to Unload. Both do nothing here, so a derived manager supplies
 * the real work. A group is made the first time a name is added to it and is emptied, not removed,
 * on release.
 */
#include "Game/Assets/ResourceManager.h"

#include <algorithm>

namespace game {

void ResourceManager::AddToGroup(int32_t groupId, const std::string& name) {
    auto it = m_groups.find(groupId);
    if (it == m_groups.end()) {
        std::unique_ptr<ResourceList> list = CreateGroup();
        list->names.push_back(name);
        m_groups.emplace(groupId, std::move(list));
    } else {
        std::vector<std::string>& names = it->second->names;
        if (std::find(names.begin(), names.end(), name) != names.end()) return;
        names.push_back(name);
    }
    // Adding A, B and A again loads A and B once each: the repeat has already returned above.
    Load(groupId, name);
}

void ResourceManager::AddAllToGroup(int32_t groupId, const std::vector<std::string>& names) {
    for (const std::string& name : names) AddToGroup(groupId, name);
}

void ResourceManager::ReleaseGroup(int32_t groupId) {
    ResourceList* list = FindGroup(groupId);
    if (list == nullptr) return;
    while (!list->names.empty()) {
        // Copy: Unload may not keep a reference into the list it is emptying.
        const std::string name = list->names.front();
        Unload(groupId, name);
        list->names.erase(list->names.begin());
    }
}

const ResourceList* ResourceManager::GetGroup(int32_t groupId) const {
    auto it = m_groups.find(groupId);
    return it != m_groups.end() ? it->second.get() : nullptr;
}

ResourceList* ResourceManager::FindGroup(int32_t groupId) {
    auto it = m_groups.find(groupId);
    return it != m_groups.end() ? it->second.get() : nullptr;
}

// A derived manager may return its own subclass of the list to carry more per group.
std::unique_ptr<ResourceList> ResourceManager::CreateGroup() { return std::make_unique<ResourceList>(); }
void ResourceManager::Load(int32_t, const std::string&) {}
void ResourceManager::Unload(int32_t, const std::string&) {}

}  // namespace game
