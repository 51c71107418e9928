// One table of private-profile behaviour, run against the in-memory profile on the host and
// against the system's functions and the cached profile under Wine: the fake that host tests
// rely on, and the cache the launcher reads through, must read, list and write exactly as
// Windows does.
#include "common/private_profile.h"
#include "tests/common/private_profile_contract_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>

#include "common/cached_private_profile_win.h"
#include "common/private_profile_win.h"
#include "tests/support/test_files.h"
#else
#include "common/memory_private_profile.h"
#endif

namespace {

// Where the table's files live: a real folder under Wine, read through the system's functions
// ("system") or the cached profile ("cached"); the memory profile on the host ("memory").
class ProfileUnderTest {
public:
#if defined(_WIN32)
    explicit ProfileUnderTest(const std::string& kind)
        : folder_("ovini"), cached_(kind == "cached") {}
    PrivateProfile& Profile() {
        return cached_ ? static_cast<PrivateProfile&>(cache_) : system_;
    }
    std::string Folder() const {
        return folder_.Path();
    }
    // Every case gets a file of its own name: the system caches a profile it has read.
    std::string Put(const std::string& name, const std::string& text) {
        const std::string path = folder_ / name;
        EXPECT_TRUE(uidriver::WriteWholeFile(path, text));
        return path;
    }

private:
    uidriver::TempFolder folder_;
    bool cached_;
    SystemPrivateProfile system_;
    CachedPrivateProfile cache_;
#else
    explicit ProfileUnderTest(const std::string&) {}
    PrivateProfile& Profile() {
        return profile_;
    }
    std::string Folder() const {
        return "C:\\TEMP\\ovini";
    }
    std::string Put(const std::string& name, const std::string& text) {
        const std::string path = Folder() + "\\" + name;
        profile_.AddFile(path, text);
        return path;
    }

private:
    MemoryPrivateProfile profile_;
#endif
};

class PrivateProfileContract : public ::testing::TestWithParam<std::string> {};

struct ReadCase {
    const char* name;
    const char* section;
    const char* key;
    const char* def;
    std::size_t bufferChars;
    std::string expected;
};

TEST_P(PrivateProfileContract, ReadString) {
    const ReadCase cases[] = {
        {"plain value", "Values", "plain", "-", 256, "hello"},
        {"blanks around value and key", "Values", "blanks", "-", 256, "spaced out"},
        {"tabs around value", "Values", "tabs", "-", 256, "x"},
        {"double quotes", "Values", "dq", "-", 256, "quoted"},
        {"single quotes", "Values", "sq", "-", 256, "single"},
        {"unmatched quotes stay", "Values", "mixed", "-", 256, "\"half'"},
        {"inner quotes stay", "Values", "inner", "-", 256, "a \"b\" c"},
        {"a lone quote stays", "Values", "onlyquote", "-", 256, "\""},
        {"empty quotes", "Values", "emptyq", "-", 256, ""},
        {"quoted value cut before its end", "Values", "cutq", "-", 4, "abc"},
        {"empty value is not the default", "Values", "empty", "-", 256, ""},
        {"key without = gives the default", "Values", "noequals", "def", 256, "def"},
        {"a comment line reads as a key", "Values", "; comment", "def", 256, "not a key"},
        {"missing key", "Values", "nothere", "def", 256, "def"},
        {"missing section", "Nowhere", "plain", "def", 256, "def"},
        {"default loses trailing blanks", "Values", "nothere", "abc  ", 256, "abc"},
        {"default of blanks keeps one", "Values", "nothere", "   ", 256, " "},
        {"default loses its quotes", "Values", "nothere", "\"q\"", 256, "q"},
        {"default is cut too", "Values", "nothere", "abcdef", 4, "abc"},
        {"long value at 2048", "Values", "long", "-", 2048, kLong.substr(0, 2047)},
        {"long value at 260", "Values", "long", "-", 260, kLong.substr(0, 259)},
        {"long value at 255", "Values", "long", "-", 255, kLong.substr(0, 254)},
        {"first duplicate key wins", "Values", "dup", "-", 256, "first"},
        {"names ignore case", "VALUES", "CASE", "-", 256, "Mixed"},
        {"first duplicate section wins", "values", "other", "def", 256, "def"},
        {"lines before any section", "", "orphan", "def", 256, "before any section"},
        {"quoted number as text", "Numbers", "quoted", "-", 256, "77"},
    };
    ProfileUnderTest under(GetParam());
    const std::string path = under.Put("values.ini", kValues);
    for (const ReadCase& c : cases) {
        EXPECT_EQ(under.Profile().ReadString(path, c.section, c.key, c.def, c.bufferChars),
                  c.expected)
            << c.name;
    }
    EXPECT_EQ(
        under.Profile().ReadString(under.Folder() + "\\none.ini", "Values", "plain", "def", 256),
        "def")
        << "missing file";
}

TEST_P(PrivateProfileContract, ReadInt) {
    const struct {
        const char* key;
        int def;
        int expected;
    } cases[] = {
        {"dec", -1, 42},    {"neg", -1, -7},  {"plus", -1, 5}, {"hex", -1, 31},   {"oct", -1, 15},
        {"bin", -1, 5},     {"lead", -1, 12}, {"junk", -1, 0}, {"blank", -1, -1}, {"none", 99, 99},
        {"quoted", -1, 77}, {"big", 0, -1},   {"wide", -1, 0},
    };
    ProfileUnderTest under(GetParam());
    const std::string path = under.Put("numbers.ini", kValues);
    for (const auto& c : cases)
        EXPECT_EQ(under.Profile().ReadInt(path, "Numbers", c.key, c.def), c.expected) << c.key;
}

TEST_P(PrivateProfileContract, SectionsAndKeyNames) {
    ProfileUnderTest under(GetParam());
    const std::string path = under.Put("lists.ini", kValues);
    // Keys without "=" and comment lines are not listed.
    const std::vector<std::string> keys = under.Profile().ReadKeyNames(path, "Values");
    const std::vector<std::string> expectedKeys = {
        "plain",  "blanks", "tabs",  "dq",   "sq",  "mixed", "inner", "onlyquote",
        "emptyq", "cutq",   "empty", "long", "dup", "DUP",   "Case"};
    EXPECT_EQ(keys, expectedKeys);
    EXPECT_TRUE(under.Profile().ReadKeyNames(path, "Empty").empty());
    EXPECT_TRUE(under.Profile().ReadKeyNames(path, "Nowhere").empty());

    bool truncated = true;
    std::vector<std::string> entries =
        under.Profile().ReadSection(path, "numbers", 4096, &truncated);
    ASSERT_EQ(entries.size(), 12u);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(entries[0], "dec=42");
    EXPECT_EQ(entries[8], "blank=");
    EXPECT_EQ(entries[9], "quoted=\"77\"");

    entries = under.Profile().ReadSection(path, "Numbers", 20, &truncated);
    EXPECT_TRUE(truncated);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], "dec=42");
    EXPECT_EQ(entries[1], "neg=-7");
    EXPECT_EQ(entries[2], "plus");

    entries = under.Profile().ReadSection(path, "Flags", 256, &truncated);
    EXPECT_EQ(entries, (std::vector<std::string>{"a=1", "flag", "b=2"}));
    EXPECT_EQ(under.Profile().ReadKeyNames(path, "Flags"), (std::vector<std::string>{"a", "b"}));
}

