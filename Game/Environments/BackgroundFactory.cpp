/*
 * Pairs kinds with creators and names with kinds; the zones fill both maps through Register, and
 * Create and KindNamed read them.
 */
#include "Game/Environments/BackgroundFactory.h"

#include <map>

#include "Engine/engine.h"

namespace game {
namespace BackgroundFactory {
namespace {

// Built on the first call, so a Register run from another file's static initialiser finds the map
// ready whatever order those initialisers run in.
std::map<unsigned, Creator>& Creators() {
    static std::map<unsigned, Creator> creators;
    return creators;
}

std::map<std::string, unsigned>& Kinds() {
    static std::map<std::string, unsigned> kinds;
    return kinds;
}

}  // namespace

bool Register(unsigned kind, const std::string& name, Creator creator) {
    Creators()[kind] = creator;
    Kinds()[name] = kind;
    return true;
}

unsigned KindNamed(const std::string& name) {
    const auto it = Kinds().find(name);
    return it != Kinds().end() ? it->second : kNoKind;
}

BackgroundLayer* Create(unsigned kind) {
    const auto it = Creators().find(kind);
    if (it == Creators().end() || it->second == nullptr) {
        engine::CCLog("BackgroundFactory: no background of kind %u", kind);
        return nullptr;
    }
    return it->second();
}

}  // namespace BackgroundFactory
}  // namespace game
