/*
 * Keeps the callback's target alive, retaining the new target before releasing the old in case
 * they are the same object.
 */
#include "Engine/Network/CCHttpRequest.h"

namespace engine {

CCHttpRequest::~CCHttpRequest() { CC_SAFE_RELEASE(m_pTarget); }

void CCHttpRequest::setResponseCallback(CCObject* target, SEL_HttpResponse selector) {
    if (target) target->retain();
    CC_SAFE_RELEASE(m_pTarget);
    m_pTarget = target;
    m_pSelector = selector;
}

}  // namespace engine
