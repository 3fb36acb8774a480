/*
 * Replaces the device services with scripted objects, so that a test can drive the game without a
 * network or a device. Calls are recorded at once in public fields, while replies are posted and
 * run when the test pumps the dispatcher. Most replies copy their scripted answer at the time of
 * the call, so a field changed afterwards affects the next call and not one already waiting.
 * Posted work points back into the fakes, which is why the scope at the end clears the queue
 * before they are destroyed.
 */
#pragma once
// Test doubles of every device-service client, recording what the game asked and answering
// only through the main-thread dispatcher (so a test pumps frames to get the replies).
// ScopedFakeClients installs a full set for one test and puts the previous set back.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Clock.h"
#include "Platform/MainThreadDispatcher.h"
#include "Platform/ServiceClients.h"
#include "Platform/Services/AdsClient.h"
#include "Platform/Services/AnalyticsClient.h"
#include "Platform/Services/CrossPromotionClient.h"
#include "Platform/Services/FacebookClient.h"
#include "Platform/Services/GameKitClient.h"
#include "Platform/Services/HostInfo.h"
#include "Platform/Services/NetworkReachability.h"
#include "Platform/Services/RatingPrompt.h"
#include "Platform/Services/UrlOpener.h"
#include "Platform/Services/VideoClient.h"

namespace testsupport {

class FakeUrlOpener final : public platform::IUrlOpener {
public:
    void Open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

class FakeReachability final : public platform::INetworkReachability {
public:
    // The comma operator counts the check first and then returns the scripted value.
    bool IsReachable() override { return ++checks, reachable; }
    bool reachable = true;
    int checks = 0;
};

class FakeHostInfo final : public platform::IHostInfo {
public:
    std::string PreferredLanguage() const override { return language; }
    std::string ModelIdentifier() const override { return model; }
    // Set the optional to nullopt to play a host that has no version entry.
    std::optional<std::string> ShortVersion() const override { return shortVersion; }
    std::optional<std::string> BuildVersion() const override { return buildVersion; }
    std::string language = "en";
    std::string model = "x86_64";
    std::optional<std::string> shortVersion = "1.0";
    std::optional<std::string> buildVersion = "1";
};

class FakeAnalyticsClient final : public platform::IAnalyticsClient {
public:
    struct Event {
        std::string name;
        platform::TextParams params;
    };
    struct Error {
        std::string id, message, exception;
    };
    // Records the key alone; the two flags are ignored.
    void StartSession(const std::string& key, bool, bool) override { sessionKeys.push_back(key); }
    void LogEvent(const std::string& name, const platform::TextParams& params) override {
        events.push_back({name, params});
    }
    void LogError(const std::string& id, const std::string& message, const std::string& exception) override {
        errors.push_back({id, message, exception});
    }
    std::vector<std::string> sessionKeys;
    std::vector<Event> events;
    std::vector<Error> errors;
};

class FakeAdsClient final : public platform::IAdsClient {
public:
    struct Event {
        std::string name, paramName, paramValue;
        platform::AdsVariables variables;
    };
    // Keeps the listener for this and later replies. The posted work looks at the field when it
    // runs, so a test that sets listener to null in between silences the reply.
    void StartSession(const std::string& key, platform::IAdsClientListener* l) override {
        sessionKeys.push_back(key);
        listener = l;
        platform::PostToMainThread([this] {
            if (listener) listener->OnSessionStarted();
        });
    }
    void CheckAvailability() override {
        ++availabilityChecks;
        // The value is fixed here: changing availabilityValue before the next frame does not alter
        // this answer. An empty optional is passed on as it is, with an empty error text.
        auto value = availabilityValue;
        platform::PostToMainThread([this, value] {
            if (listener) listener->OnAvailabilityAnswer(value, "");
        });
    }
    std::optional<platform::AdsConfiguration> FetchConfiguration() override { return configuration; }
    // Counts the request and calls nobody back; a test that needs the ad's outcome calls the
    // listener itself.
    void ShowAd(platform::IAdsClientListener*) override { ++adsShown; }
    void LogEvent(const std::string& name, const std::string& paramName, const std::string& paramValue,
                  const platform::AdsVariables& variables) override {
        events.push_back({name, paramName, paramValue, variables});
        // Events, levels and balances each have their own list, which can't show how they
        // interleave. This shared log does: SetPlayerLevel(3) followed by SetCurrencyBalance(1,
        // 50) leaves "level:3", "balance:1:50".
        calls.push_back("event:" + name);
    }
    void SetPlayerLevel(int level) override {
        levels.push_back(level);
        calls.push_back("level:" + std::to_string(level));
    }
    void SetCurrencyBalance(int currency, int balance) override {
        balances.emplace_back(currency, balance);
        calls.push_back("balance:" + std::to_string(currency) + ":" + std::to_string(balance));
    }
    void ReportCrash(const platform::AdsCrashReport& report) override { crashes.push_back(report); }
    void DisplayPendingNotifications() override { ++notificationRequests; }

