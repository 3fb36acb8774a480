#pragma once
// The platform service of the desktop: web addresses through the desktop's opener, the
// network check, the game-centre start, the preferred language, the version text, the
// device class and error reports, all over the installed device-service clients.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "App/Achievements.h"
#include "Game/Services/IPlatformService.h"

namespace app {

class DesktopService final : public game::IPlatformService {
public:
    // `controller` becomes the game-centre manager's delegate; `exitApplication` ends the main
    // loop after the current frame (both may be null).
    DesktopService(GameCenterManagerDelegate* controller, std::function<void()> exitApplication);
    ~DesktopService() override;

    void OpenURL(const std::string& url) override;
    bool IsNetworkAvailable() override;
    void OnMenuShown(bool shown) override;
    void StartGameServices() override;
    game::TextLanguage GetLanguage() override;
    std::string GetVersion() override;
    int GetDeviceClass() override;
    void ReportError(const std::exception& error, const std::string& context, const std::string& function,
                     int line) override;
    void ExitApplication() override;

    Achievements* Bridge() const { return m_bridge.get(); }

    // The tables, exposed for their tests.
    static game::TextLanguage LanguageForCode(const std::string& code);
    static int DeviceClassForModel(const std::string& model);

private:
    GameCenterManagerDelegate* m_controller;
    std::unique_ptr<Achievements> m_bridge;
    std::function<void()> m_exitApplication;
    std::set<std::string> m_shownOnTerminal;  // problems already printed in this run
};

}  // namespace app
