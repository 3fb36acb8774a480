#pragma once
// The cross-promotion client: content requests for a placement, each ending in "dismissed"
// or "failed" (or displayed, which the desktop never does).
#include <string>

namespace platform {

class ICrossPromotionListener {
public:
    virtual ~ICrossPromotionListener() = default;
    virtual void OnContentDisplayed(int requestId) {}
    virtual void OnContentDismissed(int requestId) = 0;
    virtual void OnRequestFailed(int requestId, const std::string& error) = 0;
};

class ICrossPromotionClient {
public:
    virtual ~ICrossPromotionClient() = default;
    virtual void OpenSession(const std::string& token, const std::string& secret) = 0;
    virtual void Preload(const std::string& placement) = 0;
    // Sends a content request; returns its id (> 0). Its outcome reaches the listener later.
    virtual int SendContentRequest(const std::string& token, const std::string& secret, const std::string& placement,
                                   ICrossPromotionListener* listener) = 0;
    // Cancels a request: its listener hears nothing more of it.
    virtual void Cancel(int requestId) = 0;
};

}  // namespace platform
