#pragma once
// The game's one window onto the device: web addresses, network check, the game services,
// the preferred language, the version text, a coarse device class, and error reports (the
// game's only diagnostic channel). Exactly one is installed, in a global owning pointer; code
// that may run before launch installs it tests Instance() for null first.
#include <exception>
#include <memory>
#include <string>

#include "Game/Foundation/ErrorReport.h"
#include "Game/Foundation/GameEnums.h"

namespace game {

class IPlatformService {
public:
    virtual ~IPlatformService() = default;

    // Opens a UTF-8 web address (browser or the scheme's handler); an invalid address does nothing.
    virtual void OpenURL(const std::string& url) = 0;
    // Never blocks.
    virtual bool IsNetworkAvailable() = 0;
    // Called once, with true, the first time the menu is displayed after launch.
    virtual void OnMenuShown(bool shown) = 0;
    virtual void StartGameServices() = 0;
    // The interface language that the device's preferred language maps to.
    virtual TextLanguage GetLanguage() = 0;
    // "<short version> rev: <build>", parts that cannot be read left out.
    virtual std::string GetVersion() = 0;
    // 1 desktop/simulator, 2 the weakest devices, 3 tablets and others, 4-6 phone generations.
    virtual int GetDeviceClass() = 0;
    // Forwards a failure with the guarded step's context text, the reporting function's name and
    // a source line. Never throws.
    virtual void ReportError(const std::exception& error, const std::string& context, const std::string& function,
                             int line) = 0;
    // Ends the application after the current frame (the main menu's confirmed quit). A device
    // that cannot quit by itself leaves it empty.
    virtual void ExitApplication() {}

    // The installed service, or null.
    static IPlatformService* Instance();
    // Takes the service over from `service` (leaving it empty), installs it and destroys the
    // previous one. A non-null service then selects the interface language from GetLanguage().
    static void SetInstance(std::unique_ptr<IPlatformService> service);
};

}  // namespace game
