#pragma once
// Stops the program when a caller breaks a contract, naming the expression, the function, the
// source file and the line. Always compiled in: these are programming errors, not bad data.
#include <cstdio>
#include <cstdlib>

#define GAME_ASSERT(expression)                                                                        \
    do {                                                                                               \
        if (!(expression)) {                                                                           \
            std::fprintf(stderr, "Assertion failed: (%s), function %s, file %s, line %d.\n", #expression, \
                         __func__, __FILE__, __LINE__);                                                \
            std::abort();                                                                              \
        }                                                                                              \
    } while (false)
