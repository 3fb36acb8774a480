#include "Platform/Desktop/JsonLinesAnalytics.h"

#include "Platform/Clock.h"

namespace platform {

Json::Value JsonLinesAnalytics::Line(const char* type) const {
    Json::Value line(Json::objectValue);
    line["ts"] = static_cast<Json::Int64>(Clock().Now());
    line["client"] = "analytics";
    line["type"] = type;
    return line;
}

void JsonLinesAnalytics::StartSession(const std::string& key, bool reportOnPause, bool crashReporting) {
    // The key identifies the game to the service; it is not written down.
    Json::Value line = Line("session_start");
    line["report_on_pause"] = reportOnPause;
    line["crash_reporting"] = crashReporting;
    m_log.Append(line);
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const TextParams& params) {
    Json::Value line = Line("event");
    line["name"] = name;
    Json::Value& p = line["params"] = Json::Value(Json::objectValue);
    for (const auto& [key, value] : params) p[key] = value;
    m_log.Append(line);
}

void JsonLinesAnalytics::LogError(const std::string& errorId, const std::string& message,
                                  const std::string& exceptionText) {
    Json::Value line = Line("error");
    line["name"] = errorId;
    line["message"] = message;
    line["exception"] = exceptionText;
    m_log.Append(line);
}

void JsonLinesAnalytics::OnPause() { m_log.Append(Line("session_pause")); }
void JsonLinesAnalytics::OnResume() { m_log.Append(Line("session_resume")); }

}  // namespace platform
