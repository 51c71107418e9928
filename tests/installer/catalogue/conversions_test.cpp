// Integer conversion of INI values and the dependency code rules.
#include "installer/catalogue/dependency_codes.h"
#include "installer/catalogue/item_keys.h"
#include "installer/catalogue/prerequisites.h"
#include "installer/catalogue/profile_integer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// One row of the table: the input text, whether it must convert, and the value expected when it
// does.
struct IntegerCase {
    const char* text;
    bool converts;
    int32_t value;
};

// The table shows the rules. An optional sign is allowed only on decimal input, while $ or 0x/0X
// starts hexadecimal, so -0x10 fails. Decimal values must fit int32, so 2147483648 fails.
// Hexadecimal is taken as a 32-bit pattern, so $FFFFFFFF gives -1 but 0x100000000 fails. Leading
// or trailing blanks and trailing junk also fail.
TEST(ProfileInteger, DecimalWithSignOrHexadecimalAfterPrefix) {
    const IntegerCase cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"+7", true, 7},
        {"-12", true, -12},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"$1F", true, 31},
        {"0x1f", true, 31},
        {"0XFF", true, 255},
        {"$FFFFFFFF", true, -1},
        {"0x100000000", false, 0},
        {"x1F", false, 0},
        {"-0x10", false, 0},
        {"0x", false, 0},
        {"$", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"1.5", false, 0},
        {"12abc", false, 0},
        {"many", false, 0},
    };
    for (const IntegerCase& test : cases) {
        SCOPED_TRACE(test.text);
        int32_t value = 0;
        EXPECT_EQ(ParseProfileInteger(test.text, value), test.converts);
        if (test.converts) {
            EXPECT_EQ(value, test.value);
        }
        // ProfileIntegerOr must give back the fallback -99 exactly when ParseProfileInteger fails;
        // for example, 12abc gives -99 and 007 gives 7.
        EXPECT_EQ(ProfileIntegerOr(test.text, -99), test.converts ? test.value : -99);
    }
}

// Each code is read from four characters. For example, 0x123 gives 0x12 = 18, and 1,23 fails
// because its four characters do not convert. Blanks around commas are skipped, duplicates are
// kept in order, and an empty text or a trailing comma fails.
TEST(DependencyCodes, ParsingTakesFourCharactersPerCode) {
    struct Case {
        const char* text;
        bool converts;
        std::vector<int32_t> codes;
    };
    const Case cases[] = {
        {"0xff", true, {255}},
        {"0x21,0x35", true, {33, 53}},
        {"0x21, 0x35", true, {33, 53}},
        {"0x21 ,0x35", true, {33, 53}},
        {"  0x21  ", true, {33}},
        {"0x123", true, {18}},
        {"x2F", true, {47}},
        {"$2F", true, {47}},
        {"-1", true, {-1}},
        {"12", true, {12}},
        {"0x21,0x21", true, {33, 33}},
        {"0xzz", false, {}},
        {"1,23", false, {}},
        {"", false, {}},
        {"0x21,", false, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        std::vector<int32_t> codes;
        EXPECT_EQ(ParseDependencyCodes(test.text, codes), test.converts);
        if (test.converts) {
            EXPECT_EQ(codes, test.codes);
        }
    }
}

// As the cases show, the result is -1 when b's code is the higher related one, 1 when a's is, and
// 0 when the codes are equal or unrelated. For example, 0x21 against 0x2F gives -1, but 0x21
// against 0x31 gives 0.
TEST(DependencyCodes, HigherRelatedCodeIsThePrerequisite) {
    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    const Case cases[] = {
        {"0x21", "0x2F", -1}, {"0x2F", "0x21", 1},       {"0x21", "0x31", 0},
        {"0x21", "0x21", 0},  {"0x21,0x35", "0x3A", -1}, {"0xF0", "0xff", -1},
        {"-1", "0x21", -1},   {"0x21", "-1", 1},         {"0xff", "0xff", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.a) + " / " + test.b);
        // The result starts at 7, a value no case expects, so a call that left it unset cannot
        // pass.
        int result = 7;
        ASSERT_TRUE(CompareDependency(test.a, test.b, result));
        EXPECT_EQ(result, test.result);
    }
    int result = 0;
    // An unconvertible code on either side makes the comparison return false.
    EXPECT_FALSE(CompareDependency("0x21", "0xzz", result));
}