// Inputs an INI file on a CD can hold by accident, each in a file of its own. The rows state
// what the system's functions do, measured under Wine 8. Where Windows is known to answer
// otherwise, expected holds Windows' answer, which the in-memory reader follows, and wine what
// Wine answers, which the runs under Wine check (the cached profile leaves such files to the
// system's functions).
struct OddCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key; // null: the section's key names, joined by "|"
    std::string expected;
    const char* wine = nullptr;
};

// Wine's ntdll exports its version; Windows' does not.
bool UnderWine() {
#if defined(_WIN32)
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
#else
    return false;
#endif
}

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : "|") + name;
    return joined;
}

TEST_P(PrivateProfileContract, OddInputs) {
    using namespace std::string_literals;
    const OddCase cases[] = {
        {"CR-only line ends split lines", "[S]\ra=1\rb=2\r", "S", "b", "2"},
        {"CR-only line ends: the key list", "[S]\ra=1\rb=2\r", "S", nullptr, "a|b"},
        {"a CR inside a CR LF file ends a line too", "[S]\r\na=1\rb=2\r\n", "S", "b", "2"},
        {"DOS end-of-file 0x1A is a blank around a value", "[S]\r\na=1\x1A\r\n\x1A", "S", "a", "1"},
        {"DOS end-of-file 0x1A: the key list", "[S]\r\na=1\r\n\x1A\r\nb=2\r\n", "S", nullptr,
         "a|b"},
        {"NUL cuts a value", "[S]\r\na=x\0y\r\n"s, "S", "a", "x"},
        {"NUL cuts a name", "[S]\r\nb\0c=2\r\n"s, "S", "b", "2"},
        {"NUL: the key list", "[S]\r\nb\0c=2\r\nd=3\r\n"s, "S", nullptr, "b|d"},
        {"a line \"=x\" ends the key list", "[S]\r\na=1\r\n=x\r\nb=2\r\n", "S", nullptr, "a"},
        {"a line \"=x\" leaves later keys readable", "[S]\r\na=1\r\n=x\r\nb=2\r\n", "S", "b", "2"},
        {"blanks inside a header's brackets are no part of its name", "[ S ]\r\na=1\r\n", "S", "a",
         "1"},
        {"blanks inside a header's brackets: the name asked with blanks", "[ S ]\r\na=1\r\n", " S ",
         "a", "1"},
        // Windows reads the UTF-8 mark as text, so a header behind it on the first line is none
        // (tested on Windows 10 21H1 in the Stack Overflow answer to "How do
        // WritePrivateProfileStringA() and Unicode go together?"); Wine skips the mark.
        {"a UTF-8 byte-order mark spoils the header on its line", "\xEF\xBB\xBF[S]\r\na=1\r\n", "S",
         "a", "def", "1"},
        {"a UTF-8 byte-order mark: later sections are read",
         "\xEF\xBB\xBF[S]\r\na=1\r\n[T]\r\nb=2\r\n", "T", "b", "2"},
    };
    ProfileUnderTest under(GetParam());
    int file = 0;
    for (const OddCase& c : cases) {
        const std::string path = under.Put("odd" + std::to_string(++file) + ".ini", c.text);
        const std::string read =
            c.key ? under.Profile().ReadString(path, c.section, c.key, "def", 256)
                  : Joined(under.Profile().ReadKeyNames(path, c.section));
        EXPECT_EQ(read, c.wine && UnderWine() ? c.wine : c.expected) << c.name;
    }
}

