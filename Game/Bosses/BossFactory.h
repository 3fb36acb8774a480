#pragma once
// The one registry bosses are made through, and the boss balance table. Each boss files its maker
// under its BossType from its own file during static initialisation; the boss spawner calls the
// maker of the run's boss.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Bosses/BossDescriptor.h"
#include "Game/Enemies/EnemyContext.h"
#include "Game/Foundation/GameEnums.h"

namespace game {

class Boss;

// What a boss is made with: the same as an enemy (preloading, its layer, its level).
using BossContext = EnemyContext;

class BossFactory {
public:
    // Takes the context over; answers the autoreleased boss, or null when its init failed.
    using Creator = std::function<Boss*(std::unique_ptr<BossContext>& context)>;
    using Predicate = std::function<bool()>;

    static BossFactory& Instance();

    // Files the maker under the type (a later one replaces it); always true.
    bool Register(int type, const Creator& creator, const std::vector<std::string>& aliases = {},
                  const Predicate& predicate = nullptr);
    // Null when no maker is filed under the type or its init failed.
    Boss* Create(int type, std::unique_ptr<BossContext>& context) const;
    bool IsRegistered(int type) const { return creators.count(type) != 0; }
    bool HasDescriptor(int type) const { return descriptors.count(type) != 0; }
    // The row of a boss type; throws for a type without one.
    const BossDescriptor& GetDescriptor(int type) const;

    // Make, init and autorelease a boss from its own row; deletes it and answers null when init fails.
    template <typename Kind>
    static Boss* CreateKind(int type, std::unique_ptr<BossContext>& context) {
        auto* boss = new Kind(Instance().GetDescriptor(type), context);
        return Finish(boss);
    }

    std::map<int, Creator> creators;
    std::map<int, Predicate> predicates;
    std::map<std::string, std::vector<int>> aliases;
    std::map<int, BossDescriptor> descriptors;

private:
    BossFactory();
    static Boss* Finish(Boss* boss);
};

}  // namespace game
