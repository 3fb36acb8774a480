#pragma once
// Reference-counted base of every engine object. The count starts at 1; release() at 0 deletes.
// autorelease() queues one pending release for the end of the current frame.
#include "Engine/Base/ccGLTypes.h"
#include "Engine/Base/CCMacros.h"

namespace engine {

class CCNode;
class CCEvent;
class CCHttpClient;
class CCHttpResponse;

class CCObject {
public:
    CCObject();
    virtual ~CCObject();
    CCObject(const CCObject&) = delete;
    CCObject& operator=(const CCObject&) = delete;

    void retain();
    void release();
    CCObject* autorelease();
    unsigned int retainCount() const { return m_uReference; }
    // Engine objects alive in the process (tests use it to see that nothing piles up).
    static unsigned int liveCount();
    bool isSingleReference() const { return m_uReference == 1; }

    // A unique id per object (for logs and stable keys).
    unsigned int m_uID;

    // Called for objects the scheduler drives through update (see CCScheduler).
    virtual void update(float dt) {}

private:
    friend class CCPoolManager;
    unsigned int m_uReference = 1;
    // Pending autoreleases of this object in the pool.
    unsigned int m_uAutoReleaseCount = 0;
};

// Target/member-function callbacks.
typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncND)(CCNode*, void*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);
typedef void (CCObject::*SEL_EventHandler)(CCEvent*);
typedef void (CCObject::*SEL_HttpResponse)(CCHttpClient*, CCHttpResponse*);

#define schedule_selector(_SELECTOR) static_cast<::engine::SEL_SCHEDULE>(&_SELECTOR)
#define callfunc_selector(_SELECTOR) static_cast<::engine::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<::engine::SEL_CallFuncN>(&_SELECTOR)
#define callfuncND_selector(_SELECTOR) static_cast<::engine::SEL_CallFuncND>(&_SELECTOR)
#define callfuncO_selector(_SELECTOR) static_cast<::engine::SEL_CallFuncO>(&_SELECTOR)
#define menu_selector(_SELECTOR) static_cast<::engine::SEL_MenuHandler>(&_SELECTOR)
#define event_selector(_SELECTOR) static_cast<::engine::SEL_EventHandler>(&_SELECTOR)
#define httpresponse_selector(_SELECTOR) static_cast<::engine::SEL_HttpResponse>(&_SELECTOR)

}  // namespace engine
