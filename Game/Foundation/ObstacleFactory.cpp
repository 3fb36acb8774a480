/*
 * Decides which obstacle kinds a level may use and draws one of them. RefreshEnabled has to run at
 * level set-up before CreateByNames, since the draw reads the flags it leaves behind; CreateById
 * bypasses them.
 */
#include "Game/Foundation/ObstacleFactory.h"

#include <vector>

#include "Game/Foundation/Random.h"
#include "Game/Foundation/Singleton.h"
#include "Game/Foundation/StringUtils.h"

namespace game {

ObstacleFactory* ObstacleFactory::Instance() { return HeldInstance<ObstacleFactory>(); }

void ObstacleFactory::RefreshEnabled(int zone) {
    // Stored before the loop because a condition may read it through GetZone.
    m_zone = zone;
    // Kinds without a condition are not visited and keep the true that Register gave them.
    for (const auto& [id, condition] : m_conditions) m_enabled[id] = condition();
}

bool ObstacleFactory::IsEnabled(int id) const {
    auto it = m_enabled.find(id);
    return it != m_enabled.end() && it->second;
}

Obstacle* ObstacleFactory::CreateById(int id, std::unique_ptr<ObstacleContext>& context) const {
    // The qualifier is needed: an unqualified call would find this method again and recurse
    // forever.
    return KindRegistry::CreateById(id, context);
}

Obstacle* ObstacleFactory::CreateByNames(const std::string& names, std::unique_ptr<ObstacleContext>& context) const {
    const std::vector<std::string> list = StringUtils::Split(names, ";");
    const std::string& name = list[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(list.size())))];
    std::vector<int> enabled;
    // With ids 3, 7 and 9 listed and 7 disabled, the draw is between 3 and 9; an id listed twice
    // counts twice.
    for (int id : IdsInIdOrder(name)) {
        if (IsEnabled(id)) enabled.push_back(id);
    }
    if (enabled.empty()) return nullptr;
    const int id = enabled[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(enabled.size())))];
    return CreateById(id, context);
}

}  // namespace game
