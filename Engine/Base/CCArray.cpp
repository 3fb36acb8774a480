/*
 * Implements the array's reference counting on top of a plain vector of pointers. Each stored
 * entry owns one retain, taken on the way in and normally given back on the way out, so an object
 * added twice is retained twice. Releases come after the vector has been changed, because the last
 * one may run a destructor that reads this array. The create functions return autoreleased arrays.
 */
#include "Engine/Base/CCArray.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdlib>

namespace engine {

CCArray* CCArray::create() {
    auto* array = new CCArray();
    array->autorelease();
    return array;
}

// The arguments must end with a null pointer, since that alone stops the reading. A null first
// argument gives an empty array.
CCArray* CCArray::create(CCObject* first, ...) {
    CCArray* array = create();
    if (!first) return array;
    array->addObject(first);
    va_list args;
    va_start(args, first);
    while (CCObject* object = va_arg(args, CCObject*)) array->addObject(object);
    va_end(args);
    return array;
}

// Reserves room only; count() is still 0.
CCArray* CCArray::createWithCapacity(unsigned int capacity) {
    CCArray* array = create();
    array->initWithCapacity(capacity);
    return array;
}

CCArray* CCArray::createWithArray(CCArray* other) {
    CCArray* array = create();
    array->addObjectsFromArray(other);
    return array;
}

CCArray::~CCArray() { removeAllObjects(); }

bool CCArray::initWithCapacity(unsigned int capacity) {
    m_data.reserve(capacity);
    return true;
}

CCObject* CCArray::objectAtIndex(unsigned int index) const {
    CCAssert(index < m_data.size(), "index out of range in objectAtIndex()");
    // Covers the case where the assertion does not stop the program: a bad index gives null.
    return index < m_data.size() ? m_data[index] : nullptr;
}

CCObject* CCArray::randomObject() const {
    // An empty array must leave here, as the modulo below would divide by zero.
    if (m_data.empty()) return nullptr;
    return m_data[static_cast<std::size_t>(rand()) % m_data.size()];
}

bool CCArray::containsObject(CCObject* object) const {
    return std::find(m_data.begin(), m_data.end(), object) != m_data.end();
}

unsigned int CCArray::indexOfObject(CCObject* object) const {
    auto it = std::find(m_data.begin(), m_data.end(), object);
    return it == m_data.end() ? UINT_MAX : static_cast<unsigned int>(it - m_data.begin());
}

void CCArray::addObject(CCObject* object) {
    CCAssert(object, "CCArray::addObject: null object");
    if (!object) return;
    object->retain();
    m_data.push_back(object);
}

void CCArray::addObjectsFromArray(CCArray* other) {
    if (!other) return;
    // Without the copy, appending to itself would grow the vector being walked; with it, [a, b]
    // becomes [a, b, a, b].
    std::vector<CCObject*> copy = other->m_data;  // other may be this array
    for (CCObject* object : copy) addObject(object);
}

void CCArray::insertObject(CCObject* object, unsigned int index) {
    CCAssert(object, "CCArray::insertObject: null object");
    if (!object) return;
    // An index past the end appends: 9 in an array of 3 becomes 3.
    if (index > m_data.size()) index = static_cast<unsigned int>(m_data.size());
    object->retain();
    m_data.insert(m_data.begin() + index, object);
}

void CCArray::removeObject(CCObject* object, bool releaseObj) {
    auto it = std::find(m_data.begin(), m_data.end(), object);
    if (it == m_data.end()) return;
    m_data.erase(it);
    // With releaseObj false the array's retain is not given back, and the caller takes over that
    // reference.
    if (releaseObj) object->release();
}

void CCArray::removeObjectAtIndex(unsigned int index, bool releaseObj) {
    if (index >= m_data.size()) return;
    CCObject* object = m_data[index];
    m_data.erase(m_data.begin() + index);
    if (releaseObj) object->release();
}

void CCArray::removeLastObject(bool releaseObj) {
    if (!m_data.empty()) removeObjectAtIndex(count() - 1, releaseObj);
}

// Takes out one occurrence per entry of other: [a, a, b] less [a] leaves [a, b]. The copy allows
// other to be this array.
void CCArray::removeObjectsInArray(CCArray* other) {
    if (!other) return;
    std::vector<CCObject*> copy = other->m_data;
    for (CCObject* object : copy) removeObject(object);
}

void CCArray::removeAllObjects() {
    // Detach first: releasing may run destructors that look at this array.
    std::vector<CCObject*> old;
    old.swap(m_data);
    for (CCObject* object : old) object->release();
}

void CCArray::exchangeObjectAtIndex(unsigned int index1, unsigned int index2) {
    if (index1 < m_data.size() && index2 < m_data.size()) std::swap(m_data[index1], m_data[index2]);
}

void CCArray::replaceObjectAtIndex(unsigned int index, CCObject* object, bool releaseObject) {
    if (index >= m_data.size() || !object) return;
    // Retain before releasing, or replacing an entry with the same object could destroy it in
    // between.
    object->retain();
    CCObject* old = m_data[index];
    m_data[index] = object;
    if (releaseObject) old->release();
}

void CCArray::reverseObjects() { std::reverse(m_data.begin(), m_data.end()); }

}  // namespace engine