// Windows reads only lower-case prefixes (RtlUnicodeStringToInteger names "0x", "0o" and
// "0b"); an upper-case one ends the number at its letter.
TEST_P(PrivateProfileContract, UpperCasePrefixesAreNoPrefixes) {
    ProfileUnderTest under(GetParam());
    const std::string path =
        under.Put("prefixes.ini", "[N]\r\nx=0X1F\r\no=0O17\r\nb=0B101\r\nl=0x1F\r\n");
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"x", 0}, {"o", 0}, {"b", 0}, {"l", 31}};
    for (const auto& c : cases)
        EXPECT_EQ(under.Profile().ReadInt(path, "N", c.key, -1), c.expected) << c.key;
}

TEST_P(PrivateProfileContract, WritesReadBack) {
    ProfileUnderTest under(GetParam());
    PrivateProfile& profile = under.Profile();
    const std::string path = under.Put("write.ini", "[Progress]\r\n(1)Done=0\r\n");
    EXPECT_EQ(profile.ReadString(path, "Progress", "(1)Done", "", 256), "0"); // read before
    EXPECT_TRUE(profile.WriteString(path, "Progress", "(1)Done", "1"));
    EXPECT_TRUE(profile.WriteString(path, "PROGRESS", "(2)Done", "2"));
    EXPECT_TRUE(profile.WriteString(path, "New", "Key", "value with blanks"));
    EXPECT_EQ(profile.ReadString(path, "Progress", "(1)DONE", "", 256), "1");
    EXPECT_EQ(profile.ReadString(path, "progress", "(2)Done", "", 256), "2");
    EXPECT_EQ(profile.ReadString(path, "New", "Key", "", 256), "value with blanks");
    const std::vector<std::string> keys = profile.ReadKeyNames(path, "Progress");
    EXPECT_EQ(keys, (std::vector<std::string>{"(1)Done", "(2)Done"}));

    const std::string fresh = under.Folder() + "\\fresh.ini";
    EXPECT_TRUE(profile.WriteString(fresh, "S", "K", "V"));
    EXPECT_TRUE(profile.FileExists(fresh));
    EXPECT_EQ(profile.ReadString(fresh, "S", "K", "", 256), "V");

    EXPECT_FALSE(profile.WriteString(under.Folder() + "\\no\\such\\folder.ini", "S", "K", "V"));
    EXPECT_FALSE(profile.FileExists(under.Folder()));
    EXPECT_TRUE(profile.FolderExists(under.Folder()));
}

#if defined(_WIN32)
INSTANTIATE_TEST_SUITE_P(Profiles, PrivateProfileContract, ::testing::Values("system", "cached"));
#else
INSTANTIATE_TEST_SUITE_P(Profiles, PrivateProfileContract, ::testing::Values("memory"));
#endif

} // namespace
