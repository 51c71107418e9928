// The host build runs GoogleTest natively; pure-logic suites live beside their areas.
#include <gtest/gtest.h>

#include <climits>

TEST(HostHarness, BuildsForTheHost) {
#ifdef _WIN32
    FAIL() << "the host build must not be a Windows build";
#endif
    EXPECT_EQ(CHAR_BIT, 8);
}
