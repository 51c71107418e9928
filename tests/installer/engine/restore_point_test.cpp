// Where the restore point is looked for, and the sequence number as the state file keeps it.
#include "installer/engine/restore_point.h"

#include <gtest/gtest.h>

namespace {

// Checks HasSystemRestore on a table of platform and version triples, where only ME (1, 4.90) and
// NT 5.1 and later report true. Also checks that ParseSequenceNumber accepts only plain
// non-negative decimal text that fits an int64, and that SequenceNumberText round-trips its number
// and gives empty text for -1.
TEST(RestorePoint, OnlyMeXpAndLaterHaveSystemRestore) {
    const struct {
        const char* name;
        unsigned platform, major, minor;
        bool has;
    } cases[] = {
        {"95", 1, 4, 0, false},       {"98", 1, 4, 10, false},  {"ME", 1, 4, 90, true},
        {"NT 4", 2, 4, 0, false},     {"2000", 2, 5, 0, false}, {"XP", 2, 5, 1, true},
        {"2003", 2, 5, 2, true},      {"Vista", 2, 6, 0, true}, {"10", 2, 10, 0, true},
        {"unknown", 3, 10, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasSystemRestore(c.platform, c.major, c.minor), c.has) << c.name;
}

TEST(RestorePoint, SequenceNumberTextReadsBackOrCountsAsNone) {
    const struct {
        const char* text;
        bool ok;
        std::int64_t number;
    } cases[] = {
        {"101", true, 101},
        {"0", true, 0},
        {"9223372036854775807", true, INT64_MAX},
        {"9223372036854775808", false, 0},
        {"", false, 0},
        {"-1", false, 0},
        {"12a", false, 0},
        {" 12", false, 0},
    };
    for (const auto& c : cases) {
        // Starts at -7 so a refused parse can be seen to leave the output unwritten.
        std::int64_t number = -7;
        EXPECT_EQ(ParseSequenceNumber(c.text, number), c.ok) << c.text;
        EXPECT_EQ(number, c.ok ? c.number : -7) << c.text;
    }
    std::int64_t back = 0;
    EXPECT_TRUE(ParseSequenceNumber(SequenceNumberText(4711), back));
    EXPECT_EQ(back, 4711);
    EXPECT_EQ(SequenceNumberText(-1), "");
}

} // namespace
