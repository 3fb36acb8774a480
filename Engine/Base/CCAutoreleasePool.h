#pragma once
// The one autorelease pool. The director drains it once per frame, after the frame is drawn.
#include <cstddef>
#include <vector>

namespace engine {

class CCObject;

class CCPoolManager {
public:
    static CCPoolManager* sharedPoolManager();

    // Queues one pending release of `object`.
    void addObject(CCObject* object);
    // Withdraws every pending release of `object` (it is being deleted directly).
    void removeObject(CCObject* object);
    // Performs every pending release, including those queued while draining.
    void pop();
    // Pending releases (for tests).
    std::size_t pendingCount() const;

private:
    std::vector<CCObject*> m_objects;  // null where an entry was withdrawn
    std::size_t m_withdrawn = 0;
};

}  // namespace engine
