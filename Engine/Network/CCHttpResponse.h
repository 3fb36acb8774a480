#pragma once
// The outcome of a CCHttpRequest, handed to the request's callback on the main thread.
#include <string>
#include <vector>

#include "Engine/Network/CCHttpRequest.h"

namespace engine {

class CCHttpResponse : public CCObject {
public:
    // Retains the request.
    explicit CCHttpResponse(CCHttpRequest* request);
    ~CCHttpResponse() override;

    CCHttpRequest* getHttpRequest() const { return m_pHttpRequest; }
    // True only for a completed transfer whose final status is 200.
    bool isSucceed() const { return m_bSucceed; }
    std::vector<char>* getResponseData() { return &m_responseData; }
    std::vector<char>* getResponseHeader() { return &m_responseHeader; }
    // The final HTTP status, or -1 when no HTTP answer arrived.
    int getResponseCode() const { return m_nResponseCode; }
    const char* getErrorBuffer() const { return m_errorBuffer.c_str(); }

    void setSucceed(bool value) { m_bSucceed = value; }
    void setResponseData(std::vector<char> data) { m_responseData = std::move(data); }
    void setResponseHeader(std::vector<char> data) { m_responseHeader = std::move(data); }
    void setResponseCode(int code) { m_nResponseCode = code; }
    void setErrorBuffer(const std::string& text) { m_errorBuffer = text; }

private:
    CCHttpRequest* m_pHttpRequest;
    bool m_bSucceed = false;
    std::vector<char> m_responseData;
    std::vector<char> m_responseHeader;
    int m_nResponseCode = -1;
    std::string m_errorBuffer;
};

}  // namespace engine
