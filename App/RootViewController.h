#pragma once
// The application's bridge to the cross-promotion client (the view and orientation side of
// the phone's root view controller has no desktop counterpart: the window is the view and
// is always landscape). It opens the client's session at launch and on every return to the
// foreground, and shows content for a named placement when the promotion provider asks.
#include <set>
#include <string>

#include "Platform/Services/CrossPromotionClient.h"

namespace app {

class RootViewController final : public platform::ICrossPromotionListener {
public:
    static RootViewController& SharedInstance();
    ~RootViewController() override;

    // Sends the client's open request (not kept).
    void OpenRequest();
    // Preloads "more_games" (what the view's loading did).
    void ViewDidLoad();
    // A content request for the placement; while one is in progress this call only cancels
    // it and sends nothing.
    void SendRequest(const std::string& placement);
    // Forgets the current request (its outcome is no longer listened to).
    void FinishRequest();

    void OnContentDisplayed(int requestId) override {}
    void OnContentDismissed(int requestId) override { OnRequestEnded(requestId); }
    // A more-games request that finds nothing to show says so (the desktop never has any).
    void OnRequestFailed(int requestId, const std::string& error) override;

    // The request in progress, 0 for none.
    int CurrentRequest() const { return m_request; }
    // Back to no request (tests).
    void Reset();

private:
    RootViewController() = default;
    void OnRequestEnded(int requestId);

    int m_request = 0;
    std::string m_placement;  // of the request in progress
    std::set<int> m_sentRequests;
};

}  // namespace app
