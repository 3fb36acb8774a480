/*
 * Gives immediate effects the interface of timed actions, so they can sit inside sequences and
 * repeats. Plain subclasses put their effect in update(); the call family sends update() on to the
 * virtual execute(), and its subclasses replace that alone. Nothing here guards against a second
 * run: a driver that calls update() twice gets the effect twice, which is why CCSequence checks
 * isDone() before it updates the same child again.
 */
#pragma once
// Actions that happen at once: done immediately, step() calls update(1).
#include <functional>

#include "Engine/Actions/CCAction.h"

namespace engine {

// CCRepeat recognises this base by dynamic_cast and treats its subclasses apart from timed
// actions.
class CCActionInstant : public CCFiniteTimeAction {
public:
    bool isDone() override { return true; }
    // dt has no influence: a step of any length gives one full update.
    void step(float dt) override { update(1.f); }
    void update(float t) override {}
};

// A no-op (pads a one-action sequence).
class CCExtraAction : public CCActionInstant {
public:
    static CCExtraAction* create();
};

class CCShow : public CCActionInstant {
public:
    static CCShow* create();
    void update(float t) override;
};

class CCHide : public CCActionInstant {
public:
    static CCHide* create();
    void update(float t) override;
};

class CCToggleVisibility : public CCActionInstant {
public:
    static CCToggleVisibility* create();
    void update(float t) override;
};

class CCRemoveSelf : public CCActionInstant {
public:
    static CCRemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    // Handed to the node's removal call when the action runs.
    bool m_bCleanup = true;
};

class CCPlace : public CCActionInstant {
public:
    static CCPlace* create(const CCPoint& position);
    void update(float t) override;

private:
    CCPoint m_tPosition;
};

// Calls target->selector(). Retains the target until the action is destroyed.
class CCCallFunc : public CCActionInstant {
public:
    ~CCCallFunc() override;
    static CCCallFunc* create(CCObject* target, SEL_CallFunc selector);
    static CCCallFunc* create(std::function<void()> function);
    bool initWithTarget(CCObject* target);
    // Subclasses inherit this line, so overriding execute() is enough to change what is called.
    void update(float t) override { execute(); }
    virtual void execute();
    // The object called back, not the node that runs the action.
    CCObject* getTargetCallback() const { return m_pSelectorTarget; }
    void setTargetCallback(CCObject* target);

protected:
    // Owned reference; replace it through setTargetCallback(), which keeps the retain count
    // balanced.
    CCObject* m_pSelectorTarget = nullptr;
    SEL_CallFunc m_pCallFunc = nullptr;
    // Consulted when the target or the selector is missing.
    std::function<void()> m_function;
};

// Calls target->selector(node running the action).
class CCCallFuncN : public CCCallFunc {
public:
    static CCCallFuncN* create(CCObject* target, SEL_CallFuncN selector);
    static CCCallFuncN* create(std::function<void(CCNode*)> function);
    void execute() override;

protected:
    // Separate from the inherited m_pCallFunc, which this class's execute() does not read.
    SEL_CallFuncN m_pCallFuncN = nullptr;
    std::function<void(CCNode*)> m_functionN;
};

// Calls target->selector(node, data).
class CCCallFuncND : public CCCallFuncN {
public:
    static CCCallFuncND* create(CCObject* target, SEL_CallFuncND selector, void* data);
    void execute() override;

protected:
    SEL_CallFuncND m_pCallFuncND = nullptr;
    // Not owned; the caller manages its lifetime.
    void* m_pData = nullptr;
};

// Calls target->selector(object); retains the object.
class CCCallFuncO : public CCCallFunc {
public:
    ~CCCallFuncO() override;
    static CCCallFuncO* create(CCObject* target, SEL_CallFuncO selector, CCObject* object);
    void execute() override;
    // Borrowed pointer, valid while the action holds the object.
    CCObject* getObject() const { return m_pObject; }

protected:
    SEL_CallFuncO m_pCallFuncO = nullptr;
    // Retained in create() and may be null, in which case the selector receives null.
    CCObject* m_pObject = nullptr;
};

}  // namespace engine
