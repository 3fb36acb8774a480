#pragma once
// The analytics client: named events with text parameters and error logs. No callbacks.
#include <map>
#include <string>

namespace platform {

using TextParams = std::map<std::string, std::string>;

class IAnalyticsClient {
public:
    virtual ~IAnalyticsClient() = default;
    virtual void StartSession(const std::string& key, bool reportOnPause, bool crashReporting) = 0;
    virtual void LogEvent(const std::string& name, const TextParams& params) = 0;
    // errorId e.g. "Exception"; `exceptionText` describes the exception (its what() text).
    virtual void LogError(const std::string& errorId, const std::string& message,
                          const std::string& exceptionText) = 0;
    virtual void OnPause() {}
    virtual void OnResume() {}
};

}  // namespace platform
