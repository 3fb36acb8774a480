#pragma once
// Steps every running action once per tick (it is the scheduler's first update entry). Targets are
// visited in order of first registration and each target's actions in the order they were added,
// so a later action overwrites an earlier one on the same property. Retains targets and actions.
#include <unordered_map>
#include <vector>

#include "Engine/Base/CCObject.h"

namespace engine {

class CCAction;
class CCNode;
class CCSet;

class CCActionManager : public CCObject {
public:
    CCActionManager() = default;
    ~CCActionManager() override;

    // Starts `action` on `target` at once (paused when `paused`).
    void addAction(CCAction* action, CCNode* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(CCObject* target);
    void removeAction(CCAction* action);
    // Removes the first action of the target with the tag.
    void removeActionByTag(unsigned int tag, CCObject* target);
    CCAction* getActionByTag(unsigned int tag, CCObject* target);
    unsigned int numberOfRunningActionsInTarget(CCObject* target);

    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);
    // Pauses every running target and returns them (retained by the set).
    CCSet* pauseAllRunningActions();
    void resumeTargets(CCSet* targets);

    // Steps all actions by dt (called by the scheduler).
    void update(float dt) override;

private:
    struct Element {
        CCObject* target;
        std::vector<CCAction*> actions;  // null where an action was removed during a step
        bool paused;
        bool markedForDeletion = false;
        bool hasHoles = false;
    };
    Element* find(const CCObject* target) const;
    void removeActionAt(Element* element, std::size_t index);
    void deleteElementIfEmpty(Element* element);
    void purge();

    std::vector<Element*> m_elements;  // order of first registration
    std::unordered_map<const CCObject*, Element*> m_index;
    bool m_bUpdating = false;
    bool m_bDirty = false;
    std::vector<CCObject*> m_deferredReleases;
};

}  // namespace engine
