#include "Engine/Base/CCObject.h"

#include <atomic>

#include "Engine/Base/CCAutoreleasePool.h"

namespace engine {

namespace {
unsigned int g_nextObjectId = 0;
// Replies of the HTTP worker are made off the main thread.
std::atomic<unsigned int> g_liveObjects{0};
}

CCObject::CCObject() : m_uID(++g_nextObjectId) { ++g_liveObjects; }

CCObject::~CCObject() {
    --g_liveObjects;
    // Deleted directly while still pending in the pool: withdraw it, so the pool never
    // releases freed memory.
    if (m_uAutoReleaseCount > 0) CCPoolManager::sharedPoolManager()->removeObject(this);
}

unsigned int CCObject::liveCount() { return g_liveObjects.load(); }

void CCObject::retain() {
    CCAssert(m_uReference > 0, "reference count should be greater than 0");
    ++m_uReference;
}

void CCObject::release() {
    CCAssert(m_uReference > 0, "reference count should be greater than 0");
    if (--m_uReference == 0) delete this;
}

CCObject* CCObject::autorelease() {
    CCPoolManager::sharedPoolManager()->addObject(this);
    return this;
}

CCPoolManager* CCPoolManager::sharedPoolManager() {
    static CCPoolManager* instance = new CCPoolManager();  // never destroyed at exit
    return instance;
}

void CCPoolManager::addObject(CCObject* object) {
    ++object->m_uAutoReleaseCount;
    m_objects.push_back(object);
}

void CCPoolManager::removeObject(CCObject* object) {
    for (auto it = m_objects.rbegin(); it != m_objects.rend() && object->m_uAutoReleaseCount > 0; ++it) {
        if (*it == object) {
            *it = nullptr;
            --object->m_uAutoReleaseCount;
            ++m_withdrawn;
        }
    }
}

void CCPoolManager::pop() {
    // Index loop: releases may delete objects that withdraw later entries, or queue new ones.
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        CCObject* object = m_objects[i];
        if (!object) continue;
        m_objects[i] = nullptr;
        --object->m_uAutoReleaseCount;
        object->release();
    }
    m_objects.clear();
    m_withdrawn = 0;
}

std::size_t CCPoolManager::pendingCount() const { return m_objects.size() - m_withdrawn; }

}  // namespace engine
