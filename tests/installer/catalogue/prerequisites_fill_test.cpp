// The list fill's blocking prerequisites: the same results as the row-by-row check, with a
// code that does not convert reported a bounded number of times.
#include "installer/catalogue/prerequisites.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An item with a code; "missing" ones cannot be installed here and are not installed.
ITEM MakeItem(const std::string& dependency, bool missing = false) {
    // A missing item is both uninstallable and not installed, the two conditions under which a
    // prerequisite blocks.
    ITEM item;
    item.Dependency = dependency;
    item.Version = "2.0";
    item.Installable = !missing;
    item.OldVersion = missing ? "" : "1.0";
    return item;
}

struct RowByRow {
    std::vector<int> blocking;
    std::vector<std::string> notices;
};

// FindBlockingPrerequisite is called once for each row, and every notice is gathered, giving the
// baseline the fill functions must match.
RowByRow CheckRowByRow(const ItemList& items) {
    RowByRow result;
    for (size_t i = 0; i < items.size(); ++i)
        result.blocking.push_back(FindBlockingPrerequisite(
            items, i, [&](const std::string& text) { result.notices.push_back(text); }));
    return result;
}

// The per-row notice text is rebuilt from the failed flags, so the flags can be compared with the
// notices the per-row calls produced.
std::vector<std::string> FailedRowNotices(const std::vector<BlockingCheck>& checks) {
    std::vector<std::string> notices;
    for (size_t i = 0; i < checks.size(); ++i) {
        if (checks[i].failed)
            notices.push_back(kDependencyCheckError + std::to_string(i));
    }
    return notices;
}

// The per-row call, CheckBlockingPrerequisites and FindBlockingPrerequisites must agree. In the
// later-bad-code case, row 0 finds missing row 1 before reaching row 3's bad code, so only rows 1
// to 3 fail. A bad code on an installed row still fails every row, since the walk reaches it
// before the missing row 2.
TEST(BlockingFill, SameResultsAndFailuresAsRowByRow) {
    struct Case {
        const char* name;
        ItemList items;
        std::vector<int> blocking;
        std::vector<size_t> failed;
    };
    const Case cases[] = {
        {"empty list", {}, {}, {}},
        {"blocked by a missing prerequisite",
         {MakeItem("0x20"), MakeItem("0x2F", true), MakeItem("0x31")},
         {1, -1, -1},
         {}},
        {"the first missing prerequisite in list order",
         {MakeItem("0x25", true), MakeItem("0x20"), MakeItem("0x2F", true)},
         {2, 0, -1},
         {}},
        {"an installable prerequisite does not block",
         {MakeItem("0x20"), MakeItem("0x2F")},
         {-1, -1},
         {}},
        {"own codes relate while missing", {MakeItem("0x21,0x2F", true)}, {0}, {}},
        {"own code does not convert, though a missing prerequisite comes first",
         {MakeItem("0x2F", true), MakeItem("1,23")},
         {-1, -1},
         {0, 1}},
        {"a bad code later in the list fails rows not blocked before it",
         {MakeItem("0x20"), MakeItem("0x2F", true), MakeItem("0x31"), MakeItem("zz")},
         {1, -1, -1, -1},
         {1, 2, 3}},
        {"a bad code first fails every row",
         {MakeItem("0xzz"), MakeItem("0x20"), MakeItem("0x2F", true)},
         {-1, -1, -1},
         {0, 1, 2}},
        {"a bad code on an installed item still fails the walk",
         {MakeItem("0x20"), MakeItem("0x21,"), MakeItem("0x2F", true)},
         {-1, -1, -1},
         {0, 1, 2}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const RowByRow rows = CheckRowByRow(test.items);
        const std::vector<BlockingCheck> checks = CheckBlockingPrerequisites(test.items);
        std::vector<int> blocking;
        std::vector<std::string> expectedNotices;
        for (const BlockingCheck& check : checks)
            blocking.push_back(check.prerequisite);
        for (size_t row : test.failed)
            expectedNotices.push_back(kDependencyCheckError + std::to_string(row));
        EXPECT_EQ(blocking, test.blocking);
        EXPECT_EQ(rows.blocking, test.blocking);
        EXPECT_EQ(FailedRowNotices(checks), expectedNotices);
        EXPECT_EQ(rows.notices, expectedNotices);

        std::vector<std::string> fillNotices;
        EXPECT_EQ(FindBlockingPrerequisites(
                      test.items, [&](const std::string& text) { fillNotices.push_back(text); }),
                  test.blocking);
        EXPECT_EQ(fillNotices, expectedNotices);
    }
}

// A full tab with one malformed code used to show one box per row.
TEST(BlockingFill, OneBadCodeInAFullTabGivesBoundedNotices) {
    // There are 98 rows. Rows 3, 13, …, 93 (ten rows) carry 0x40, and the rest carry three codes
    // each.
    ItemList items;
    for (int i = 0; i < 98; ++i)
        items.push_back(MakeItem(i % 10 == 3 ? "0x40" : "0x31,0x22,0x57"));
    items[2] = MakeItem("0x4F", true); // blocks the 0x40 rows: their walks end before the bad code
    // Row 60's code does not convert, so every walk that reaches it fails; only the ten rows
    // blocked by row 2 end first.
    items[60].Dependency = "0x2G";

    const RowByRow rows = CheckRowByRow(items);
    ASSERT_EQ(rows.notices.size(), 88u); // every row but the ten blocked ones

    std::vector<std::string> notices;
    const std::vector<int> blocking =
        FindBlockingPrerequisites(items, [&](const std::string& text) { notices.push_back(text); });
    EXPECT_EQ(blocking, rows.blocking);
    EXPECT_EQ(blocking[3], 2);
    EXPECT_EQ(blocking[13], 2);
    EXPECT_EQ(blocking[63], 2);
    EXPECT_EQ(blocking[64], -1);
    // The fill shows the first five failing rows (row 3 is blocked, so it is skipped), then one
    // summary line for the other 88 - 5 = 83.
    const std::vector<std::string> expected = {
        "Dependency check error on item 0", "Dependency check error on item 1",
        "Dependency check error on item 2", "Dependency check error on item 4",
        "Dependency check error on item 5", "83 more item notices were not shown."};
    EXPECT_EQ(notices, expected);
}

TEST(BlockingFill, EachFillReportsAgainWithoutANoticeSink) {
    const ItemList items = {MakeItem("0x20"), MakeItem("zz")};
    int notices = 0;
    auto count = [&](const std::string&) { ++notices; };
    // Both rows fail, so each call reports 2 notices and the two calls report 4. No earlier report
    // is remembered between fills.
    FindBlockingPrerequisites(items, count);
    FindBlockingPrerequisites(items, count);
    EXPECT_EQ(notices, 4);
    // A null sink is accepted, and the blocking results are still returned.
    EXPECT_EQ(FindBlockingPrerequisites(items, nullptr), (std::vector<int>{-1, -1}));
}

} // namespace
