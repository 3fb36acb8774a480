#pragma once
// The one registry every enemy is made through, and the balance table of the thirteen kinds. Each
// kind files its maker from its own file during static initialisation; the bosses file the
// enemy-shaped parts they build under 16, 17 and 18.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Characters/CharacterBase.h"
#include "Game/Enemies/EnemyContext.h"
#include "Game/Enemies/EnemyDescriptor.h"

namespace game {

class Enemy;

class EnemyFactory {
public:
    // Takes the context over; answers the autoreleased enemy, or null when its init failed.
    using Creator = std::function<Enemy*(std::unique_ptr<EnemyContext>& context)>;
    using Predicate = std::function<bool()>;

    static EnemyFactory& Instance();

    // Files the maker under the type (a later one replaces it); always true.
    bool Register(int type, Creator creator, const std::vector<std::string>& names = {}, Predicate predicate = nullptr);
    // Null when no maker is filed under the type (the context then stays with the caller).
    Enemy* Create(int type, std::unique_ptr<EnemyContext>& context) const;
    bool IsRegistered(int type) const { return m_creators.count(type) != 0; }

    // The row of a kind 0-12; the boss parts use the goblin's.
    const EnemyDescriptor& GetDescriptor(int type) const;
    bool HasDescriptor(int type) const { return m_descriptors.count(type) != 0; }

    // Make, init and autorelease a kind from its own row; deletes it and answers null when init fails
    // or leaves it incomplete. The enemies of one class share the animation table their inits fill
    // alike.
    template <typename Kind>
    static Enemy* CreateKind(int row, std::unique_ptr<EnemyContext>& context) {
        static CharacterBase::AnimationRecord animations;
        auto* enemy = new Kind(Instance().GetDescriptor(row), std::move(context));
        return Finish(enemy, animations);
    }

private:
    EnemyFactory();
    static Enemy* Finish(Enemy* enemy, CharacterBase::AnimationRecord& animations);

    std::map<int, Creator> m_creators;
    std::map<int, Predicate> m_predicates;
    std::map<std::string, std::vector<int>> m_names;
    std::map<int, EnemyDescriptor> m_descriptors;
};

}  // namespace game
