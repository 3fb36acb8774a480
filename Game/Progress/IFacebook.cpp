/*
 * Holds the installed Facebook service and one shared state: the listeners, the friends, the
 * player's id and name, and two login flags. The static classes only read and change that state. A
 * profile stored through FacebookUser::Set goes out to the listeners, and FacebookFriends::Refresh
 * looks at the stored id to choose between asking for the profile and feeding the friends to
 * GameProgress.
 */
#include "Game/Progress/IFacebook.h"

#include <algorithm>

#include "Engine/Base/ProgramState.h"
#include "Game/Foundation/Singleton.h"
#include "Game/Progress/GameProgress.h"
#include "Game/Services/FacebookAvatarDownloader.h"

namespace game {
namespace {

GlobalOwner<IFacebook> g_facebook;

struct FacebookState {
    std::list<IFacebookListener*> listeners;
    FriendsMap friends;
    std::string userId;
    std::string userName;
    bool loginPending = false;
    bool profileFailed = false;
};

// Never destroyed: the services that leave the listeners at exit (the cloud controller, the
// leaderboard) are destroyed in whatever order their first uses left, some after this would be.
FacebookState& State() {
    static FacebookState* state = new FacebookState();
    return *state;
}

// The service is installed before the launch. The listeners stay: each leaves the list itself
// when it goes, and one still alive keeps listening.
const bool kResetRegistered = engine::ProgramState::AddReset("facebook: player and friends", engine::StateScope::kProcess, [] {
    FacebookState& state = State();
    state.friends.clear();
    // With the id empty, the next Refresh on an open session asks for the player again.
    state.userId.clear();
    state.userName.clear();
    state.loginPending = false;
    state.profileFailed = false;
});

}  // namespace

IFacebook* IFacebook::Instance() { return g_facebook.Get(); }

void IFacebook::SetInstance(std::unique_ptr<IFacebook> service) {
    g_facebook.Reset(std::move(service));
    FacebookAvatarDownloader::Install(new FacebookAvatarDownloader());
}

std::list<IFacebookListener*>& FacebookListeners::List() { return State().listeners; }

void FacebookListeners::Add(IFacebookListener* listener) { State().listeners.push_back(listener); }

void FacebookListeners::Remove(IFacebookListener* listener) { State().listeners.remove(listener); }

// Notify walks a copy of the list and asks this before each call, so a listener removed by an
// earlier callback of the same round is skipped. Only the address is compared; the listener itself
// is not touched.
bool FacebookListeners::IsListed(IFacebookListener* listener) {
    const auto& list = State().listeners;
    return std::find(list.begin(), list.end(), listener) != list.end();
}

void FacebookUser::Set(const std::string& userId, const std::string& userName) {
    State().userId = userId;
    State().userName = userName;
    // An empty id is stored but not announced, so OnUserInfo called from here brings a non-empty
    // id.
    if (userId.empty()) return;
    FacebookListeners::Notify([&](IFacebookListener& l) { l.OnUserInfo(userId, userName); });
}

const std::string& FacebookUser::Id() { return State().userId; }
const std::string& FacebookUser::Name() { return State().userName; }

FriendsMap& FacebookFriends::Map() { return State().friends; }

void FacebookFriends::AddFriend(const std::string& id, const std::string& name) {
    // A known id gets its name overwritten, and its picture is requested again.
    State().friends[id] = name;
    if (FacebookAvatarDownloader* downloader = FacebookAvatarDownloader::Instance()) downloader->Request(id);
}

bool FacebookFriends::Refresh(bool announce) {
    IFacebook* facebook = IFacebook::Instance();
    const bool open = facebook && facebook->IsOpen();
    if (open && FacebookUser::Id().empty()) {
        facebook->RequestMe(announce);
        return false;
    }
    FeedProgress();
    // True needs both an open session and a known id. With no service or a closed session the
    // friends were still fed above, but the answer is false even if an id is stored.
    return open && !FacebookUser::Id().empty();
}

void FacebookFriends::FeedProgress() { GameProgress::Instance().FeedFriendsProgress(State().friends); }

// Both functions return a reference into the shared state, so callers set and clear the flags
// directly.
bool& FacebookLoginPending() { return State().loginPending; }
bool& FacebookProfileFailed() { return State().profileFailed; }

}  // namespace game
