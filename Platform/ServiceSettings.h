#pragma once
// Settings of the online services: identifiers and keys of the outside services (placeholders
// on the desktop, never real keys), addresses, and the desktop stand-ins' switches.
// Read from "services.cfg" in the data folder (KEY=VALUE lines); secrets are never logged.
#include <string>

namespace platform {

struct ServiceSettings {
    // Desktop stand-ins.
    bool online = true;                  // false: every online stand-in fails as offline
    std::string preferredLanguage;       // overrides the desktop locale when set ("pt-BR")
    std::string deviceModel = "x86_64";  // hardware model identifier
    bool gameCenter = true;              // the local game centre is available
    std::string playerName;              // local game-centre player (default: the desktop user)
    std::string networkCheckHost = "1.1.1.1";  // numeric IPv4 address, no name lookup
    int networkCheckPort = 80;
    std::string picturesHost;            // host of friends' pictures (https); empty: none
    // Keys of the outside services (desktop placeholders with the services' formats).
    std::string analyticsKey = "QUILLMOORDESKTOP0000";
    std::string adsApplicationKey = "00000000-0000-0000-0000-000000000000";
    std::string promotionToken = "00000000000000000000000000000000";
    std::string promotionSecret = "00000000000000000000000000000000";
    std::string videoDeveloperKey = "0000000000000000000000000000000000000000000";
    std::string videoSecret = "0000000000000000000000000000000000000000000";
    std::string videoFacebookAppId = "000000000000000";
    // The cloud document store and scoreboard: their keys (64 lower-case hex digits each) and the
    // database file (empty: "online.sqlite" in the data folder; two installations that name one
    // file share one player's cloud progress).
    std::string cloudApiKey = std::string(64, '0');
    std::string cloudSecretKey = std::string(64, '0');
    std::string cloudStore;
    // Addresses.
    std::string storeLink = "https://quillmoor.invalid/store";
    std::string networkCheckUrl = "http://quillmoor.invalid/";
};

// The settings in use (defaults until LoadServiceSettings or a test changes them).
ServiceSettings& Settings();

// Reads KEY=VALUE lines ('#' starts a comment) over the current settings. A missing file
// changes nothing and is not an error. Lines that do not parse are skipped: the result is then
// false, with one line per problem in `error` (the file, the line number, the bad text with its
// unprintable bytes escaped; never a value, which may be a secret).
bool LoadServiceSettings(const std::string& path, std::string* error = nullptr);
// The same for text already read; `path` names it in the reports.
bool ApplyServiceSettingsText(const std::string& text, const std::string& path, std::string* error = nullptr);

}  // namespace platform
