#include "Engine/Render/FixedQuads.h"

namespace engine {

unsigned FixedQuads::seen(uint64_t hash) {
    auto [at, added] = m_now.try_emplace(hash, 0u);
    if (added) {
        const auto before = m_before.find(hash);
        at->second = before == m_before.end() ? 1u : before->second + 1;
    }
    return at->second;
}

void FixedQuads::endFrame() {
    m_before.swap(m_now);
    m_now.clear();
}

void FixedQuads::forget() {
    m_before.clear();
    m_now.clear();
}

}  // namespace engine
