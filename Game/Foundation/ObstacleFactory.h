#pragma once
// The registry of obstacle kinds (ids 1-14 and 16-23). Besides the shared tables it keeps an
// enabled flag per kind: kinds with a condition are enabled or not for each level by
// RefreshEnabled, and creation by names only picks enabled kinds.
#include <memory>
#include <string>

#include "Game/Foundation/KindRegistry.h"

namespace game {

class Obstacle;
struct ObstacleContext;

class ObstacleFactory : public KindRegistry<Obstacle, std::unique_ptr<ObstacleContext>&> {
public:
    ObstacleFactory() : KindRegistry(/*tracksEnabled=*/true) {}

    static ObstacleFactory* Instance();

    // Keeps the zone (LevelType) of the level being set up for the conditions to read, then calls
    // every stored condition once, in ascending id order, and stores its result as the kind's
    // enabled flag. Conditions may also clear state their obstacles share within a level, so call
    // this exactly once per level set-up.
    void RefreshEnabled(int zone = 0);
    // The zone of the last refresh.
    int GetZone() const { return m_zone; }

    // Makes the kind stored under the id, enabled or not; null when the id is unknown or the
    // kind could not be made.
    Obstacle* CreateById(int id, std::unique_ptr<ObstacleContext>& context) const;

    // Draws one name of the ";"-separated list, then one of the enabled kinds listed under it,
    // and makes that kind. Null when the drawn name lists no enabled kind.
    Obstacle* CreateByNames(const std::string& names, std::unique_ptr<ObstacleContext>& context) const;

    bool IsEnabled(int id) const;

private:
    int m_zone = 0;
};

}  // namespace game
