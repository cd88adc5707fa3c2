// A tiny check macro in the manner of Wine's conformance tests: every failed check says
// what it expected and what it got; the last line counts them for the test runner.
#pragma once
#include <cstdio>

inline int g_passed = 0, g_failed = 0;

#define ok(cond, ...)                                                 \
    do {                                                              \
        if (cond) {                                                   \
            ++g_passed;                                               \
        } else {                                                      \
            ++g_failed;                                               \
            std::printf("%s:%d: check failed: ", __FILE__, __LINE__); \
            std::printf(__VA_ARGS__);                                 \
            std::printf("\n");                                        \
        }                                                             \
    } while (0)

inline int wine_test_finish() {
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    std::fflush(stdout);
    return g_failed ? 1 : 0;
}
