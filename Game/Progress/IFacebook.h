#pragma once
// The Facebook service as the game uses it: the player's identity, the friends list and the
// page-like flow. One service is installed; listeners hear what it learns.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>

namespace game {

// Every operation has an empty default.
class IFacebookListener {
public:
    virtual void OnSessionStateChanged(bool opened, bool failed) {}
    // The like flow's state: 0 none, 1 running, 2 page opened, 3 back in the game, 4 login required.
    virtual void OnActionState(int state) {}
    virtual void OnLikeChecked(const std::string& pageId, bool liked, bool error) {}
    virtual void OnLikeFlowResult(const std::string& pageId, int liked, bool error) {}
    virtual void OnUnusedNotice() {}
    virtual void OnUserInfo(const std::string& userId, const std::string& userName) {}

protected:
    ~IFacebookListener() = default;
};

class IFacebook {
public:
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual std::string GetAppId() = 0;
    virtual std::string GetAccessToken() = 0;
    // Seconds since 1970, truncated to 32 bits.
    virtual int32_t GetExpiry() = 0;
    virtual bool IsOpen() = 0;
    virtual void RequireLogin(const std::string& webUrl) = 0;
    virtual void LikePage(const std::string& webUrl, const std::string& pageId) = 0;
    virtual void CheckLike(const std::string& pageId) = 0;
    virtual void RequestMe(bool announce) = 0;
    virtual ~IFacebook() = default;
    virtual void ResumePendingAction(int loginResult) = 0;

    // The installed service, or null.
    static IFacebook* Instance();
    // Installs `service` (taken over), destroys the previous one, and replaces the friends'
    // avatar downloader with a new one.
    static void SetInstance(std::unique_ptr<IFacebook> service);
};

// The listeners, told front to back. Not owned.
class FacebookListeners {
public:
    static std::list<IFacebookListener*>& List();
    static void Add(IFacebookListener* listener);
    // Removes every entry of the listener.
    static void Remove(IFacebookListener* listener);
    // Calls `notify` on each listener present when the notice started and still listed.
    template <class F>
    static void Notify(F notify) {
        const std::list<IFacebookListener*> snapshot = List();
        for (IFacebookListener* l : snapshot)
            if (IsListed(l)) notify(*l);
    }

private:
    static bool IsListed(IFacebookListener* listener);
};

// The player's own id and name (empty until the profile arrived).
class FacebookUser {
public:
    // Stores both; a non-empty id is announced to every listener (OnUserInfo).
    static void Set(const std::string& userId, const std::string& userName);
    static const std::string& Id();
    static const std::string& Name();
};

using FriendsMap = std::map<std::string, std::string>;

class FacebookFriends {
public:
    // Friend id -> name; the player's own entry is in it too.
    static FriendsMap& Map();
    // Sets the friend's entry and asks for the friend's picture.
    static void AddFriend(const std::string& id, const std::string& name);
    // Open session without a known id: asks for the player (announce as given) and answers false.
    // Otherwise feeds the friends to the level progress and answers whether an id is known.
    static bool Refresh(bool announce);
    // Hands the friends map to the level progress.
    static void FeedProgress();
};

// Set by the main menu when it starts a login; cleared when the profile answer arrives (or
// the login failed); the menu shows a waiting popup meanwhile.
bool& FacebookLoginPending();
// Set when the profile request failed, cleared when it succeeded.
bool& FacebookProfileFailed();

}  // namespace game