    platform::IAdsClientListener* listener = nullptr;
    std::optional<int> availabilityValue = 0;
    std::optional<platform::AdsConfiguration> configuration;
    std::vector<std::string> sessionKeys;
    std::vector<Event> events;
    std::vector<std::string> calls;  // events, levels and balances in call order
    std::vector<int> levels;
    std::vector<std::pair<int, int>> balances;
    std::vector<platform::AdsCrashReport> crashes;
    int availabilityChecks = 0;
    int adsShown = 0;
    int notificationRequests = 0;
};

// Requests stay open until the test ends them with Fail or Dismiss. Entries are kept after that,
// because an id is tied to its position in the list.
class FakeCrossPromotion final : public platform::ICrossPromotionClient {
public:
    struct Request {
        int id;
        std::string placement;
        platform::ICrossPromotionListener* listener;
    };
    void OpenSession(const std::string&, const std::string&) override { ++sessionsOpened; }
    void Preload(const std::string& placement) override { preloaded.push_back(placement); }
    int SendContentRequest(const std::string&, const std::string&, const std::string& placement,
                           platform::ICrossPromotionListener* listener) override {
        // Ids start at 1 and follow the list: the first request gets 1 and sits at index 0, hence
        // the id - 1 in Fail and Dismiss. Erasing entries would break both the lookup and the
        // uniqueness of new ids.
        int id = static_cast<int>(requests.size()) + 1;
        requests.push_back({id, placement, listener});
        return id;
    }
    // The request stays in the list; the id is noted so that Fail and Dismiss hold back their
    // callback.
    void Cancel(int id) override { cancelled.insert(id); }
    // Ends a request at the next frame, as the client would.
    void Fail(int id) {
        platform::PostToMainThread([this, id] {
            // Cancellation is checked when the frame runs, not when Fail is called, so a Cancel
            // made in between still stops the callback. An id that was not handed out makes at()
            // throw std::out_of_range in that frame.
            if (!cancelled.count(id)) requests.at(id - 1).listener->OnRequestFailed(id, "failed");
        });
    }
    void Dismiss(int id) {
        platform::PostToMainThread([this, id] {
            // Same rule as in Fail: a request cancelled before the frame runs gets no callback.
            if (!cancelled.count(id)) requests.at(id - 1).listener->OnContentDismissed(id);
        });
    }
    std::vector<std::string> Placements() const {
        std::vector<std::string> out;
        for (const auto& r : requests) out.push_back(r.placement);
        return out;
    }
    int sessionsOpened = 0;
    std::vector<std::string> preloaded;
    std::vector<Request> requests;
    std::set<int> cancelled;
};

// Writes the calls as short texts into one list, so a test can compare the whole order of set-up
// and recording. Nothing is posted here; the delegate hears from the client when the test calls
// FireSlot.
class FakeVideoClient final : public platform::IVideoClient {
public:
    void Configure(const std::string& key, const std::string& secret, const std::string& app) override {
        // The key and the secret are left out of the record, so a test can check the app value
        // alone.
        calls.push_back("configure:" + app);
    }
    void SetNotificationsEnabled(bool on) override { calls.push_back(std::string("notifications:") + (on ? "on" : "off")); }
    void SetFacebookAppId(const std::string& id) override { calls.push_back("facebook_app:" + id); }
    void SetDeviceExclusions(const std::vector<bool>& e) override {
        // The log gets a bare word and the value is kept beside it, where a later call overwrites
        // it. The share texts and the level with its score are handled the same way.
        exclusions = e;
        calls.push_back("exclusions");
    }
    void SetFramesPerSecond(int fps) override { calls.push_back("fps:" + std::to_string(fps)); }
    void SetMaximumLength(int s) override { calls.push_back("max_length:" + std::to_string(s)); }
    void SetQuality(int q) override { calls.push_back("quality:" + std::to_string(q)); }
    void SetDelegate(platform::IVideoClientDelegate* d) override {
        delegate = d;
        calls.push_back("delegate");
    }
    void StartRecording() override { calls.push_back("start"); }
    void StopRecording() override { calls.push_back("stop"); }
    void PauseRecording() override { calls.push_back("pause"); }
    void ResumeRecording() override { calls.push_back("resume"); }
    bool IsEnabled() const override { return enabled; }
    void SetShareTexts(const platform::VideoShareTexts& t) override {
        texts = t;
        calls.push_back("texts");
    }
    void SetLevelAndScore(const std::string& l, double s) override {
        level = l;
        score = s;
        calls.push_back("level_score");
    }
    void ShowShareView() override { calls.push_back("show"); }
    std::string LocalNotificationKey() const override { return notificationKey; }
    void HandleLocalNotification(const platform::LocalNotification& n) override { notifications.push_back(n); }
    // Plays an event of the client by calling the delegate directly, inside this call and without
    // a frame. With no delegate set the result is 0, which can't be told from a delegate that
    // answers 0.
    int FireSlot(int slot, void* out = nullptr) { return delegate ? delegate->OnSlot(slot, out) : 0; }

