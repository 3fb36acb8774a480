/*
 * Looks each hash up in the previous frame's sorted list and records it with one frame more;
 * endFrame must close each frame, since it sorts the new list for the next lookup.
 */
#include "Engine/Render/FixedQuads.h"

#include <algorithm>

namespace engine {

unsigned FixedQuads::seen(uint64_t hash) {
    const auto at = std::lower_bound(m_before.begin(), m_before.end(), Count{hash, 0});
    // A hash submitted in frames 1, 2 and 4 counts 1, 2, then 1 again.
    const unsigned frames = at != m_before.end() && at->hash == hash ? at->frames + 1 : 1;
    m_now.push_back(Count{hash, frames});
    return frames;
}

void FixedQuads::endFrame() {
    std::sort(m_now.begin(), m_now.end());
    // A quad submitted twice in a frame counts once.
    m_now.erase(std::unique(m_now.begin(), m_now.end(), [](const Count& a, const Count& b) { return a.hash == b.hash; }),
                m_now.end());
    m_before.swap(m_now);
    m_now.clear();
}

void FixedQuads::forget() {
    m_before.clear();
    m_now.clear();
}

}  // namespace engine
