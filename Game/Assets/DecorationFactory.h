#pragma once
// The registry of decoration kinds: each kind registers itself while statics are initialised,
// and the level's decoration placement creates decorations by name through it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Foundation/KindRegistry.h"

namespace game {

class Decoration;
struct DecorationContext;

class DecorationFactory : public KindRegistry<Decoration, std::unique_ptr<DecorationContext>&> {
public:
    static DecorationFactory* Instance();

    // The registration every kind family follows; always 1.
    int Register(int id, const Creator& creator, const std::vector<std::string>& names, const Condition& condition) {
        return KindRegistry::Register(id, creator, names, condition) ? 1 : 0;
    }

    // One piece of the ";" list, then one kind of that name; null when the name has no kind or
    // the kind could not be made.
    Decoration* CreateRandom(const std::string& names, std::unique_ptr<DecorationContext>& context) const;
};

}  // namespace game
