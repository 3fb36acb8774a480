/*
 * Runs the social login on top of the client and follows a page like through its steps. Session
 * states are passed to the registered listeners, and an opened session leads to the profile
 * request and then the friends request. The like flow lives in m_actionState: 1 while the first
 * check or a login is awaited, 2 once the page has been opened, 3 during the check after
 * returning, 0 when finished; 4 marks a plain login request. This object is a listener itself, and
 * like answers come back to it that way.
 */
#include "App/DesktopFacebook.h"

#include "App/DesktopNotice.h"
#include "Game/Services/IPlatformService.h"

namespace app {
namespace {

const std::vector<std::string> kReadPermissions = {"user_likes", "read_friendlists"};
constexpr int kOpenBit = 0x200;

// A text member of a graph answer; anything that is not a text reads as empty.
std::string TextMember(const Json::Value& object, const char* name) {
    // JsonCpp does not allow a lookup by name in an array or a plain value, so the kind is tested
    // before get.
    if (!object.isObject()) return "";
    const Json::Value& v = object.get(name, Json::Value());
    return v.isString() ? v.asString() : "";
}

}  // namespace

// The listener list keeps this pointer, so the destructor has to take it out again before the
// object goes.
DesktopFacebook::DesktopFacebook(platform::IFacebookClient& client) : m_client(client) {
    game::FacebookListeners::Add(this);
}

DesktopFacebook::~DesktopFacebook() { game::FacebookListeners::Remove(this); }

void DesktopFacebook::Login() {
    // No account configured: there is no login screen to show, so say where the account goes.
    const std::string missing = m_client.MissingAccountFile();
    if (!missing.empty()) {
        // No session is opened on this path, so no state will arrive to clear the flag; it is
        // cleared here.
        game::FacebookLoginPending() = false;
        // The notice gets the folder, not the file: "conf/account.txt" gives "conf/", and a bare
        // "account.txt" gives ".".
        const std::size_t slash = missing.find_last_of('/');
        ShowDesktopNotice(kNoticeNoAccount, slash == std::string::npos ? "." : missing.substr(0, slash + 1));
        return;
    }
    m_client.OpenSession(kReadPermissions, true, [this, alive = m_life.Watch()](int state) {
        // The answer may come after this object is gone; the watch is tested before any member is
        // touched.
        if (alive.expired()) return;
        OnSessionState(state);
        // Only the exact open state starts the profile request. Another state that carries the
        // open bit is announced to the listeners but does not fetch the profile again.
        if (state == platform::kFacebookStateOpen) RequestMe(true);
    });
}

void DesktopFacebook::ResumeSession() {
    if (m_client.SessionState() != platform::kFacebookStateCreatedTokenLoaded) return;
    m_client.OpenSession(kReadPermissions, false, [this, alive = m_life.Watch()](int state) {
        if (!alive.expired()) OnSessionState(state);
    });
    // The profile is requested only if the session is already open when OpenSession returns; the
    // callback above just passes states on.
    if (IsOpen()) RequestMe(true);
}

void DesktopFacebook::OnSessionState(int state) {
    bool opened = (state & kOpenBit) != 0;
    bool closed = state == platform::kFacebookStateClosed;
    bool failed = state == platform::kFacebookStateClosedLoginFailed;
    // A login that ends without a session gets no profile answer: stop the menu's waiting.
    if (closed || failed) game::FacebookLoginPending() = false;
    // States on the way to a result are not announced. Listeners hear (true, false) for an opened
    // session, (false, true) for a failed login and (false, false) for a plain close.
    if (!opened && !closed && !failed) return;
    game::FacebookListeners::Notify([&](game::IFacebookListener& l) { l.OnSessionStateChanged(opened, failed); });
}

void DesktopFacebook::Logout() { m_client.CloseAndClearToken(); }

std::string DesktopFacebook::GetAppId() { return m_client.AppId(); }

std::string DesktopFacebook::GetAccessToken() { return m_client.AccessToken(); }

int32_t DesktopFacebook::GetExpiry() { return static_cast<int32_t>(m_client.ExpirationDate()); }

bool DesktopFacebook::IsOpen() { return m_client.SessionState() == platform::kFacebookStateOpen; }

void DesktopFacebook::SetActionState(int state) {
    // Stored before the listeners are told, so one that calls back into this object meets the new
    // state.
    m_actionState = state;
    game::FacebookListeners::Notify([state](game::IFacebookListener& l) { l.OnActionState(state); });
}

void DesktopFacebook::RequireLogin(const std::string& webUrl) {
    m_webUrl = webUrl;
    SetActionState(4);
    if (!IsOpen()) Login();
}

void DesktopFacebook::LikePage(const std::string& webUrl, const std::string& pageId) {
    // Address and page are kept because, without a session, the flow stops at Login and
    // ResumePendingAction later repeats this call with them.
    m_webUrl = webUrl;
    m_pageId = pageId;
    SetActionState(1);
    if (IsOpen())
        CheckLike(pageId);
    else
        Login();
}

void DesktopFacebook::CheckLike(const std::string& pageId) {
    m_client.RequestGraph("me/likes?fields=id&target_id=" + pageId,
                          [pageId](const std::string& error, const Json::Value& result) {
                              // The query is narrowed to one page, so one entry in data means
                              // liked and an empty array means not liked. The callback captures
                              // only the page id, so it needs no life check.
                              bool liked = error.empty() && result.isObject() && result.isMember("data") &&
                                           result["data"].isArray() && result["data"].size() >= 1;
                              bool failed = !error.empty();
                              game::FacebookListeners::Notify(
                                  [&](game::IFacebookListener& l) { l.OnLikeChecked(pageId, liked, failed); });
                          });
}

void DesktopFacebook::RequestMe(bool announce) {
    m_client.RequestGraph("me", [this, alive = m_life.Watch(), announce](const std::string& error,
                                                                         const Json::Value& result) {
        if (!alive.expired()) OnProfile(announce, error, result);
    });
}

void DesktopFacebook::OnProfile(bool announce, const std::string& error, const Json::Value& result) {
    bool failed = !error.empty() || !result.isObject();
    if (!failed) {
        std::string id = TextMember(result, "id");
        std::string name = TextMember(result, "username");
        if (announce) game::FacebookUser::Set(id, name);
        game::FacebookFriends::AddFriend(id, name);
        m_client.RequestGraph("me/friends", [this, alive = m_life.Watch()](const std::string& e, const Json::Value& r) {
            if (!alive.expired()) OnFriends(e, r);
        });
    }
    // The waiting ends with the profile, whether it arrived or failed; the friends request may
    // still be under way.
    game::FacebookLoginPending() = false;
    game::FacebookProfileFailed() = failed;
}

void DesktopFacebook::OnFriends(const std::string& error, const Json::Value& result) {
    if (!error.empty() || !result.isObject()) return;
    const Json::Value& data = result.get("data", Json::Value());
    if (data.isArray()) {
        for (const Json::Value& entry : data) {
            if (!entry.isObject()) continue;
            game::FacebookFriends::AddFriend(TextMember(entry, "id"), TextMember(entry, "username"));
        }
    }
    // Reached even when the answer lists no friends; only a failed or malformed answer skips it.
    game::FacebookFriends::FeedProgress();
}

void DesktopFacebook::OnLikeChecked(const std::string& pageId, bool liked, bool error) {
    // An answer counts only in states 1 and 3. In state 1 a page not yet liked, or a failed check,
    // opens the page and moves to 2; in state 3 the result is final, 1 or 0, and the flow returns
    // to 0.
    if (m_actionState == 1) {
        if (liked) {
            game::FacebookListeners::Notify([&](game::IFacebookListener& l) { l.OnLikeFlowResult(pageId, 1, error); });
            SetActionState(0);
            return;
        }
        const std::string appLink = "fb://profile/" + pageId;
        if (game::IPlatformService* platformService = game::IPlatformService::Instance())
            platformService->OpenURL(m_client.CanOpenUrl(appLink) ? appLink : m_webUrl);
        SetActionState(2);
    } else if (m_actionState == 3) {
        game::FacebookListeners::Notify(
            [&](game::IFacebookListener& l) { l.OnLikeFlowResult(pageId, liked ? 1 : 0, error); });
        SetActionState(0);
    }
}

void DesktopFacebook::OnWillEnterForeground() {
    if (m_actionState != 2) return;
    // State 3 is set before the check is sent, since an answer met in state 2 would be ignored.
    SetActionState(3);
    CheckLike(m_pageId);
}

void DesktopFacebook::ResumePendingAction(int loginResult) {
    // Any other result leaves the pending action and its state untouched.
    if (loginResult != 1) return;
    if (m_actionState == 1)
        LikePage(m_webUrl, m_pageId);
    else if (m_actionState == 4)
        RequireLogin(m_webUrl);
}

}  // namespace app
