#pragma once
// Desktop ads and server-configuration client: never has an ad; the configuration comes
// from "server_config.txt" (KEY=VALUE lines, file order kept) in the data folder and is
// announced once after the session starts; events go to "analytics.jsonl" as "ads" lines.
#include <optional>
#include <string>

#include "Platform/Desktop/JsonLinesLog.h"
#include "Platform/LifeToken.h"
#include "Platform/Services/AdsClient.h"

namespace platform {

class LocalAdsClient final : public IAdsClient {
public:
    LocalAdsClient(std::string configPath, const std::string& logPath);
    void StartSession(const std::string& applicationKey, IAdsClientListener* listener) override;
    void CheckAvailability() override;
    std::optional<AdsConfiguration> FetchConfiguration() override;
    void ShowAd(IAdsClientListener* delegate) override;
    void LogEvent(const std::string& name, const std::string& paramName, const std::string& paramValue,
                  const AdsVariables& variables) override;
    void SetPlayerLevel(int level) override;
    void SetCurrencyBalance(int currency, int balance) override;
    void ReportCrash(const AdsCrashReport& report) override;
    void DisplayPendingNotifications() override;

    // Drops the listener (its callbacks still queued are skipped).
    void Shutdown();

private:
    Json::Value Line(const char* type) const;
    std::string m_configPath;
    JsonLinesLog m_log;
    IAdsClientListener* m_listener = nullptr;
    int m_generation = 0;
    LifeToken m_life;
};

}  // namespace platform
