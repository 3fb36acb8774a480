#pragma once
// The Facebook service over the social-login client: session, profile, friends and the
// page-like flow. Listens to itself for like checks. All on the main thread.
#include <string>

#include "Game/Progress/IFacebook.h"
#include "Platform/LifeToken.h"
#include "Platform/Services/FacebookClient.h"

namespace app {

class DesktopFacebook final : public game::IFacebook, public game::IFacebookListener {
public:
    explicit DesktopFacebook(platform::IFacebookClient& client);
    ~DesktopFacebook() override;
    DesktopFacebook(const DesktopFacebook&) = delete;
    DesktopFacebook& operator=(const DesktopFacebook&) = delete;

    void Login() override;
    void Logout() override;
    std::string GetAppId() override;
    std::string GetAccessToken() override;
    int32_t GetExpiry() override;
    bool IsOpen() override;
    void RequireLogin(const std::string& webUrl) override;
    void LikePage(const std::string& webUrl, const std::string& pageId) override;
    void CheckLike(const std::string& pageId) override;
    void RequestMe(bool announce) override;
    void ResumePendingAction(int loginResult) override;

    // Once at launch: reopens a session kept from an earlier run, without login screens.
    void ResumeSession();
    // Back in the foreground: a like flow that opened the page checks the like again.
    void OnWillEnterForeground();

    void OnLikeChecked(const std::string& pageId, bool liked, bool error) override;

    int ActionState() const { return m_actionState; }

private:
    void OnSessionState(int state);
    void OnProfile(bool announce, const std::string& error, const Json::Value& result);
    void OnFriends(const std::string& error, const Json::Value& result);
    void SetActionState(int state);

    int m_actionState = 0;
    std::string m_webUrl;
    std::string m_pageId;
    platform::IFacebookClient& m_client;
    platform::LifeToken m_life;
};

}  // namespace app
