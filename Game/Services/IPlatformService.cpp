#include "Game/Services/IPlatformService.h"


#include "Game/Foundation/Singleton.h"

namespace game {
namespace {
GlobalOwner<IPlatformService> g_platformService;
}  // namespace

IPlatformService* IPlatformService::Instance() { return g_platformService.Get(); }

void IPlatformService::SetInstance(std::unique_ptr<IPlatformService> service) {
    g_platformService.Reset(std::move(service));
    // TODO(services): select the interface language here once the text manager exists:
    // TextManager::Instance()->SetLanguage(instance->GetLanguage()) for a non-null instance.
}

void ReportErrorToPlatform(const std::exception& error, const std::string& context, const std::string& function,
                           int line) {
    if (IPlatformService* service = IPlatformService::Instance()) service->ReportError(error, context, function, line);
}

}  // namespace game
