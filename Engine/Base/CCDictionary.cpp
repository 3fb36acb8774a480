/*
 * Stores retained objects under string or integer keys. A list holds the elements in insertion
 * order, and two hash-style lookups, one per key type, hold iterators into it. List iterators stay
 * valid while other elements come and go, which is what lets the indexes store them. Every change
 * has to keep the list and the matching index in step, and releases come last because they may run
 * destructors that use this dictionary.
 */
#include "Engine/Base/CCDictionary.h"

#include "Engine/Base/CCArray.h"

namespace engine {

namespace {
const CCString* emptyString() {
    static CCString* empty = new CCString("");  // shared, never freed
    return empty;
}
}  // namespace

CCDictionary* CCDictionary::create() {
    auto* dict = new CCDictionary();
    dict->autorelease();
    return dict;
}

// A shallow copy: both dictionaries hold the same objects, each with its own retain.
CCDictionary* CCDictionary::createWithDictionary(CCDictionary* other) {
    CCDictionary* dict = create();
    if (!other) return dict;
    for (const CCDictElement& e : other->m_elements) {
        if (e.m_bIntKey)
            dict->setObject(e.m_pObject, e.m_iKey);
        else
            dict->setObject(e.m_pObject, e.m_strKey);
    }
    return dict;
}

CCDictionary::~CCDictionary() { removeAllObjects(); }

// Returns null, not an empty array, for an empty dictionary. Integer keys come back as text, so 42
// gives "42", the same as a string key "42" would.
CCArray* CCDictionary::allKeys() const {
    if (m_elements.empty()) return nullptr;
    CCArray* keys = CCArray::createWithCapacity(count());
    for (const CCDictElement& e : m_elements) {
        if (e.m_bIntKey)
            keys->addObject(CCString::createWithFormat("%ld", static_cast<long>(e.m_iKey)));
        else
            keys->addObject(CCString::create(e.m_strKey));
    }
    return keys;
}

CCArray* CCDictionary::allKeysForObject(CCObject* object) const {
    CCArray* keys = CCArray::create();
    for (const CCDictElement& e : m_elements) {
        // Compares pointers, so an equal but separate object does not match. With no match the
        // result is an empty array.
        if (e.m_pObject != object) continue;
        if (e.m_bIntKey)
            keys->addObject(CCString::createWithFormat("%ld", static_cast<long>(e.m_iKey)));
        else
            keys->addObject(CCString::create(e.m_strKey));
    }
    return keys;
}

CCObject* CCDictionary::objectForKey(const std::string& key) const {
    auto it = m_strIndex.find(key);
    return it == m_strIndex.end() ? nullptr : it->second->m_pObject;
}

CCObject* CCDictionary::objectForKey(intptr_t key) const {
    auto it = m_intIndex.find(key);
    return it == m_intIndex.end() ? nullptr : it->second->m_pObject;
}

// The result is never null: a missing key and a value that is not a CCString both give the shared
// empty string.
const CCString* CCDictionary::valueForKey(const std::string& key) const {
    auto* s = dynamic_cast<CCString*>(objectForKey(key));
    return s ? s : emptyString();
}

const CCString* CCDictionary::valueForKey(intptr_t key) const {
    auto* s = dynamic_cast<CCString*>(objectForKey(key));
    return s ? s : emptyString();
}

void CCDictionary::setObject(CCObject* object, const std::string& key) {
    CCAssert(object, "CCDictionary::setObject: null object");
    if (!object) return;
    // Retained before the old value is released, so setting the same object again cannot destroy
    // it.
    object->retain();
    auto it = m_strIndex.find(key);
    if (it != m_strIndex.end()) {
        CCObject* old = it->second->m_pObject;
        // Replacing a value keeps the element's place in the order.
        it->second->m_pObject = object;
        old->release();
        return;
    }
    m_elements.emplace_back(key, object);
    // The new element is the last one, so the iterator before end() points at it.
    m_strIndex.emplace(key, std::prev(m_elements.end()));
}

void CCDictionary::setObject(CCObject* object, intptr_t key) {
    CCAssert(object, "CCDictionary::setObject: null object");
    if (!object) return;
    object->retain();
    auto it = m_intIndex.find(key);
    if (it != m_intIndex.end()) {
        CCObject* old = it->second->m_pObject;
        it->second->m_pObject = object;
        old->release();
        return;
    }
    m_elements.emplace_back(key, object);
    m_intIndex.emplace(key, std::prev(m_elements.end()));
}

void CCDictionary::removeObjectForKey(const std::string& key) {
    auto it = m_strIndex.find(key);
    if (it == m_strIndex.end()) return;
    CCObject* object = it->second->m_pObject;
    // The list element goes first because its iterator is stored in the index entry erased next.
    m_elements.erase(it->second);
    m_strIndex.erase(it);
    object->release();
}

void CCDictionary::removeObjectForKey(intptr_t key) {
    auto it = m_intIndex.find(key);
    if (it == m_intIndex.end()) return;
    CCObject* object = it->second->m_pObject;
    m_elements.erase(it->second);
    m_intIndex.erase(it);
    object->release();
}

// Looks the entry up again by key. The element is destroyed on the way, so a caller walking the
// list must step past it beforehand.
void CCDictionary::removeObjectForElememt(CCDictElement* element) {
    if (!element) return;
    if (element->m_bIntKey)
        removeObjectForKey(element->m_iKey);
    else
        removeObjectForKey(std::string(element->m_strKey));
}

void CCDictionary::removeAllObjects() {
    std::list<CCDictElement> old;
    // Detach the elements and clear both indexes before any release, so that a destructor looking
    // in here finds an empty dictionary and no stale iterators.
    old.swap(m_elements);
    m_strIndex.clear();
    m_intIndex.clear();
    for (CCDictElement& e : old) e.m_pObject->release();
}

}  // namespace engine

#include "Engine/Files/CCPlistReader.h"

namespace engine {

// Returns null for a null name or a failed read; the latter also logs the reader's error.
CCDictionary* CCDictionary::createWithContentsOfFile(const char* fileName) {
    if (!fileName) return nullptr;
    PlistReader reader;
    CCDictionary* dict = reader.readDictionaryFile(fileName);
    if (!dict) CCLog("CCDictionary: %s", reader.lastError().c_str());
    return dict;
}

}  // namespace engine
