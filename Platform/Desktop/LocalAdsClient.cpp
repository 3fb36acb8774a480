#include "Platform/Desktop/LocalAdsClient.h"

#include "Engine/Files/AtomicFile.h"
#include "Platform/Clock.h"
#include "Platform/Desktop/KeyValueFile.h"
#include "Platform/MainThreadDispatcher.h"

namespace platform {

LocalAdsClient::LocalAdsClient(std::string configPath, const std::string& logPath)
    : m_configPath(std::move(configPath)), m_log(logPath) {}

Json::Value LocalAdsClient::Line(const char* type) const {
    Json::Value line(Json::objectValue);
    line["ts"] = static_cast<Json::Int64>(Clock().Now());
    line["client"] = "ads";
    line["type"] = type;
    return line;
}

void LocalAdsClient::StartSession(const std::string& /*applicationKey*/, IAdsClientListener* listener) {
    m_listener = listener;
    int generation = ++m_generation;
    m_log.Append(Line("session_start"));
    PostToMainThread([this, alive = m_life.Watch(), generation] {
        if (alive.expired() || generation != m_generation || !m_listener) return;
        m_listener->OnSessionStarted();
        // The configuration is "received" once the session runs, as from a server.
        PostToMainThread([this, alive = m_life.Watch(), generation] {
            if (!alive.expired() && generation == m_generation && m_listener) m_listener->OnConfigurationReceived();
        });
    });
}

void LocalAdsClient::CheckAvailability() {
    int generation = m_generation;
    // There is never an ad on the desktop.
    PostToMainThread([this, alive = m_life.Watch(), generation] {
        if (!alive.expired() && generation == m_generation && m_listener) m_listener->OnAvailabilityAnswer(0, "");
    });
}

std::optional<AdsConfiguration> LocalAdsClient::FetchConfiguration() {
    std::string text;
    if (!engine::ReadWholeFile(m_configPath, text)) return std::nullopt;
    KeyValueList entries;
    if (!ParseKeyValueText(text, entries) || entries.empty()) return std::nullopt;
    return AdsConfiguration(entries.begin(), entries.end());
}

void LocalAdsClient::ShowAd(IAdsClientListener* /*delegate*/) { m_log.Append(Line("show_ad_refused")); }

void LocalAdsClient::LogEvent(const std::string& name, const std::string& paramName, const std::string& paramValue,
                              const AdsVariables& variables) {
    Json::Value line = Line("event");
    line["name"] = name;
    if (!paramName.empty()) {
        line["param"] = Json::Value(Json::objectValue);
        line["param"][paramName] = paramValue;
    }
    Json::Value& vars = line["variables"] = Json::Value(Json::objectValue);
    for (const auto& [key, value] : variables) {
        if (const long long* n = std::get_if<long long>(&value))
            vars[key] = static_cast<Json::Int64>(*n);
        else
            vars[key] = std::get<std::string>(value);
    }
    m_log.Append(line);
}

void LocalAdsClient::SetPlayerLevel(int level) {
    Json::Value line = Line("player_level");
    line["level"] = level;
    m_log.Append(line);
}

void LocalAdsClient::SetCurrencyBalance(int currency, int balance) {
    Json::Value line = Line("currency_balance");
    line["currency"] = currency;
    line["balance"] = balance;
    m_log.Append(line);
}

void LocalAdsClient::ReportCrash(const AdsCrashReport& report) {
    Json::Value line = Line("crash_report");
    line["name"] = report.name;
    line["reason"] = report.reason;
    Json::Value& info = line["info"] = Json::Value(Json::objectValue);
    for (const auto& [key, value] : report.info) info[key] = value;
    m_log.Append(line);
}

void LocalAdsClient::DisplayPendingNotifications() {}

void LocalAdsClient::Shutdown() {
    m_listener = nullptr;
    ++m_generation;
}

}  // namespace platform
