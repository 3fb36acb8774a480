#include "Platform/Desktop/LocalFacebookClient.h"

#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

#include "Engine/Files/AtomicFile.h"
#include "Platform/Clock.h"
#include "Platform/MainThreadDispatcher.h"

namespace platform {
namespace {

constexpr int64_t kTokenLifetime = 60 * 24 * 3600;  // seconds
const char* const kLikesPath = "me/likes?fields=id&target_id=";

bool ParseJson(const std::string& text, Json::Value& out) {
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The reader throws instead of failing on some text (nesting deeper than its limit): a file the
    // player wrote must never end the game.
    try {
        return reader->parse(text.data(), text.data() + text.size(), &out, &errors);
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<std::string> OptionalText(const Json::Value& object, const char* name, bool& ok) {
    const Json::Value& v = object.get(name, Json::Value());
    if (v.isNull()) return std::nullopt;
    if (!v.isString()) ok = false;
    return v.isString() ? std::optional<std::string>(v.asString()) : std::nullopt;
}

// 32 lower-case hexadecimal digits from the system's random source; empty on failure.
std::string NewToken() {
    unsigned char bytes[16];
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "";
    bool ok = ::read(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes);
    ::close(fd);
    if (!ok) return "";
    static const char* const hex = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        token += hex[b >> 4];
        token += hex[b & 15];
    }
    return token;
}

}  // namespace

bool IsDigitsOnly(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<LocalFacebookAccount> ParseLocalFacebookAccount(const std::string& text, std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return std::optional<LocalFacebookAccount>();
    };
    Json::Value root;
    if (!ParseJson(text, root) || !root.isObject()) return fail("not a JSON object");
    LocalFacebookAccount account;
    const Json::Value& id = root.get("id", Json::Value());
    if (!id.isString() || !IsDigitsOnly(id.asString())) return fail("\"id\" must be decimal digits");
    account.id = id.asString();
    bool ok = true;
    account.username = OptionalText(root, "username", ok);
    auto appId = OptionalText(root, "app_id", ok);
    if (!ok) return fail("\"username\" and \"app_id\" must be texts");
    account.appId = appId.value_or("");
    const Json::Value& friends = root.get("friends", Json::Value(Json::arrayValue));
    if (!friends.isArray()) return fail("\"friends\" must be a list");
    for (const Json::Value& f : friends) {
        if (!f.isObject()) return fail("each friend must be an object");
        const Json::Value& fid = f.get("id", Json::Value());
        if (!fid.isString() || !IsDigitsOnly(fid.asString())) return fail("a friend's \"id\" must be decimal digits");
        LocalFacebookAccount::Friend entry{fid.asString(), OptionalText(f, "username", ok)};
        if (!ok) return fail("a friend's \"username\" must be a text");
        account.friends.push_back(std::move(entry));
    }
    const Json::Value& liked = root.get("liked_pages", Json::Value(Json::arrayValue));
    if (!liked.isArray()) return fail("\"liked_pages\" must be a list");
    for (const Json::Value& page : liked) {
        if (!page.isString() || !IsDigitsOnly(page.asString())) return fail("page ids must be decimal digits");
        account.likedPages.push_back(page.asString());
    }
    return account;
}

LocalFacebookClient::LocalFacebookClient(std::string accountPath, std::string sessionPath,
                                         std::function<bool()> isOnline)
    : m_accountPath(std::move(accountPath)), m_sessionPath(std::move(sessionPath)), m_isOnline(std::move(isOnline)) {
    LoadAccount();
    LoadCachedToken();
}

void LocalFacebookClient::LoadAccount() {
    m_account.reset();
    m_accountError.clear();
    std::string text;
    if (!engine::ReadWholeFile(m_accountPath, text)) return;  // not configured: not logged in
    m_account = ParseLocalFacebookAccount(text, &m_accountError);
    if (!m_account) std::fprintf(stderr, "quillmoor: %s ignored: %s\n", m_accountPath.c_str(), m_accountError.c_str());
}

void LocalFacebookClient::LoadCachedToken() {
    std::string text;
    Json::Value root;
    if (!m_account || !engine::ReadWholeFile(m_sessionPath, text) || !ParseJson(text, root) || !root.isObject())
        return;
    const Json::Value& token = root.get("token", Json::Value());
    const Json::Value& expiry = root.get("expiry", Json::Value());
    const Json::Value& user = root.get("user", Json::Value());
    if (!token.isString() || token.asString().size() != 32 || !expiry.isInt64() || !user.isString() ||
        user.asString() != m_account->id)
        return;
    if (expiry.asInt64() <= Clock().Now()) return;  // expired: log in again
    m_token = token.asString();
    m_expiry = expiry.asInt64();
    m_state = kFacebookStateCreatedTokenLoaded;
}

void LocalFacebookClient::OpenSession(const std::vector<std::string>& /*readPermissions*/, bool allowLoginUi,
                                      FacebookOpenCallback done) {
    // A kept token reopens without any screen: the session is open at once, and the
    // completion follows at the next frame like every other answer.
    if (!allowLoginUi && m_state == kFacebookStateCreatedTokenLoaded && m_account && Online()) {
        m_state = kFacebookStateOpen;
        PostToMainThread([this, alive = m_life.Watch(), done = std::move(done)] {
            if (!alive.expired() && done) done(m_state);
        });
        return;
    }
    PostToMainThread([this, alive = m_life.Watch(), allowLoginUi, done = std::move(done)] {
        if (alive.expired()) return;
        bool haveToken = m_state == kFacebookStateCreatedTokenLoaded || m_state == kFacebookStateOpen;
        bool ok = m_account && Online() && (allowLoginUi || haveToken);
        if (ok && !haveToken) {
            m_token = NewToken();
            m_expiry = Clock().Now() + kTokenLifetime;
            Json::Value cache(Json::objectValue);
            cache["token"] = m_token;
            cache["expiry"] = static_cast<Json::Int64>(m_expiry);
            cache["user"] = m_account->id;
            Json::StreamWriterBuilder builder;
            ok = !m_token.empty() &&
                 engine::WriteFileAtomically(m_sessionPath, Json::writeString(builder, cache), {0600});
            if (!ok) m_token.clear();
        }
        m_state = ok ? kFacebookStateOpen : kFacebookStateClosedLoginFailed;
        if (done) done(m_state);
    });
}

void LocalFacebookClient::CloseAndClearToken() {
    std::remove(m_sessionPath.c_str());
    m_token.clear();
    m_expiry = 0;
    if (m_state != kFacebookStateNone) m_state = kFacebookStateClosed;
}

std::string LocalFacebookClient::AppId() const { return m_account ? m_account->appId : ""; }

void LocalFacebookClient::RequestGraph(const std::string& path, FacebookGraphCallback done) {
    PostToMainThread([this, alive = m_life.Watch(), path, done = std::move(done)] {
        if (alive.expired() || !done) return;
        if (m_state != kFacebookStateOpen || !m_account) return done("session not open", Json::Value());
        if (!Online()) return done("network not reachable", Json::Value());
        Json::Value result(Json::objectValue);
        if (path == "me") {
            result["id"] = m_account->id;
            if (m_account->username) result["username"] = *m_account->username;
        } else if (path == "me/friends") {
            Json::Value& data = result["data"] = Json::Value(Json::arrayValue);
            for (const auto& f : m_account->friends) {
                Json::Value entry(Json::objectValue);
                entry["id"] = f.id;
                if (f.username) entry["username"] = *f.username;
                data.append(entry);
            }
        } else if (path.rfind(kLikesPath, 0) == 0) {
            std::string page = path.substr(std::string(kLikesPath).size());
            Json::Value& data = result["data"] = Json::Value(Json::arrayValue);
            for (const auto& liked : m_account->likedPages) {
                if (liked != page) continue;
                Json::Value entry(Json::objectValue);
                entry["id"] = liked;
                data.append(entry);
            }
        } else {
            return done("unsupported request", Json::Value());
        }
        done("", result);
    });
}

}  // namespace platform
