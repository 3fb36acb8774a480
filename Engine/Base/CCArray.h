/*
 * Declares an array of CCObject pointers whose adding and removing methods keep the reference
 * counts. Reading methods return the stored pointer without retaining it, so a caller that needs
 * an object beyond its stay in the array must retain it. data(), begin() and end() reach the
 * vector directly and bypass the counting. The two macros at the end walk an array by index,
 * forwards or backwards, and accept a null array.
 */
#pragma once
// Ordered container that retains its elements.
#include <vector>

#include "Engine/Base/CCObject.h"

namespace engine {

class CCArray : public CCObject {
public:
    static CCArray* create();
    // create(a, b, ..., NULL)
    static CCArray* create(CCObject* first, ...);
    static CCArray* createWithCapacity(unsigned int capacity);
    static CCArray* createWithArray(CCArray* other);

    // Unlike create(), this does not put the array into the autorelease pool.
    CCArray() = default;
    ~CCArray() override;

    bool init() { return true; }
    bool initWithCapacity(unsigned int capacity);

    unsigned int count() const { return static_cast<unsigned int>(m_data.size()); }
    unsigned int capacity() const { return static_cast<unsigned int>(m_data.capacity()); }
    CCObject* objectAtIndex(unsigned int index) const;
    CCObject* lastObject() const { return m_data.empty() ? nullptr : m_data.back(); }
    CCObject* randomObject() const;
    bool containsObject(CCObject* object) const;
    // Index of the first occurrence, or UINT_MAX when absent.
    unsigned int indexOfObject(CCObject* object) const;

    void addObject(CCObject* object);
    void addObjectsFromArray(CCArray* other);
    void insertObject(CCObject* object, unsigned int index);
    // Removes the first occurrence.
    void removeObject(CCObject* object, bool releaseObj = true);
    // An index out of range is ignored.
    void removeObjectAtIndex(unsigned int index, bool releaseObj = true);
    void removeLastObject(bool releaseObj = true);
    void removeObjectsInArray(CCArray* other);
    void removeAllObjects();
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);
    void replaceObjectAtIndex(unsigned int index, CCObject* object, bool releaseObject = true);
    void reverseObjects();

    // Direct access for engine loops.
    std::vector<CCObject*>& data() { return m_data; }
    const std::vector<CCObject*>& data() const { return m_data; }
    // With end() this allows a range-based for. Both pointers go stale when the vector
    // reallocates, so the loop body must not add elements.
    CCObject** begin() { return m_data.data(); }
    CCObject** end() { return m_data.data() + m_data.size(); }

private:
    // One retain per entry. Code that writes here through data() has to retain and release by
    // itself.
    std::vector<CCObject*> m_data;
};

}  // namespace engine

// for (each object of arr) { ... }   with `obj` a CCObject* declared by the caller.
#define CCARRAY_FOREACH(__array__, __object__)                                                          \
    if ((__array__) && (__array__)->count() > 0)                                                       \
        for (unsigned int __idx_##__object__ = 0;                                                      \
             __idx_##__object__ < (__array__)->count() &&                                              \
             (((__object__) = (__array__)->objectAtIndex(__idx_##__object__)) != nullptr || true);     \
             ++__idx_##__object__)

// Counts down from count(), so 3 elements are visited as 2, 1, 0. The body may remove the current
// element, since only entries already visited move. The "|| true" keeps a null element from ending
// the loop.
#define CCARRAY_FOREACH_REVERSE(__array__, __object__)                                                  \
    if ((__array__) && (__array__)->count() > 0)                                                       \
        for (unsigned int __idx_##__object__ = (__array__)->count(); __idx_##__object__-- > 0 &&       \
             (((__object__) = (__array__)->objectAtIndex(__idx_##__object__)) != nullptr || true);)
