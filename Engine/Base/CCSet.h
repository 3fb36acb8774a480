#pragma once
// A small set of objects (the touches of one event) that keeps the order in which they were added.
#include <vector>

#include "Engine/Base/CCObject.h"

namespace engine {

class CCSet : public CCObject {
public:
    CCSet() = default;
    ~CCSet() override;
    static CCSet* create();
    CCSet* copy() const;  // a new set (count 1, not autoreleased)

    int count() const { return static_cast<int>(m_objects.size()); }
    // Adds once; an object already present keeps its place.
    void addObject(CCObject* object);
    void removeObject(CCObject* object);
    void removeAllObjects();
    bool containsObject(CCObject* object) const;
    // The first object in set order, or null.
    CCObject* anyObject() const { return m_objects.empty() ? nullptr : m_objects.front(); }

    using const_iterator = std::vector<CCObject*>::const_iterator;
    const_iterator begin() const { return m_objects.begin(); }
    const_iterator end() const { return m_objects.end(); }

private:
    std::vector<CCObject*> m_objects;
};

typedef CCSet::const_iterator CCSetIterator;

}  // namespace engine
