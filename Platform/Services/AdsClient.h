#pragma once
// The ads and server-configuration client: interstitial ads, the game configuration its
// server sends, and its own event reports (with number or text variables).
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using AdsVariable = std::variant<long long, std::string>;
using AdsVariables = std::map<std::string, AdsVariable>;
// The configuration in the order the server sent it (UTF-8 keys and values).
using AdsConfiguration = std::vector<std::pair<std::string, std::string>>;

class IAdsClientListener {
public:
    virtual ~IAdsClientListener() = default;
    virtual void OnSessionStarted() = 0;
    virtual void OnConfigurationReceived() = 0;
    // `value` is absent when the answer carried none; `error` is empty without an error.
    virtual void OnAvailabilityAnswer(std::optional<int> value, const std::string& error) = 0;
};

struct AdsCrashReport {
    std::string name;    // "Exception"
    std::string reason;  // the error's message
    std::map<std::string, std::string> info;
};

class IAdsClient {
public:
    virtual ~IAdsClient() = default;
    // The listener's callbacks arrive later, on the main thread.
    virtual void StartSession(const std::string& applicationKey, IAdsClientListener* listener) = 0;
    virtual void CheckAvailability() = 0;
    // Nothing when the client holds no configuration.
    virtual std::optional<AdsConfiguration> FetchConfiguration() = 0;
    virtual void ShowAd(IAdsClientListener* delegate) = 0;
    // paramName and paramValue are both empty when the event has no parameter.
    virtual void LogEvent(const std::string& name, const std::string& paramName, const std::string& paramValue,
                          const AdsVariables& variables) = 0;
    virtual void SetPlayerLevel(int level) = 0;
    virtual void SetCurrencyBalance(int currency, int balance) = 0;
    virtual void ReportCrash(const AdsCrashReport& report) = 0;
    virtual void DisplayPendingNotifications() = 0;
};

}  // namespace platform
