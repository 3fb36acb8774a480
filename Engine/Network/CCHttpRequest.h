/*
 * Stores what the caller sets and hands it back, without sending or checking anything. Null
 * strings become empty ones, and the callback's target and selector are set as a pair. Nothing
 * here takes a lock, so fill in a request completely before passing it to CCHttpClient::send,
 * which queues it for another thread.
 */
#pragma once
// One HTTP request: method, address, headers, body and the callback that gets the response.
#include <string>
#include <vector>

#include "Engine/Base/CCObject.h"

namespace engine {

enum HttpRequestType {
    kHttpGet = 0,
    kHttpPost = 1,
    kHttpPut = 2,
    kHttpDelete = 3,
    kHttpUnkown = 4,
};

class CCHttpRequest : public CCObject {
public:
    CCHttpRequest() = default;
    ~CCHttpRequest() override;

    void setRequestType(HttpRequestType type) { m_eRequestType = type; }
    HttpRequestType getRequestType() const { return m_eRequestType; }
    void setUrl(const char* url) { m_sUrl = url ? url : ""; }
    const char* getUrl() const { return m_sUrl.c_str(); }
    // The body of a POST or PUT (binary-safe).
    void setRequestData(const char* buffer, unsigned int length) {
        // A null buffer counts as length 0, so it empties the body whatever length is passed.
        m_requestData.assign(buffer, buffer + (buffer ? length : 0));
    }
    // Points into the request's own storage, so it is valid only until the next setRequestData;
    // null for an empty body.
    char* getRequestData() { return m_requestData.empty() ? nullptr : m_requestData.data(); }
    int getRequestDataSize() const { return int(m_requestData.size()); }
    // "Name: value" lines.
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    std::vector<std::string> getHeaders() const { return m_headers; }
    void setTag(const char* tag) { m_sTag = tag ? tag : ""; }
    const char* getTag() const { return m_sTag.c_str(); }
    // Stored as a bare pointer: the request neither frees it nor keeps it alive.
    void setUserData(void* data) { m_pUserData = data; }
    void* getUserData() const { return m_pUserData; }
    // The target is retained until the request is destroyed.
    void setResponseCallback(CCObject* target, SEL_HttpResponse selector);
    CCObject* getTarget() const { return m_pTarget; }
    SEL_HttpResponse getSelector() const { return m_pSelector; }

private:
    HttpRequestType m_eRequestType = kHttpUnkown;
    std::string m_sUrl;
    std::vector<char> m_requestData;
    std::vector<std::string> m_headers;
    std::string m_sTag;
    void* m_pUserData = nullptr;
    CCObject* m_pTarget = nullptr;
    SEL_HttpResponse m_pSelector = nullptr;
};

}  // namespace engine
