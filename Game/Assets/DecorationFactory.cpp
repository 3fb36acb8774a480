/*
 * Makes a decoration from a list of names by drawing twice, first a name and then one of the ids
 * registered under it, so the number of kinds a name has does not change how likely the name is.
 */
#include "Game/Assets/DecorationFactory.h"

#include "Game/Foundation/Random.h"
#include "Game/Foundation/Singleton.h"
#include "Game/Foundation/StringUtils.h"

namespace game {

DecorationFactory* DecorationFactory::Instance() { return HeldInstance<DecorationFactory>(); }

Decoration* DecorationFactory::CreateRandom(const std::string& names, std::unique_ptr<DecorationContext>& context) const {
    const std::vector<std::string> list = StringUtils::Split(names, ";");
    const std::string& name = list[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(list.size())))];
    const std::vector<int>& ids = IdsInIdOrder(name);
    if (ids.empty()) return nullptr;
    const int id = ids[static_cast<size_t>(Random::Int(0, static_cast<int32_t>(ids.size())))];
    return CreateById(id, context);
}

}  // namespace game
