/*
 * Fills the process-wide settings from KEY=VALUE text. LoadServiceSettings reads the file and
 * hands its text to ApplyServiceSettingsText, which looks each key up in a table of setters that
 * parse the value and write straight into the shared settings. Good lines take effect at once, so
 * a false result can still leave some settings changed.
 */
#include "Platform/ServiceSettings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "Engine/Base/ProgramState.h"
#include "Engine/Files/AtomicFile.h"
#include "Platform/Desktop/KeyValueFile.h"

namespace platform {
namespace {

// Accepts only these exact lower-case words: "on" gives true, "On" is refused. `out` is written
// only on success, so a refused value leaves the setting as it was.
bool ParseBool(const std::string& text, bool& out) {
    if (text == "true" || text == "1" || text == "on" || text == "yes") return out = true, true;
    if (text == "false" || text == "0" || text == "off" || text == "no") return out = false, true;
    return false;
}

bool ParseInt(const std::string& text, int& out) {
    // Without this test an empty text would pass as 0, since strtol would stop right at the
    // terminator.
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // "80x" fails because `end` stops at the x; where long has 64 bits, "3000000000" fits it and
    // is refused by the INT_MAX test.
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Read before the launch, for the whole process.
const bool kResetRegistered =
    engine::ProgramState::AddReset("platform: service settings", engine::StateScope::kProcess, [] { Settings() = ServiceSettings(); });

}  // namespace

ServiceSettings& Settings() {
    static ServiceSettings settings;
    return settings;
}

bool LoadServiceSettings(const std::string& path, std::string* error) {
    std::string text;
    if (!engine::ReadWholeFile(path, text)) {
        const std::string kind = engine::NonFileKind(path, true);
        if (kind.empty()) return true;  // no file: defaults
        if (error) *error = path + " is " + kind + ", not a file: the settings keep their defaults";
        return false;
    }
    return ApplyServiceSettingsText(text, path, error);
}

bool ApplyServiceSettingsText(const std::string& text, const std::string& path, std::string* error) {
    ServiceSettings& s = Settings();
    using Setter = std::function<bool(const std::string&)>;
    // Each setter holds a reference to a field of the static settings, not a copy. Text is taken
    // as it is, even when empty, so this kind never reports a bad value.
    auto text_ = [](std::string& field) { return Setter([&field](const std::string& v) { return field = v, true; }); };
    auto bool_ = [](bool& field) { return Setter([&field](const std::string& v) { return ParseBool(v, field); }); };
    auto int_ = [](int& field) { return Setter([&field](const std::string& v) { return ParseInt(v, field); }); };
    const std::map<std::string, Setter> setters = {
        {"online", bool_(s.online)},
        {"preferred_language", text_(s.preferredLanguage)},
        {"device_model", text_(s.deviceModel)},
        {"game_center", bool_(s.gameCenter)},
        {"player_name", text_(s.playerName)},
        {"network_check_host", text_(s.networkCheckHost)},
        {"network_check_port", int_(s.networkCheckPort)},
        {"pictures_host", text_(s.picturesHost)},
        {"analytics_key", text_(s.analyticsKey)},
        {"ads_application_key", text_(s.adsApplicationKey)},
        {"promotion_token", text_(s.promotionToken)},
        {"promotion_secret", text_(s.promotionSecret)},
        {"video_developer_key", text_(s.videoDeveloperKey)},
        {"video_secret", text_(s.videoSecret)},
        {"video_facebook_app_id", text_(s.videoFacebookAppId)},
        {"store_link", text_(s.storeLink)},
        {"network_check_url", text_(s.networkCheckUrl)},
        {"cloud_api_key", text_(s.cloudApiKey)},
        {"cloud_secret_key", text_(s.cloudSecretKey)},
        {"cloud_store", text_(s.cloudStore)},
    };
    // A line that does not parse is reported and skipped; the others still apply, and whatever is
    // missing keeps its default. A damaged file is reported in a few lines, however long it is.
    constexpr int kProblemsShown = 5;
    std::vector<std::string> problems;
    int ignored = 0;
    // Counts every bad line but stores the text of the first five only: with 8 bad lines,
    // `ignored` ends at 8, and the list gets five messages plus one saying 3 more were ignored.
    auto problem = [&](int line, const std::string& what) {
        if (++ignored <= kProblemsShown) problems.push_back(path + ": line " + std::to_string(line) + ": " + what);
    };
    ForEachKeyValueLine(text, [&](int line, const std::string& key, const std::string& value, bool parsed) {
        if (!parsed) return problem(line, "not KEY=VALUE: \"" + PrintableExcerpt(key) + "\" (ignored)");
        // A key given twice is simply set twice, so the later good value wins.
        auto it = setters.find(key);
        if (it == setters.end()) return problem(line, "unknown setting \"" + PrintableExcerpt(key) + "\" (ignored)");
        // The value is not echoed: it may be a secret.
        if (!it->second(value)) problem(line, "bad value for \"" + key + "\" (ignored)");
    });
    if (ignored > kProblemsShown)
        problems.push_back(path + ": " + std::to_string(ignored - kProblemsShown) + " more lines ignored");
    if (problems.empty()) return true;
    if (error) {
        // Earlier text in `error` is replaced when there are problems, and left alone when there
        // are none.
        error->clear();
        for (const auto& p : problems) *error += (error->empty() ? "" : "\n") + p;
    }
    return false;
}

}  // namespace platform
