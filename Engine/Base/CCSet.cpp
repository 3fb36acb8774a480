/*
 * Keeps distinct objects in a vector, in insertion order, with one reference held on each from
 * adding until removal or destruction.
 */
#include "Engine/Base/CCSet.h"

#include <algorithm>

namespace engine {

CCSet::~CCSet() { removeAllObjects(); }

CCSet* CCSet::create() {
    auto* set = new CCSet();
    set->autorelease();
    return set;
}

CCSet* CCSet::copy() const {
    auto* set = new CCSet();
    for (CCObject* o : m_objects) set->addObject(o);
    return set;
}

void CCSet::addObject(CCObject* object) {
    if (!object || containsObject(object)) return;
    object->retain();
    m_objects.push_back(object);
}

void CCSet::removeObject(CCObject* object) {
    auto it = std::find(m_objects.begin(), m_objects.end(), object);
    if (it == m_objects.end()) return;
    // Erased before the release, which may delete the object and run its destructor.
    m_objects.erase(it);
    object->release();
}

void CCSet::removeAllObjects() {
    // Swapped out first, so destructors run by release() find the set already empty.
    std::vector<CCObject*> old;
    old.swap(m_objects);
    for (CCObject* o : old) o->release();
}

bool CCSet::containsObject(CCObject* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
