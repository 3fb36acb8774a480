/*
 * Lets a test stand in for the device: code under test reaches the fake through the game's
 * IPlatformService instance, while the test sets answers and reads the records through the scoped
 * holder. The holder hands over ownership and keeps a plain pointer, so its accessors are valid
 * while that service stays installed.
 */
#pragma once
// A platform service for tests: answers from its public fields and records every call.
// ScopedPlatformService installs one for the length of a test and removes it afterwards.
#include <memory>
#include <string>
#include <vector>

#include "Game/Services/IPlatformService.h"

namespace testsupport {

class FakePlatformService : public game::IPlatformService {
public:
    // Holds copies of the error's text and place, so it can be read after the exception is gone.
    struct Report {
        std::string reason, context, function;
        int line;
    };

    void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
    bool IsNetworkAvailable() override { return online; }
    void OnMenuShown(bool shown) override { menuShownCalls.push_back(shown); }
    void StartGameServices() override { ++startGameServicesCalls; }
    game::TextLanguage GetLanguage() override { return language; }
    std::string GetVersion() override { return version; }
    int GetDeviceClass() override { return deviceClass; }
    void ReportError(const std::exception& error, const std::string& context, const std::string& function,
                     int line) override {
        reports.push_back(Report{error.what(), context, function, line});
    }
    void ExitApplication() override { ++exitCalls; }

    bool online = true;
    game::TextLanguage language = game::LanguageEnglish;
    std::string version = "1.0 rev: 1";
    int deviceClass = 1;

    std::vector<std::string> openedUrls;
    std::vector<bool> menuShownCalls;
    int startGameServicesCalls = 0;
    int exitCalls = 0;
    std::vector<Report> reports;
};

// Installs a FakePlatformService as the platform service; uninstalls it when destroyed.
class ScopedPlatformService {
public:
    ScopedPlatformService() {
        auto service = std::make_unique<FakePlatformService>();
        // The pointer must be taken before the move, which leaves the unique_ptr empty.
        m_service = service.get();
        game::IPlatformService::SetInstance(std::move(service));
    }
    // Leaves no service installed; one that was there before the test is not put back, so scopes
    // can't be nested.
    ~ScopedPlatformService() { game::IPlatformService::SetInstance(nullptr); }
    // A copy's destructor would uninstall the service while the first holder is still in use.
    ScopedPlatformService(const ScopedPlatformService&) = delete;
    ScopedPlatformService& operator=(const ScopedPlatformService&) = delete;

    FakePlatformService* operator->() const { return m_service; }
    FakePlatformService& get() const { return *m_service; }

private:
    FakePlatformService* m_service;
};

}  // namespace testsupport