    bool enabled = false;
    std::vector<std::string> calls;
    std::vector<bool> exclusions;
    platform::IVideoClientDelegate* delegate = nullptr;
    platform::VideoShareTexts texts;
    std::string level;
    double score = -1;
    std::string notificationKey;  // empty: the client marks no notifications
    std::vector<platform::LocalNotification> notifications;
};

class FakeRatingPrompt final : public platform::IRatingPrompt {
public:
    void OnEnteredForeground(bool) override { ++foregrounds; }
    int foregrounds = 0;
};

// A scripted game centre. Errors are injected per operation; every answer is posted.
class FakeGameKit final : public platform::IGameKitClient {
public:
    bool IsAvailable() const override { return available; }
    bool IsLocalPlayerAuthenticated() const override { return authenticated; }
    std::string LocalPlayerId() const override { return localPlayerId; }
    // The sign-in takes effect when the reply runs: until then IsLocalPlayerAuthenticated keeps
    // its old value. authError stays in force for each later attempt until the test clears it,
    // unlike the one-time errors of FailNext.
    void Authenticate(platform::GkErrorCallback done) override {
        ++authenticateCalls;
        std::string error = authError;
        Post([this, done, error] {
            if (error.empty()) authenticated = true;
            done(error);
        });
    }
    void LoadAchievements(platform::GkAchievementsCallback done) override {
        ++loadAchievementsCalls;
        // The error is taken from the queue at the time of the call, so with several requests
        // waiting each one has the outcome that was due when it was made.
        std::string error = NextError("load_achievements");
        auto list = remoteAchievements;
        // On an error the list is withheld and nullopt is passed. Setting remoteAchievements to
        // nullopt without an error gives a third case: no list and no error text.
        Post([done, error, list] { error.empty() ? done(list, "") : done(std::nullopt, error); });
    }
    void ReportAchievement(const platform::GkAchievement& a, platform::GkErrorCallback done) override {
        // Recorded before the outcome is known, so attempts that fail are in the list too and a
        // retry shows up as a second entry.
        reportedAchievements.push_back(a);
        std::string error = NextError("report_achievement");
        Post([done, error] { done(error); });
    }
    void ResetAchievements(platform::GkErrorCallback done) override {
        ++resetCalls;
        std::string error = NextError("reset");
        Post([done, error] { done(error); });
    }
    void ReportScore(const std::string& category, int64_t value, platform::GkErrorCallback done) override {
        reportedScores.emplace_back(category, value);
        std::string error = NextError("report_score");
        Post([done, error] { done(error); });
    }
    void LoadScores(const std::string& category, int playerScope, int timeScope, int first, int count,
                    platform::GkScoresCallback done) override {
        // Keeps the arguments as they were passed. They don't filter the answer: the reply holds
        // all of scores whatever range or scope was asked for.
        scoreQueries.push_back({category, playerScope, timeScope, first, count});
        std::string error = NextError("load_scores");
        auto rows = scores;
        Post([done, error, rows] { error.empty() ? done(rows, "") : done(std::nullopt, error); });
    }
    void LoadPlayers(const std::vector<std::string>& ids, platform::GkPlayersCallback done) override {
        playerQueries.push_back(ids);
        std::string error = NextError("load_players");
        auto list = players;
        Post([done, error, list] { error.empty() ? done(list, "") : done(std::nullopt, error); });
    }
    // Counts the attempt even when viewsCreatable is false and no view can be made.
    bool CreateAchievementsView() override { return ++achievementViews, viewsCreatable; }
    bool CreateLeaderboardView() override { return ++leaderboardViews, viewsCreatable; }