// An item is pending when Version differs from OldVersion; Installable keeps the ITEM default
// here.
ITEM MakeItem(const std::string& number, const std::string& dependency, bool pending) {
    ITEM item;
    item.Number = number;
    item.Dependency = dependency;
    item.Version = pending ? "2.0" : "1.0";
    item.OldVersion = "1.0";
    return item;
}

bool Pending(const ITEM& item) {
    return item.Version != item.OldVersion;
}

// For index 2 (code 0x20), items 1, 2, 5 and 6 are collected. Item 5 is collected through its 0x2A
// and item 6 through its 0x2F. The count is 3 because item 2 is up to date. Item 4 (0xff) is not
// collected.
TEST(Prerequisites, CollectsNumbersAndCountsPendingOnes) {
    const ItemList items = {
        MakeItem("1", "0x2F", true),  // prerequisite of 3, pending
        MakeItem("2", "0x25", false), // prerequisite of 3, up to date
        MakeItem("3", "0x20", true),      MakeItem("4", "0xff", true),
        MakeItem("5", "0xff,0x2A", true), // its first code 0xff: never a dependent
        MakeItem("6", "0x21,0x2F", true), // its own prerequisite
    };
    struct Case {
        const char* name;
        size_t index;
        bool enabled;
        int count;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {"dependent", 2, true, 3, {"1", "2", "5", "6"}},
        {"flag clear", 2, false, 0, {}},
        {"no dependency", 3, true, 0, {}},
        {"first code 0xff", 4, true, 0, {}},
        {"own codes relate", 5, true, 3, {"1", "2", "5", "6"}},
        {"highest code has none", 0, true, 0, {}},
        {"index beyond the list", 9, true, 0, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::string> numbers;
        std::vector<std::string> notices;
        int count = CollectPrerequisites(items, test.index, test.enabled, numbers, Pending,
                                         [&](const std::string& text) { notices.push_back(text); });
        EXPECT_EQ(count, test.count);
        EXPECT_EQ(numbers, test.numbers);
        EXPECT_TRUE(notices.empty());
    }
}

// The notice names the index being checked, not the item holding the bad code: checking index 2
// reports item 2 while item "1" is still collected, and checking index 1 reports item 1 and
// collects nothing.
TEST(Prerequisites, BadCodeIsReportedWithTheItemIndex) {
    const ItemList items = {
        MakeItem("1", "0x2F", true),
        MakeItem("2", "1,23", true),
        MakeItem("3", "0x20", true),
    };
    std::vector<std::string> numbers;
    std::vector<std::string> notices;
    auto collect = [&](const std::string& text) { notices.push_back(text); };
    EXPECT_EQ(CollectPrerequisites(items, 2, true, numbers, Pending, collect), 1);
    EXPECT_EQ(numbers, std::vector<std::string>{"1"});
    EXPECT_EQ(notices, std::vector<std::string>{"Dependency check error on item 2"});

    numbers.clear();
    notices.clear();
    EXPECT_EQ(CollectPrerequisites(items, 1, true, numbers, Pending, collect), 0);
    EXPECT_EQ(notices, std::vector<std::string>{"Dependency check error on item 1"});
}

// A prerequisite blocks only when it is not installable and has an empty OldVersion. The first one
// in list order is returned, and -1 means none blocks. Index 3 (0x31) is unrelated to the others
// and never blocked.
TEST(Prerequisites, BlockingPrerequisiteIsMissingAndNotInstallable) {
    // Item 3 (0x20) has the prerequisites 1 (0x2F) and 2 (0x25); item 5 is unrelated.
    struct Case {
        const char* name;
        bool firstInstallable;
        std::string firstInstalled;
        bool secondInstallable;
        std::string secondInstalled;
        int blocking;
    };
    const Case cases[] = {
        {"both installable", true, "", true, "", -1},
        {"first cannot be installed and is missing", false, "", true, "", 0},
        {"first cannot be installed but is there", false, "1.0", true, "", -1},
        {"second blocks when the first does not", true, "", false, "", 1},
        {"the first in list order wins", false, "", false, "", 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ItemList items = {MakeItem("1", "0x2F", true), MakeItem("2", "0x25", true),
                          MakeItem("3", "0x20", true), MakeItem("5", "0x31", true)};
        items[0].Installable = test.firstInstallable;
        items[0].OldVersion = test.firstInstalled;
        items[1].Installable = test.secondInstallable;
        items[1].OldVersion = test.secondInstalled;
        std::vector<std::string> notices;
        auto collect = [&](const std::string& text) { notices.push_back(text); };
        EXPECT_EQ(FindBlockingPrerequisite(items, 2, collect), test.blocking);
        EXPECT_EQ(FindBlockingPrerequisite(items, 3, collect), -1);
        EXPECT_TRUE(notices.empty());
    }
}

// A code that does not convert ends the check with -1 even though its item is missing, and the
// notice again names the checked index.
TEST(Prerequisites, BlockingCheckReportsABadCode) {
    ItemList items = {MakeItem("1", "zz", true), MakeItem("2", "0x20", true)};
    items[0].Installable = false;
    std::vector<std::string> notices;
    EXPECT_EQ(FindBlockingPrerequisite(items, 1,
                                       [&](const std::string& text) { notices.push_back(text); }),
              -1);
    EXPECT_EQ(notices, std::vector<std::string>{"Dependency check error on item 1"});
}

// Key names are matched without regard to case, so exist4type counts as an exist rule.
// (99999999999) is held at INT32_MAX, while (x) and an unclosed (7 are skipped. The Count keys add
// no rule numbers, and Items comes back sorted.
TEST(ItemKeys, CompositionAndIndex) {
    EXPECT_EQ(ItemKey(3, "Title"), "(3)Title");
    EXPECT_EQ(ItemKey(3, "InstallProcess", 2, "ClassName"), "(3)InstallProcess2ClassName");
    EXPECT_EQ(ItemKey(3, "Exist", 1, "RegistryPath"), "(3)Exist1RegistryPath");

    const ItemKeyIndex index({"Support Drovane", "ItemNumber", "(2)Title", "(12)exist4type",
                              "(12)Version7FilePath", "(12)VersionCount", "(12)ExistCount",
                              "(12)UninstallProcess3ClassName", "(12)InstallProcess5CaptionName",
                              "(x)Title", "(99999999999)Tab", "(7"});
    EXPECT_EQ(index.HighestItem(), INT32_MAX);
    const ItemKeyUse& use = index.Use(12);
    EXPECT_EQ(use.exist, std::set<int32_t>{4});
    EXPECT_EQ(use.version, std::set<int32_t>{7});
    EXPECT_EQ(use.installProcess, std::set<int32_t>{5});
    EXPECT_EQ(use.uninstallProcess, std::set<int32_t>{3});
    EXPECT_TRUE(index.Use(2).exist.empty());
    EXPECT_EQ(index.Items(), (std::vector<int32_t>{2, 12, INT32_MAX}));
}

// Numbers in 1..count are read, with one default record at the start of each gap. For example,
// count 3 with {1,3} gives 1, 2, 3. A count of 0 or less gives nothing, numbers above the count
// are dropped, and a huge count stays bounded by the numbers present: {1} under 2000000000 gives
// 1, 2.
TEST(ItemKeys, RecordNumbersReadOneDefaultRecordPerGap) {
    struct Case {
        const char* name;
        int32_t count;
        std::set<int32_t> present;
        std::vector<int32_t> numbers;
    };
    const Case cases[] = {
        {"all present", 3, {1, 2, 3}, {1, 2, 3}},
        {"one missing in the middle", 3, {1, 3}, {1, 2, 3}},
        {"none present", 3, {}, {1}},
        {"count zero", 0, {1, 2}, {}},
        {"negative count", -5, {1}, {}},
        {"keys beyond the count", 2, {1, 2, 9}, {1, 2}},
        {"damaged count", 2000000000, {1}, {1, 2}},
        {"far apart", INT32_MAX, {2, 1000000, INT32_MAX}, {1, 2, 3, 1000000, 1000001, INT32_MAX}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(RecordNumbers(test.count, test.present), test.numbers);
    }
}

} // namespace
