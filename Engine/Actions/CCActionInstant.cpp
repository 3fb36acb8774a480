/*
 * Implements one-shot actions: some change the target node's visibility, parent or position,
 * others call back into program code. The effect happens in update(), or in execute() for the call
 * family, and the fraction passed in is ignored. Each create() stores its arguments and returns an
 * autoreleased object. The call classes share setTargetCallback() to hold the object they call,
 * and the subclasses supply their own selector type and execute().
 */
#include "Engine/Actions/CCActionInstant.h"

#include "Engine/Nodes/CCNode.h"

namespace engine {

namespace {
// Gives the creation reference to the autorelease pool, so the action survives just as long as
// someone else, such as an enclosing sequence, retains it.
template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}
}  // namespace

CCExtraAction* CCExtraAction::create() { return autoreleased(new CCExtraAction()); }

CCShow* CCShow::create() { return autoreleased(new CCShow()); }
void CCShow::update(float) {
    // Without a target the update does nothing; the other node actions here keep to the same rule.
    if (m_pTarget) m_pTarget->setVisible(true);
}

CCHide* CCHide::create() { return autoreleased(new CCHide()); }
void CCHide::update(float) {
    if (m_pTarget) m_pTarget->setVisible(false);
}

CCToggleVisibility* CCToggleVisibility::create() { return autoreleased(new CCToggleVisibility()); }
void CCToggleVisibility::update(float) {
    // Depends on the current state, so a second update() undoes the first, unlike show and hide,
    // which can be repeated without a change.
    if (m_pTarget) m_pTarget->setVisible(!m_pTarget->isVisible());
}

CCRemoveSelf* CCRemoveSelf::create(bool cleanup) {
    auto* a = new CCRemoveSelf();
    a->m_bCleanup = cleanup;
    return autoreleased(a);
}
void CCRemoveSelf::update(float) {
    // Nothing touches the action or its target after this call, which takes the node out of its
    // parent.
    if (m_pTarget) m_pTarget->removeFromParentAndCleanup(m_bCleanup);
}

CCPlace* CCPlace::create(const CCPoint& position) {
    auto* a = new CCPlace();
    // The position is copied, so the caller's point may change or go away afterwards.
    a->m_tPosition = position;
    return autoreleased(a);
}
void CCPlace::update(float) {
    if (m_pTarget) m_pTarget->setPosition(m_tPosition);
}

// --- Calls ---------------------------------------------------------------------------------------

CCCallFunc::~CCCallFunc() { CC_SAFE_RELEASE(m_pSelectorTarget); }

CCCallFunc* CCCallFunc::create(CCObject* target, SEL_CallFunc selector) {
    auto* a = new CCCallFunc();
    a->initWithTarget(target);
    a->m_pCallFunc = selector;
    return autoreleased(a);
}

CCCallFunc* CCCallFunc::create(std::function<void()> function) {
    auto* a = new CCCallFunc();
    // No object is retained in this form; whatever the function captures has to stay valid until
    // the action has run.
    a->m_function = std::move(function);
    return autoreleased(a);
}

bool CCCallFunc::initWithTarget(CCObject* target) {
    setTargetCallback(target);
    return true;
}

void CCCallFunc::setTargetCallback(CCObject* target) {
    if (target == m_pSelectorTarget) return;
    // Retain comes before release: if the old target held the last reference to the new one, the
    // reverse order would destroy the new one first. Null is accepted and clears the target.
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(m_pSelectorTarget);
    m_pSelectorTarget = target;
}

void CCCallFunc::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFunc selector = m_pCallFunc;
    // A target with a selector takes priority, and the function is the fallback. With neither, the
    // action ends without calling anything.
    if (target && selector != nullptr)
        (target->*selector)();
    else if (m_function)
        m_function();
}

CCCallFuncN* CCCallFuncN::create(CCObject* target, SEL_CallFuncN selector) {
    auto* a = new CCCallFuncN();
    a->initWithTarget(target);
    a->m_pCallFuncN = selector;
    return autoreleased(a);
}

CCCallFuncN* CCCallFuncN::create(std::function<void(CCNode*)> function) {
    auto* a = new CCCallFuncN();
    a->m_functionN = std::move(function);
    return autoreleased(a);
}

void CCCallFuncN::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFuncN selector = m_pCallFuncN;
    // The node running the action is the argument; the selector is called on the separate callback
    // target.
    CCNode* node = m_pTarget;
    if (target && selector != nullptr)
        (target->*selector)(node);
    else if (m_functionN)
        m_functionN(m_pTarget);
}

CCCallFuncND* CCCallFuncND::create(CCObject* target, SEL_CallFuncND selector, void* data) {
    auto* a = new CCCallFuncND();
    a->initWithTarget(target);
    a->m_pCallFuncND = selector;
    // The raw pointer is passed through as it is, with no ownership taken, so the data must
    // outlive the action's run.
    a->m_pData = data;
    return autoreleased(a);
}

void CCCallFuncND::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFuncND selector = m_pCallFuncND;
    CCNode* node = m_pTarget;
    void* data = m_pData;
    // There is no function fallback here: a missing target or selector means no call.
    if (target && selector != nullptr) (target->*selector)(node, data);
}

CCCallFuncO::~CCCallFuncO() { CC_SAFE_RELEASE(m_pObject); }

CCCallFuncO* CCCallFuncO::create(CCObject* target, SEL_CallFuncO selector, CCObject* object) {
    auto* a = new CCCallFuncO();
    a->initWithTarget(target);
    a->m_pCallFuncO = selector;
    // Holds the argument until the destructor, so an autoreleased object can be passed to an
    // action that runs much later.
    CC_SAFE_RETAIN(object);
    a->m_pObject = object;
    return autoreleased(a);
}

void CCCallFuncO::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFuncO selector = m_pCallFuncO;
    CCObject* object = m_pObject;
    if (target && selector != nullptr) (target->*selector)(object);
}

}  // namespace engine
