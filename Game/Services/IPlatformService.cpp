#include "Game/Services/IPlatformService.h"

#include "Game/Foundation/Singleton.h"
#include "Game/Texts/TextManager.h"

namespace game {
namespace {
GlobalOwner<IPlatformService> g_platformService;

// Every report of the game goes to the installed service; none is lost before one is installed
// because none reaches a service then either.
void ReportToInstalledService(const std::exception& error, const std::string& context, const std::string& function,
                              int line) {
    if (IPlatformService* service = IPlatformService::Instance()) service->ReportError(error, context, function, line);
}

const bool s_hookInstalled = (SetErrorReportHook(&ReportToInstalledService), true);
}  // namespace

IPlatformService* IPlatformService::Instance() { return g_platformService.Get(); }

void IPlatformService::SetInstance(std::unique_ptr<IPlatformService> service) {
    g_platformService.Reset(std::move(service));
    // Every launch shows the language the device prefers; the saved choice is not consulted.
    if (IPlatformService* installed = g_platformService.Get())
        TextManager::Instance().SetLanguage(installed->GetLanguage());
}

}  // namespace game
