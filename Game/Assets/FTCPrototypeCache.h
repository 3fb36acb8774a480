#pragma once
// The figures read from their files once a program: the first request of a key loads the
// figure and keeps it as the key's prototype; later requests get copies sharing its key frames.
#include <cstddef>
#include <memory>
#include <string>

namespace engine {
class CCTexture2D;
}  // namespace engine

namespace game {

class FTCCharacter;
class FTCSettings;

class FTCPrototypeCache {
public:
    // The first request of a key loads and keeps the prototype (and returns it); later ones copy
    // it. Null when the files could not be read (nothing is kept then).
    static FTCCharacter* Create(const std::string& key, const std::string& name, int flags,
                                const std::shared_ptr<FTCSettings>& settings);
    // Releases the prototypes that show the texture (their sheet is being unloaded): a prototype
    // would keep it alive for the rest of the program. Copies made from them keep what they use,
    // and the next request of such a key reads the figure again, from the sheets loaded then.
    static void ReleaseShowing(const engine::CCTexture2D* texture);
    // Releases every prototype. The director's end does it; tests do it between runs.
    static void Clear();
    // How many prototypes are kept: each was read from its files once.
    static size_t GetCount();
};

}  // namespace game
