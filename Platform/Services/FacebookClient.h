#pragma once
// The social-login client: one active session, graph requests answered with JSON.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <json/json.h>

namespace platform {

// Session states the game relies on.
enum FacebookSessionState : int {
    kFacebookStateNone = 0,
    kFacebookStateCreatedTokenLoaded = 1,
    kFacebookStateOpen = 513,  // bit 0x200 marks an open session
    kFacebookStateClosedLoginFailed = 257,
    kFacebookStateClosed = 258,
};

using FacebookOpenCallback = std::function<void(int state)>;
// `error` is empty on success; `result` is the graph answer.
using FacebookGraphCallback = std::function<void(const std::string& error, const Json::Value& result)>;

class IFacebookClient {
public:
    virtual ~IFacebookClient() = default;
    virtual int SessionState() const = 0;
    // Opens the active session; the completion runs later with the new state.
    virtual void OpenSession(const std::vector<std::string>& readPermissions, bool allowLoginUi,
                             FacebookOpenCallback done) = 0;
    virtual void CloseAndClearToken() = 0;
    virtual std::string AppId() const = 0;
    virtual std::string AccessToken() const = 0;
    // Seconds since 1970.
    virtual int64_t ExpirationDate() const = 0;
    // Paths: "me", "me/friends", "me/likes?fields=id&target_id=<page id>".
    virtual void RequestGraph(const std::string& path, FacebookGraphCallback done) = 0;
    virtual bool CanOpenUrl(const std::string& url) const = 0;
    // The app-switch handler: an address the application was opened with, and the application that
    // opened it; true when the client took it.
    virtual bool HandleOpenUrl(const std::string& url, const std::string& sourceApplication) = 0;
    virtual void OnBecameActive() = 0;
    // Where the account to log in with must be put, when none is configured; empty when a login
    // can go ahead (the phone's login screen asks the player).
    virtual std::string MissingAccountFile() const { return ""; }
};

}  // namespace platform
