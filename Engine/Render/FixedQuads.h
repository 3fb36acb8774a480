#pragma once
// Which submitted quads stay where they are on the screen: a quad (told by a hash of its texture,
// blend, corners, colours and texture coordinates) counts the frames in a row that submitted it.
// The backdrop, the sun or a full-screen overlay fixed to the screen keep counting; a quad of the
// world moves with the camera and starts again, and one that repeats for a frame or two (a frame
// drawn twice) is not taken for fixed.
#include <cstdint>
#include <vector>

namespace engine {

class FixedQuads {
public:
    // The frames in a row, this one included, that submitted the quad `hash`.
    unsigned seen(uint64_t hash);
    // The frame ended: what it did not submit is forgotten.
    void endFrame();
    void forget();

private:
    struct Count {
        uint64_t hash;
        unsigned frames;
        bool operator<(const Count& o) const { return hash < o.hash; }
    };
    std::vector<Count> m_before, m_now;  // the frame before's in order of hash; this one's as they come
};

}  // namespace engine
