#pragma once
// Desktop analytics client: every call becomes one line of "analytics.jsonl" in the data
// folder. Nothing leaves the machine.
#include "Platform/Desktop/JsonLinesLog.h"
#include "Platform/Services/AnalyticsClient.h"

namespace platform {

class JsonLinesAnalytics final : public IAnalyticsClient {
public:
    explicit JsonLinesAnalytics(const std::string& logPath) : m_log(logPath) {}
    void StartSession(const std::string& key, bool reportOnPause, bool crashReporting) override;
    void LogEvent(const std::string& name, const TextParams& params) override;
    void LogError(const std::string& errorId, const std::string& message, const std::string& exceptionText) override;
    void OnPause() override;
    void OnResume() override;

private:
    Json::Value Line(const char* type) const;
    JsonLinesLog m_log;
};

}  // namespace platform
