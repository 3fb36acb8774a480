#pragma once
// Map from string (or integer) keys to retained objects, iterated in insertion order.
#include <list>
#include <string>
#include <unordered_map>

#include "Engine/Base/CCObject.h"
#include "Engine/Base/CCString.h"

namespace engine {

class CCArray;

class CCDictElement {
public:
    CCDictElement(std::string key, CCObject* object) : m_strKey(std::move(key)), m_pObject(object) {}
    CCDictElement(intptr_t key, CCObject* object) : m_iKey(key), m_bIntKey(true), m_pObject(object) {}
    const char* getStrKey() const { return m_strKey.c_str(); }
    intptr_t getIntKey() const { return m_iKey; }
    CCObject* getObject() const { return m_pObject; }

private:
    friend class CCDictionary;
    std::string m_strKey;
    intptr_t m_iKey = 0;
    bool m_bIntKey = false;
    CCObject* m_pObject;
};

class CCDictionary : public CCObject {
public:
    static CCDictionary* create();
    static CCDictionary* createWithDictionary(CCDictionary* other);
    // Reads an XML property list whose root is a dict; null when the file is missing or malformed.
    static CCDictionary* createWithContentsOfFile(const char* fileName);

    ~CCDictionary() override;

    unsigned int count() const { return static_cast<unsigned int>(m_elements.size()); }
    // Keys in insertion order (CCString objects); null when empty, as callers test for it.
    CCArray* allKeys() const;
    CCArray* allKeysForObject(CCObject* object) const;

    CCObject* objectForKey(const std::string& key) const;
    CCObject* objectForKey(intptr_t key) const;
    // The value as text: an empty string when absent or not a CCString.
    const CCString* valueForKey(const std::string& key) const;
    const CCString* valueForKey(intptr_t key) const;

    // Replaces an existing value in place (its position in the order is kept).
    void setObject(CCObject* object, const std::string& key);
    void setObject(CCObject* object, intptr_t key);
    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(intptr_t key);
    void removeObjectForElememt(CCDictElement* element);
    void removeAllObjects();

    std::list<CCDictElement>::iterator elementsBegin() { return m_elements.begin(); }
    std::list<CCDictElement>::iterator elementsEnd() { return m_elements.end(); }

private:
    std::list<CCDictElement> m_elements;
    std::unordered_map<std::string, std::list<CCDictElement>::iterator> m_strIndex;
    std::unordered_map<intptr_t, std::list<CCDictElement>::iterator> m_intIndex;
};

}  // namespace engine

// for (each element of dict) with `el` a CCDictElement* declared by the caller.
#define CCDICT_FOREACH(__dict__, __el__)                                                              \
    if (__dict__)                                                                                    \
        for (auto __it_##__el__ = (__dict__)->elementsBegin();                                       \
             __it_##__el__ != (__dict__)->elementsEnd() && (((__el__) = &*__it_##__el__), true);     \
             ++__it_##__el__)