    struct ScoreQuery {
        std::string category;
        int playerScope, timeScope, first, count;
    };
    // Makes the next call of `op` fail with `error`.
    void FailNext(const std::string& op, const std::string& error = "injected") { m_failures[op].push_back(error); }

    bool available = true;
    bool authenticated = false;
    std::string localPlayerId = "G:local";
    std::string authError;
    bool viewsCreatable = false;
    // The default is an empty list, which means a successful load with nothing in it; nullopt
    // would mean no list at all.
    std::optional<std::vector<platform::GkAchievement>> remoteAchievements = std::vector<platform::GkAchievement>{};
    std::optional<std::vector<platform::GkScore>> scores = std::vector<platform::GkScore>{};
    std::optional<std::vector<platform::GkPlayer>> players = std::vector<platform::GkPlayer>{};
    int authenticateCalls = 0, loadAchievementsCalls = 0, resetCalls = 0, achievementViews = 0, leaderboardViews = 0;
    std::vector<platform::GkAchievement> reportedAchievements;
    std::vector<std::pair<std::string, int64_t>> reportedScores;
    std::vector<ScoreQuery> scoreQueries;
    std::vector<std::vector<std::string>> playerQueries;

private:
    template <class F>
    void Post(F f) {
        platform::PostToMainThread(std::move(f));
    }
    // Takes the oldest error queued for op, or returns an empty string, which the callers treat as
    // success. The lookup creates an empty queue for a name not seen before, which does no harm.
    std::string NextError(const std::string& op) {
        auto& q = m_failures[op];
        if (q.empty()) return "";
        std::string e = q.front();
        q.pop_front();
        return e;
    }
    std::map<std::string, std::deque<std::string>> m_failures;
};

// A scripted social-login client: the test sets the state an open ends in and the graph
// answers per path.
class FakeFacebookClient final : public platform::IFacebookClient {
public:
    struct Answer {
        std::string error;
        Json::Value result;
    };
    int SessionState() const override { return state; }
    void OpenSession(const std::vector<std::string>& permissions, bool allowUi,
                     platform::FacebookOpenCallback done) override {
        opens.push_back({permissions, allowUi});
        // Copied now, so the reply and the state it sets stay those of this open even if the test
        // changes openResult for a following one.
        int result = openResult;
        if (opensAtOnce) state = result;  // a kept token reopens inside the call
        platform::PostToMainThread([this, done, result] {
            // Set before the callback, so that code asking for SessionState inside done sees the
            // new state.
            state = result;
            done(result);
        });
    }
    void CloseAndClearToken() override {
        ++closes;
        state = platform::kFacebookStateClosed;
    }
    std::string AppId() const override { return appId; }
    std::string AccessToken() const override { return token; }
    int64_t ExpirationDate() const override { return expiry; }
    void RequestGraph(const std::string& path, platform::FacebookGraphCallback done) override {
        requests.push_back(path);
        // A path without a script gets an error reply instead of silence, so a forgotten answer
        // shows up in the test. count is asked first because operator[] alone would add an empty
        // answer, which reads as success.
        Answer a = answers.count(path) ? answers[path] : Answer{"no answer scripted", Json::Value()};
        platform::PostToMainThread([done, a] { done(a.error, a.result); });
    }
    // The address is not looked at: one flag answers for all of them.
    bool CanOpenUrl(const std::string& url) const override { return canOpenApp; }
    bool HandleOpenUrl(const std::string& url, const std::string& source) override {
        openedUrls.push_back({url, source});
        return handlesUrls;
    }
    void OnBecameActive() override { ++becameActive; }

