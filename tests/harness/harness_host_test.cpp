// The host build runs GoogleTest natively; pure-logic suites live beside their areas.
#include <gtest/gtest.h>

TEST(HostHarness, BuildsForTheHost) {
#ifdef _WIN32
    FAIL() << "the host build must not be a Windows build";
#endif
#if __has_include(<windows.h>)
    // Pure logic is kept free of Windows by failing to build here when it includes it.
    FAIL() << "the host build finds <windows.h>: pure logic could use Windows unnoticed";
#endif
}
