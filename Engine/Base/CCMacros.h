#pragma once
// Logging, assertions and the small helper macros the game uses.
#include <cstdio>
#include <cstdlib>

namespace engine {

// printf-style message to stderr with a trailing newline.
void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reports a failed assertion (expression, message, file, line, function) and aborts.
[[noreturn]] void CCAssertFailed(const char* expression, const char* message, const char* file, int line,
                                 const char* function);

}  // namespace engine

#ifndef NDEBUG
#define CCAssert(cond, msg)                                                                       \
    do {                                                                                          \
        if (!(cond)) ::engine::CCAssertFailed(#cond, (msg), __FILE__, __LINE__, __func__);        \
    } while (0)
#else
#define CCAssert(cond, msg) ((void)0)
#endif

#define CC_SAFE_DELETE(p) do { delete (p); (p) = nullptr; } while (0)
#define CC_SAFE_DELETE_ARRAY(p) do { delete[] (p); (p) = nullptr; } while (0)
#define CC_SAFE_RELEASE(p) do { if (p) { (p)->release(); } } while (0)
#define CC_SAFE_RELEASE_NULL(p) do { if (p) { (p)->release(); (p) = nullptr; } } while (0)
#define CC_SAFE_RETAIN(p) do { if (p) { (p)->retain(); } } while (0)
#define CC_BREAK_IF(cond) if (cond) break

// Uses pi = 3.14159265358979323846; the result has the float type of a float argument.
#define CC_DEGREES_TO_RADIANS(angle) ((angle) * (float)(3.14159265358979323846 / 180.0))
#define CC_RADIANS_TO_DEGREES(angle) ((angle) * (float)(180.0 / 3.14159265358979323846))

// Variance helpers built on the C library's rand(): the engine never seeds it.
#define CCRANDOM_MINUS1_1() ((2.0f * ((float)rand() / (float)RAND_MAX)) - 1.0f)
#define CCRANDOM_0_1() ((float)rand() / (float)RAND_MAX)

// The two-phase create() of a class with a plain init().
#define CREATE_FUNC(__TYPE__)                  \
    static __TYPE__* create() {                \
        __TYPE__* pRet = new __TYPE__();       \
        if (pRet->init()) {                    \
            pRet->autorelease();               \
            return pRet;                       \
        }                                      \
        delete pRet;                           \
        return nullptr;                        \
    }
