/*
 * Keeps one heap-allocated entry per registered delegate and walks a copy of the list for each key
 * press. Removal only marks an entry; purge later frees marked entries and merges pending ones,
 * once no dispatch is running. This lets delegates add or remove themselves, or start another
 * dispatch, from inside a key handler.
 */
#include "Engine/Input/CCKeypadDispatcher.h"

#include <algorithm>

#include "Engine/Director/CCDirector.h"
#include "Engine/Input/CCTouchDelegate.h"
#include "Engine/Nodes/CCScene.h"

namespace engine {

CCKeypadDispatcher::~CCKeypadDispatcher() {
    for (auto* list : {&m_entries, &m_pending})
        for (Entry* e : *list) e->removed = true;
    purge();
}

bool CCKeypadDispatcher::isRegistered(CCKeypadDelegate* delegate) const {
    for (auto* list : {&m_entries, &m_pending})
        for (Entry* e : *list)
            if (e->delegate == delegate && !e->removed) return true;
    return false;
}

void CCKeypadDispatcher::addDelegate(CCKeypadDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    // The cast finds the CCObject side of a delegate, if it has one, and retains it. Other
    // delegates are not kept alive and must be removed before they are destroyed.
    auto* entry = new Entry{delegate, dynamic_cast<CCObject*>(delegate)};
    if (entry->object) entry->object->retain();
    (m_dispatchDepth > 0 ? m_pending : m_entries).push_back(entry);
}

void CCKeypadDispatcher::removeDelegate(CCKeypadDelegate* delegate) {
    for (auto* list : {&m_entries, &m_pending})
        for (Entry* e : *list)
            if (e->delegate == delegate) e->removed = true;
    if (m_dispatchDepth == 0) purge();
}

void CCKeypadDispatcher::purge() {
    std::vector<Entry*> dead;
    for (auto* list : {&m_entries, &m_pending}) {
        auto end = std::stable_partition(list->begin(), list->end(), [](Entry* e) { return !e->removed; });
        dead.insert(dead.end(), end, list->end());
        list->erase(end, list->end());
    }
    m_entries.insert(m_entries.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    // Releasing can run a destructor that calls removeDelegate and re-enters purge, so both lists
    // are already settled by now.
    for (Entry* e : dead) {
        if (e->object) e->object->release();
        delete e;
    }
}

bool CCKeypadDispatcher::dispatchKeypadMSG(ccKeypadMSGType type) {
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    if (running && running->isTransition()) return false;
    ++m_dispatchDepth;
    std::vector<Entry*> snapshot = m_entries;
    bool delivered = false;
    for (Entry* e : snapshot) {
        if (e->removed) continue;
        delivered = true;
        if (type == kTypeBackClicked)
            e->delegate->keyBackClicked();
        else if (type == kTypeMenuClicked)
            e->delegate->keyMenuClicked();
    }
    // Only the outermost dispatch purges, because outer snapshots still point at the entries.
    if (--m_dispatchDepth == 0) purge();
    return delivered;
}

}  // namespace engine
