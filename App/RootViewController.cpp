/*
 * Tracks one content request to the cross-promotion client by its id in m_request, where 0 means
 * none. SendRequest stores the id the client returns; the dismissed and failed callbacks bring an
 * id back to OnRequestEnded, which clears the current request if it matches. The client is looked
 * up at each use and may be null.
 */
#include "App/RootViewController.h"

#include "App/DesktopNotice.h"
#include "Engine/Base/ProgramState.h"
#include "Platform/ServiceClients.h"
#include "Platform/ServiceSettings.h"

namespace app {
namespace {

platform::ICrossPromotionClient* Client() { return platform::Clients().promotion; }

// Made before the launch opens its session.
const bool kResetRegistered = engine::ProgramState::AddReset("promotion: root view controller", engine::StateScope::kProcess,
                                                             [] { RootViewController::SharedInstance().Reset(); });

}  // namespace

RootViewController& RootViewController::SharedInstance() {
    static RootViewController controller;
    return controller;
}

// Requests are sent with this object as their listener, so one still in progress is cancelled
// before the object goes.
RootViewController::~RootViewController() { Reset(); }

void RootViewController::Reset() {
    if (m_request != 0)
        if (platform::ICrossPromotionClient* client = Client()) client->Cancel(m_request);
    m_request = 0;
    m_placement.clear();
    m_sentRequests.clear();
}

void RootViewController::OpenRequest() {
    if (platform::ICrossPromotionClient* client = Client())
        client->OpenSession(platform::Settings().promotionToken, platform::Settings().promotionSecret);
}

void RootViewController::ViewDidLoad() {
    if (platform::ICrossPromotionClient* client = Client()) client->Preload("more_games");
}

void RootViewController::SendRequest(const std::string& placement) {
    platform::ICrossPromotionClient* client = Client();
    // With request 7 in progress, a call cancels 7, sets the id to 0 and returns; the new
    // placement is not queued, and only a further call sends one.
    if (m_request != 0) {
        if (client) client->Cancel(m_request);
        m_request = 0;
        return;
    }
    if (!client) return;
    m_request = client->SendContentRequest(platform::Settings().promotionToken, platform::Settings().promotionSecret,
                                           placement, this);
    m_placement = placement;
}

void RootViewController::OnRequestFailed(int requestId, const std::string&) {
    // Worked out first, because OnRequestEnded sets m_request to 0 and the id would no longer
    // match. If 7 is the current "more_games" request, a failure of 7 shows the notice and a late
    // failure of 6 does not.
    const bool moreGames = requestId == m_request && m_placement == "more_games";
    OnRequestEnded(requestId);
    if (moreGames) ShowDesktopNotice(kNoticeNoMoreGames);
}

void RootViewController::FinishRequest() {
    if (m_request != 0)
        if (platform::ICrossPromotionClient* client = Client()) client->Cancel(m_request);
    // m_placement may keep its old text: it is read only for an id equal to m_request, and
    // SendRequest overwrites it.
    m_request = 0;
}

void RootViewController::OnRequestEnded(int requestId) {
    if (requestId == m_request) {
        FinishRequest();
        return;
    }
    m_sentRequests.erase(requestId);
}

}  // namespace app
