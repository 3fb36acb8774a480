#pragma once
// Desktop social-login client: a local account configured in "facebook_account.json" in the
// data folder, or none ("not logged in"). Without an account (or offline) every login fails
// as a cancelled one does. The account file:
//   {"id": "1234", "username": "ann", "app_id": "000000000000000",
//    "friends": [{"id": "5678", "username": "bob"}], "liked_pages": ["99"]}
// Ids are decimal digits only; a file that breaks that is ignored as a whole.
// An open session's token is kept in "facebook_session.json" (mode 0600), never logged; a
// kept token reopens the session without a login screen.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/LifeToken.h"
#include "Platform/Services/FacebookClient.h"

namespace platform {

struct LocalFacebookAccount {
    struct Friend {
        std::string id;
        std::optional<std::string> username;
    };
    std::string id;
    std::optional<std::string> username;
    std::string appId;
    std::vector<Friend> friends;
    std::vector<std::string> likedPages;
};

// Reads an account file's text; nothing (with `error` set) when it is not a valid account.
std::optional<LocalFacebookAccount> ParseLocalFacebookAccount(const std::string& text, std::string* error = nullptr);

// True for a non-empty text of decimal digits only.
bool IsDigitsOnly(const std::string& text);

class LocalFacebookClient final : public IFacebookClient {
public:
    // `isOnline` is asked at every request (null: always online).
    LocalFacebookClient(std::string accountPath, std::string sessionPath, std::function<bool()> isOnline = nullptr);

    int SessionState() const override { return m_state; }
    void OpenSession(const std::vector<std::string>& readPermissions, bool allowLoginUi,
                     FacebookOpenCallback done) override;
    void CloseAndClearToken() override;
    std::string AppId() const override;
    std::string AccessToken() const override { return m_state == kFacebookStateOpen ? m_token : ""; }
    int64_t ExpirationDate() const override { return m_state == kFacebookStateOpen ? m_expiry : 0; }
    void RequestGraph(const std::string& path, FacebookGraphCallback done) override;
    bool CanOpenUrl(const std::string&) const override { return false; }
    bool HandleOpenUrl(const std::string&, const std::string&) override { return false; }
    void OnBecameActive() override {}
    std::string MissingAccountFile() const override { return m_account ? "" : m_accountPath; }

    // Why the account file was ignored (empty when it was read or is absent).
    const std::string& AccountError() const { return m_accountError; }

private:
    void LoadAccount();
    void LoadCachedToken();
    bool Online() const { return !m_isOnline || m_isOnline(); }

    std::string m_accountPath;
    std::string m_sessionPath;
    std::function<bool()> m_isOnline;
    std::optional<LocalFacebookAccount> m_account;
    std::string m_accountError;
    int m_state = kFacebookStateNone;
    std::string m_token;
    int64_t m_expiry = 0;
    LifeToken m_life;
};

}  // namespace platform
