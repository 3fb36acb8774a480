/*
 * Keeps one loaded figure per key, so that later requests for the key are built from it instead of
 * from files. The map holds one retained reference to each figure, and whatever removes an entry
 * must release it.
 */
#include "Game/Assets/FTCPrototypeCache.h"

#include <map>

#include "Game/Assets/FTCCharacter.h"
#include "Game/Assets/FTCSprite.h"

namespace game {

namespace {
std::map<std::string, FTCCharacter*>& Prototypes() {
    static std::map<std::string, FTCCharacter*> cache;
    // The prototypes hold their parts, sheets and textures: they go when the director ends, with the
    // other caches, and not with the map at exit, which would only forget them.
    engine::CCDirector::addEndHook("figure prototypes", [] { FTCPrototypeCache::Clear(); });
    return cache;
}
}  // namespace

FTCCharacter* FTCPrototypeCache::Create(const std::string& key, const std::string& name, int flags,
                                        const std::shared_ptr<FTCSettings>& settings) {
    auto& cache = Prototypes();
    auto it = cache.find(key);
    // On a hit only the key counts; name, flags and settings are ignored, so different values need
    // different keys.
    if (it != cache.end()) return FTCCharacter::CreateFromPrototype(it->second);
    FTCCharacter* character = FTCCharacter::CreateFromFile(name, flags, settings);
    // A failed load is not stored, so the next request tries again.
    if (character == nullptr) return nullptr;
    character->retain();
    cache[key] = character;
    return character;
}

void FTCPrototypeCache::ReleaseShowing(const engine::CCTexture2D* texture) {
    if (texture == nullptr) return;
    auto& cache = Prototypes();
    for (auto it = cache.begin(); it != cache.end();) {
        FTCCharacter* prototype = it->second;
        bool shows = prototype->getTexture() == texture;
        // Parts can show a texture other than the figure's own, so they are checked as well.
        for (const auto& [name, part] : prototype->Skeleton().GetParts()) shows = shows || part->getTexture() == texture;
        if (shows) {
            prototype->release();
            // erase returns the following entry, which keeps the loop valid after a removal.
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

void FTCPrototypeCache::Clear() {
    auto& cache = Prototypes();
    for (auto& [key, prototype] : cache) prototype->release();
    cache.clear();
}

size_t FTCPrototypeCache::GetCount() { return Prototypes().size(); }

}  // namespace game
