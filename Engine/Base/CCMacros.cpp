/*
 * Writes log lines and assertion failures to stderr, flushing after each one.
 */
#include "Engine/Base/CCMacros.h"

#include <cstdarg>

namespace engine {

void CCLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void CCAssertFailed(const char* expression, const char* message, const char* file, int line,
                    const char* function) {
    // A null message becomes empty text, because passing null to %s is undefined.
    std::fprintf(stderr, "Assertion failed: %s, %s, file %s, line %d, function %s\n", expression,
                 message ? message : "", file, line, function);
    // abort() need not flush streams.
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
