/*
 * Keeps the request alive for as long as its response, with one retain and release.
 */
#include "Engine/Network/CCHttpResponse.h"

namespace engine {

CCHttpResponse::CCHttpResponse(CCHttpRequest* request) : m_pHttpRequest(request) {
    if (m_pHttpRequest) m_pHttpRequest->retain();
}

CCHttpResponse::~CCHttpResponse() { CC_SAFE_RELEASE(m_pHttpRequest); }

}  // namespace engine
