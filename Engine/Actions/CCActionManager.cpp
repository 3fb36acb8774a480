/*
 * Keeps a list of actions for each target and steps them from update(). Live elements are looked
 * up by target through m_index, while m_elements holds the order in which they are stepped. A step
 * may itself add or remove actions, so during a tick a removed action leaves a null slot and an
 * emptied element is just marked; purge() clears both away when no tick is running. Releases of
 * actions and targets are queued during a tick too and carried out after it, so the pointers held
 * by the loops stay valid.
 */
#include "Engine/Actions/CCActionManager.h"

#include <algorithm>

#include "Engine/Actions/CCAction.h"
#include "Engine/Base/CCSet.h"
#include "Engine/Nodes/CCNode.h"

namespace engine {

CCActionManager::~CCActionManager() {
    // purge() frees marked elements alone, so everything has to be removed first or the elements
    // would leak.
    removeAllActions();
    purge();
}

CCActionManager::Element* CCActionManager::find(const CCObject* target) const {
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

void CCActionManager::addAction(CCAction* action, CCNode* target, bool paused) {
    CCAssert(action && target, "addAction: null action or target");
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        // The paused argument counts for a new element only; a target that already has actions
        // keeps its current state.
        element = new Element{target, {}, paused};
        target->retain();
        m_elements.push_back(element);
        m_index.emplace(target, element);
    }
    CCAssert(std::find(element->actions.begin(), element->actions.end(), action) == element->actions.end(),
             "action already running on this target");
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void CCActionManager::removeActionAt(Element* element, std::size_t index) {
    CCAction* action = element->actions[index];
    if (m_bUpdating) {
        // The action may be inside its own step: release it when the tick ends.
        element->actions[index] = nullptr;
        element->hasHoles = true;
        m_bDirty = true;
        m_deferredReleases.push_back(action);
    } else {
        element->actions.erase(element->actions.begin() + static_cast<std::ptrdiff_t>(index));
        action->release();
    }
    deleteElementIfEmpty(element);
}

// Null slots count as empty, so a target that loses its last action during a tick leaves m_index
// at once. An action added to it later in that tick gets a fresh element at the end of m_elements.
void CCActionManager::deleteElementIfEmpty(Element* element) {
    for (CCAction* a : element->actions)
        if (a) return;
    if (element->markedForDeletion) return;
    element->markedForDeletion = true;
    m_bDirty = true;
    // Taken out of the index before the release below, because the target's destructor may call
    // back and must not find this element.
    m_index.erase(element->target);
    if (m_bUpdating)
        m_deferredReleases.push_back(element->target);
    else
        element->target->release();
}

void CCActionManager::removeAllActions() {
    // Works on a copy of the pointers, as a release may re-enter the manager and change
    // m_elements. A target that has gone by its turn is simply not found.
    std::vector<CCObject*> targets;
    for (Element* e : m_elements)
        if (!e->markedForDeletion) targets.push_back(e->target);
    for (CCObject* t : targets) removeAllActionsFromTarget(t);
}

void CCActionManager::removeAllActionsFromTarget(CCObject* target) {
    Element* element = find(target);
    if (!element) return;
    // Keep the target alive while its actions go (an action may hold the last other reference).
    target->retain();
    for (std::size_t i = element->actions.size(); i-- > 0;) {
        // Size and slot are checked again each round: outside a tick, the release() below can run
        // a destructor that removes further actions and shortens the list.
        if (i >= element->actions.size() || !element->actions[i]) continue;
        CCAction* action = element->actions[i];
        element->actions[i] = nullptr;
        element->hasHoles = true;
        m_bDirty = true;
        if (m_bUpdating)
            m_deferredReleases.push_back(action);
        else
            action->release();
    }
    deleteElementIfEmpty(element);
    target->release();
}

// Removing an action this way does not call its stop(); update() does that for actions that
// finish.
void CCActionManager::removeAction(CCAction* action) {
    if (!action) return;
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it != element->actions.end()) removeActionAt(element, static_cast<std::size_t>(it - element->actions.begin()));
}

void CCActionManager::removeActionByTag(unsigned int tag, CCObject* target) {
    Element* element = find(target);
    if (!element) return;
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        CCAction* a = element->actions[i];
        if (a && static_cast<unsigned int>(a->getTag()) == tag) {
            removeActionAt(element, i);
            return;
        }
    }
}

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* target) {
    Element* element = find(target);
    if (!element) return nullptr;
    for (CCAction* a : element->actions)
        if (a && static_cast<unsigned int>(a->getTag()) == tag) return a;
    return nullptr;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* target) {
    Element* element = find(target);
    if (!element) return 0;
    unsigned int n = 0;
    for (CCAction* a : element->actions)
        if (a) ++n;
    return n;
}

// The flag lives in the element, so pausing a target without actions is not remembered.
void CCActionManager::pauseTarget(CCObject* target) {
    if (Element* e = find(target)) e->paused = true;
}

void CCActionManager::resumeTarget(CCObject* target) {
    if (Element* e = find(target)) e->paused = false;
}

CCSet* CCActionManager::pauseAllRunningActions() {
    CCSet* set = CCSet::create();
    for (Element* e : m_elements) {
        // Targets already paused stay out of the set, so passing it to resumeTargets() does not
        // wake them.
        if (e->markedForDeletion || e->paused) continue;
        e->paused = true;
        set->addObject(e->target);
    }
    return set;
}

void CCActionManager::resumeTargets(CCSet* targets) {
    if (!targets) return;
    for (CCObject* t : *targets) resumeTarget(t);
}

void CCActionManager::purge() {
    if (!m_bDirty) return;
    // Survivors keep their order: A, B (marked), C becomes A, C. The predicate deletes as it goes,
    // so nothing may read the tail before the erase below.
    auto end = std::remove_if(m_elements.begin(), m_elements.end(), [](Element* e) {
        if (e->markedForDeletion) {
            delete e;
            return true;
        }
        if (e->hasHoles) {
            e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
            e->hasHoles = false;
        }
        return false;
    });
    m_elements.erase(end, m_elements.end());
    m_bDirty = false;
}

void CCActionManager::update(float dt) {
    purge();
    m_bUpdating = true;
    // Indices and fresh sizes are used because a step may append actions or elements and
    // reallocate the vectors. An element appended here is still visited in this tick.
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        Element* element = m_elements[i];
        // Tested once per target: if an action pauses its own target, the target's remaining
        // actions still step in this tick.
        if (element->paused || element->markedForDeletion) continue;
        for (std::size_t j = 0; j < element->actions.size(); ++j) {
            CCAction* action = element->actions[j];
            if (!action) continue;
            action->step(dt);
            // The step may have removed this action and left null in its slot; then neither
            // isDone() nor stop() is called. stop() may remove it as well, hence the second check.
            if (j < element->actions.size() && element->actions[j] == action && action->isDone()) {
                action->stop();
                if (j < element->actions.size() && element->actions[j] == action) removeActionAt(element, j);
            }
            if (element->markedForDeletion) break;
        }
    }
    m_bUpdating = false;
    purge();
    // Updating is off by now, so a destructor run by these releases removes actions directly;
    // elements it empties wait for the next purge.
    std::vector<CCObject*> releases;
    releases.swap(m_deferredReleases);
    for (CCObject* o : releases) o->release();
}

}  // namespace engine
