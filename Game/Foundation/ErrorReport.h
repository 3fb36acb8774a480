#pragma once
// The game's one diagnostic channel: a failure with the guarded step's context text, the reporting
// function's name and a source line goes to the hook the platform service installs. Code of every
// layer reports here, so none of it reaches up to the platform service itself.
#include <exception>
#include <string>

namespace game {

// Receives every report. It must not throw.
using ErrorReportHook = void (*)(const std::exception& error, const std::string& context,
                                 const std::string& function, int line);

// Installs the hook (null removes it). Installed once, before the first report can happen.
void SetErrorReportHook(ErrorReportHook hook);

// Reports through the installed hook; does nothing when none is installed.
void ReportErrorToPlatform(const std::exception& error, const std::string& context, const std::string& function,
                           int line);

}  // namespace game
