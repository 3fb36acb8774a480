#include "Game/Foundation/ErrorReport.h"

namespace game {
namespace {
// Constant-initialised, so a hook installed from another file's static initialiser is never lost.
constinit ErrorReportHook g_hook = nullptr;
}  // namespace

void SetErrorReportHook(ErrorReportHook hook) { g_hook = hook; }

void ReportErrorToPlatform(const std::exception& error, const std::string& context, const std::string& function,
                           int line) {
    if (g_hook != nullptr) g_hook(error, context, function, line);
}

}  // namespace game