    struct Open {
        std::vector<std::string> permissions;
        bool allowUi;
    };
    int state = platform::kFacebookStateNone;
    int openResult = platform::kFacebookStateOpen;
    bool opensAtOnce = false;
    std::string appId = "000000000000000";
    std::string token = "0123456789abcdef0123456789abcdef";
    int64_t expiry = 0;
    bool canOpenApp = false;
    bool handlesUrls = false;
    std::vector<std::pair<std::string, std::string>> openedUrls;  // address, source application
    std::map<std::string, Answer> answers;
    std::vector<Open> opens;
    std::vector<std::string> requests;
    int closes = 0, becameActive = 0;
};

// Installs a fresh set of fakes and a manual clock for one test; restores the previous
// clients and the system clock and drops pending main-thread work when it ends.
class ScopedFakeClients {
public:
    // The previous clients are copied in the initialiser list, before the body overwrites the
    // shared pointers.
    ScopedFakeClients() : m_saved(platform::Clients()) {
        // Drops work left by earlier code, which would otherwise run in this test's first frame.
        platform::MainThreadDispatcher::Instance().Clear();
        auto& c = platform::Clients();
        // Clients() returns a reference to the shared set, so these assignments take effect for
        // the game at once. The set holds plain pointers to members of this object, which must
        // therefore stay in place until the destructor has run.
        c.urlOpener = &urlOpener;
        c.reachability = &reachability;
        c.host = &host;
        c.analytics = &analytics;
        c.ads = &ads;
        c.promotion = &promotion;
        c.video = &video;
        c.rating = &rating;
        c.gameKit = &gameKit;
        c.facebook = &facebook;
        platform::SetClock(&clock);
    }
    ~ScopedFakeClients() {
        // Waiting replies hold pointers to the fakes. The members are destroyed after this body,
        // so clearing the queue here keeps a later frame from calling into dead objects.
        platform::MainThreadDispatcher::Instance().Clear();
        platform::Clients() = m_saved;
        // Must happen here as well, since the clock is a member and dies with the scope.
        platform::SetClock(nullptr);
    }
    // A copy would hold fakes that are not installed, and its destructor would take the first
    // scope's set down early.
    ScopedFakeClients(const ScopedFakeClients&) = delete;
    ScopedFakeClients& operator=(const ScopedFakeClients&) = delete;

    // Runs `n` frames of main-thread work.
    static void PumpFrames(int n = 1) {
        for (int i = 0; i < n; ++i) platform::MainThreadDispatcher::Instance().RunFrame();
    }
    static void RunUntilIdle() { platform::MainThreadDispatcher::Instance().RunUntilIdle(); }

    FakeUrlOpener urlOpener;
    FakeReachability reachability;
    FakeHostInfo host;
    FakeAnalyticsClient analytics;
    FakeAdsClient ads;
    FakeCrossPromotion promotion;
    FakeVideoClient video;
    FakeRatingPrompt rating;
    FakeGameKit gameKit;
    FakeFacebookClient facebook;
    platform::ManualClock clock;

private:
    platform::ServiceClients m_saved;
};

}  // namespace testsupport
