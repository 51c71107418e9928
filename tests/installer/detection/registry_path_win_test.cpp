// The registry path functions against Wine's real registry (a 64-bit Windows 7 prefix, in
// which this 32-bit test sees HKLM\Software through the 32-bit view unless it asks otherwise).
#include "common/windows_version_win.h"
#include "installer/detection/registry_path_win.h"

#include "tests/support/test_registry_win.h"

#include <gtest/gtest.h>

#include <shlobj.h>

namespace {

const char kTestKey[] = "OvDetectionTest";
// Both hold the same text. One is used under HKCU and the other under HKLM, so the Marker values
// written below them tell the two trees apart.
const std::string kUserKey = std::string("Software\\") + kTestKey;
const std::string kMachineKey = std::string("Software\\") + kTestKey;

// Clears the HKCU key and the HKLM key in both views, since this 32-bit process would otherwise
// reach only its own view.
class RegistryPathTest : public testing::Test {
protected:
    void SetUp() override { RemoveAll(); }
    void TearDown() override { RemoveAll(); }
    static void RemoveAll() {
        testreg::DeleteTree(HKEY_CURRENT_USER, "Software", kTestKey);
        testreg::DeleteTree(HKEY_LOCAL_MACHINE, "Software", kTestKey, KEY_WOW64_64KEY);
        testreg::DeleteTree(HKEY_LOCAL_MACHINE, "Software", kTestKey, KEY_WOW64_32KEY);
    }
};

// The HKLM marker is written only in the 64-bit view, yet every HKLM spelling must still read
// "machine". A key missing under HKU, a missing HKCU key and an unknown root all read as empty
// text.
TEST_F(RegistryPathTest, EverySpellingOfARootOpensTheSameKey) {
    ASSERT_TRUE(testreg::SetText(HKEY_CURRENT_USER, kUserKey, "Marker", "user", 0));
    ASSERT_TRUE(
        testreg::SetText(HKEY_LOCAL_MACHINE, kMachineKey, "Marker", "machine", KEY_WOW64_64KEY));
    struct Case {
        const char* Path;
        const char* Expected;
    } cases[] = {
        {"\\HKLM\\Software\\OvDetectionTest", "machine"},
        {"hklm\\SOFTWARE\\OvDetectionTest", "machine"},
        {"HKEY_LOCAL_MACHINE\\Software\\OvDetectionTest", "machine"},
        {"\\HKEY_CURRENT_USER\\Software\\OvDetectionTest", "user"},
        {"HKCU\\Software\\OvDetectionTest", "user"},
        {"HKU\\.DEFAULT\\Software\\OvDetectionTest", ""},
        {"HKCU\\Software\\OvDetectionTestMissing", ""},
        {"XYZ\\Software\\OvDetectionTest", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Expected, ReadRegistryText(c.Path, "Marker")) << c.Path;
}

// KHCR and HKEY_CLASSES_ROOT open but HKCR does not. A root needs its backslash, and "HKLM\\"
// opens the root itself, on which RegistryEntryExists with an empty value name is true.
TEST_F(RegistryPathTest, RootsAndTheirNames) {
    EXPECT_TRUE(static_cast<bool>(OpenRegistryPath("KHCR\\CLSID")));
    EXPECT_TRUE(static_cast<bool>(OpenRegistryPath("HKEY_CLASSES_ROOT\\CLSID")));
    EXPECT_FALSE(static_cast<bool>(OpenRegistryPath("HKCR\\CLSID")));
    EXPECT_FALSE(static_cast<bool>(OpenRegistryPath("HKLM")));
    EXPECT_FALSE(static_cast<bool>(OpenRegistryPath("")));
    EXPECT_TRUE(static_cast<bool>(OpenRegistryPath("HKLM\\")));
    EXPECT_TRUE(RegistryEntryExists("HKLM\\", ""));
    // Either the System subkey or the bare current-config root must open, so the check holds
    // whether or not the prefix has that subkey.
    EXPECT_TRUE(static_cast<bool>(OpenRegistryPath("HKCC\\System")) ||
                static_cast<bool>(OpenRegistryPath("HKCC\\")));
    EXPECT_TRUE(static_cast<bool>(OpenRegistryPath("HKEY_USERS\\.DEFAULT")));
}

// SetUp removed kUserKey, so finding it still absent after an attempt to open a key below it shows
// that opening created no missing parents.
TEST_F(RegistryPathTest, OpeningNeverCreatesAKey) {
    EXPECT_FALSE(static_cast<bool>(OpenRegistryPath("HKCU\\Software\\OvDetectionTest\\New")));
    HKEY key = nullptr;
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, kUserKey.c_str(), 0, KEY_READ, &key));
}

// An empty value name asks whether the key itself exists. A named value counts whatever its type,
// including REG_BINARY, and a path under HKCR fails at the root name.
TEST_F(RegistryPathTest, EntryExistsForKeysAndValuesOfAnyType) {
    ASSERT_TRUE(testreg::MakeKey(HKEY_CURRENT_USER, kUserKey + "\\Empty"));
    const BYTE blob[] = {1, 2, 3};
    ASSERT_TRUE(
        testreg::SetRaw(HKEY_CURRENT_USER, kUserKey, "Blob", REG_BINARY, blob, sizeof blob));
    const std::string path = "HKCU\\" + kUserKey;
    EXPECT_TRUE(RegistryEntryExists(path + "\\Empty", ""));
    EXPECT_FALSE(RegistryEntryExists(path + "\\Empty", "Version"));
    EXPECT_TRUE(RegistryEntryExists(path, "Blob"));
    EXPECT_FALSE(RegistryEntryExists(path + "\\Missing", ""));
    EXPECT_FALSE(RegistryEntryExists("HKCR\\" + kUserKey, ""));
}

// REG_SZ comes back as stored and REG_DWORD as signed decimal, so 0xFFFFFFFF reads "-1" and
// 0x80000000 reads "-2147483648". Expandable, multi-string and binary values read as empty text,
// as does a 2-byte REG_DWORD. A string stored without its NUL still reads "3.1", and the
// 5000-character value comes back whole.
TEST_F(RegistryPathTest, ValuesReadAsTextByTheirType) {
    const std::string path = "HKCU\\" + kUserKey;
    ASSERT_TRUE(testreg::SetText(HKEY_CURRENT_USER, kUserKey, "Text", "2.01.05"));
    ASSERT_TRUE(testreg::SetText(HKEY_CURRENT_USER, kUserKey, "EmptyText", ""));
    ASSERT_TRUE(testreg::SetNumber(HKEY_CURRENT_USER, kUserKey, "Ten", 10));
    ASSERT_TRUE(testreg::SetNumber(HKEY_CURRENT_USER, kUserKey, "AllOnes", 0xFFFFFFFFu));
    ASSERT_TRUE(testreg::SetNumber(HKEY_CURRENT_USER, kUserKey, "Big", 0x80000000u));
    // sizeof expand includes the terminating NUL.
    const char expand[] = "%WINDIR%\\x";
    ASSERT_TRUE(testreg::SetRaw(HKEY_CURRENT_USER, kUserKey, "Expand", REG_EXPAND_SZ, expand,
                                sizeof expand));
    // The literal's own NUL follows the written one, so sizeof multi ends the list with two NULs,
    // as REG_MULTI_SZ requires.
    const char multi[] = "1.0\0two\0";
    ASSERT_TRUE(
        testreg::SetRaw(HKEY_CURRENT_USER, kUserKey, "Multi", REG_MULTI_SZ, multi, sizeof multi));
    const BYTE blob[] = {'1', '.', '0', 0};
    ASSERT_TRUE(
        testreg::SetRaw(HKEY_CURRENT_USER, kUserKey, "Blob", REG_BINARY, blob, sizeof blob));
    // A string stored without its terminating NUL, as some installers write them.
    const char bare[] = {'3', '.', '1'};
    ASSERT_TRUE(testreg::SetRaw(HKEY_CURRENT_USER, kUserKey, "Bare", REG_SZ, bare, sizeof bare));
    const std::string longText(5000, 'v');
    ASSERT_TRUE(testreg::SetText(HKEY_CURRENT_USER, kUserKey, "Long", longText));
    // A REG_DWORD of the wrong size is not a number.
    const BYTE shortNumber[] = {7, 0};
    ASSERT_TRUE(testreg::SetRaw(HKEY_CURRENT_USER, kUserKey, "ShortNumber", REG_DWORD, shortNumber,
                                sizeof shortNumber));

    struct Case {
        const char* Name;
        std::string Expected;
    } cases[] = {
        {"Text", "2.01.05"},    {"EmptyText", ""},  {"Ten", "10"},       {"AllOnes", "-1"},
        {"Big", "-2147483648"}, {"Expand", ""},     {"Multi", ""},       {"Blob", ""},
        {"Bare", "3.1"},        {"Long", longText}, {"ShortNumber", ""}, {"Missing", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Expected, ReadRegistryText(path, c.Name)) << c.Name;
    // An empty path, or an empty value name, reads as empty text.
    EXPECT_EQ("", ReadRegistryText("", "Text"));
    EXPECT_EQ("", ReadRegistryText(path, ""));
}

TEST_F(RegistryPathTest, VersionSubkeyIsTheFirstDottedName) {
    const std::string path = "HKCU\\" + kUserKey;
    ASSERT_TRUE(testreg::MakeKey(HKEY_CURRENT_USER, kUserKey + "\\Dotted\\Common"));
    ASSERT_TRUE(testreg::MakeKey(HKEY_CURRENT_USER, kUserKey + "\\Dotted\\1.2"));
    ASSERT_TRUE(testreg::MakeKey(HKEY_CURRENT_USER, kUserKey + "\\Plain\\Setup"));
    ASSERT_TRUE(testreg::MakeKey(HKEY_CURRENT_USER, kUserKey + "\\Plain\\Common"));
    ASSERT_TRUE(testreg::MakeKey(HKEY_CURRENT_USER, kUserKey + "\\Leaf"));
    EXPECT_EQ("1.2", FindVersionSubkey(path + "\\Dotted"));
    EXPECT_EQ("", FindVersionSubkey(path + "\\Plain"));
    EXPECT_EQ("", FindVersionSubkey(path + "\\Leaf"));
    EXPECT_EQ("", FindVersionSubkey(path + "\\Missing"));
    EXPECT_EQ("", FindVersionSubkey(""));
}

// On 64-bit Windows the 64-bit view is read first; a key that lives only in the 32-bit view
// is found by the read-only second try.
TEST_F(RegistryPathTest, SixtyFourBitViewFirstThenOwnView) {
    // If IsWow64Process fails, wow64 stays FALSE, and the test is skipped.
    BOOL wow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &wow64);
    if (!wow64)
        GTEST_SKIP() << "32-bit Windows has one registry view";
    ASSERT_TRUE(testreg::SetText(HKEY_LOCAL_MACHINE, kMachineKey + "\\Both", "Which", "64",
                                 KEY_WOW64_64KEY));
    ASSERT_TRUE(testreg::SetText(HKEY_LOCAL_MACHINE, kMachineKey + "\\Both", "Which", "32",
                                 KEY_WOW64_32KEY));
    ASSERT_TRUE(testreg::SetText(HKEY_LOCAL_MACHINE, kMachineKey + "\\Only32", "Which", "32",
                                 KEY_WOW64_32KEY));
    ASSERT_TRUE(testreg::SetText(HKEY_LOCAL_MACHINE, kMachineKey + "\\Only64", "Which", "64",
                                 KEY_WOW64_64KEY));
    const std::string path = "HKLM\\" + kMachineKey;
    // "Both" reads "64", so the 64-bit view wins. "Only32" still reads "32" through the second try
    // in the process's own view.
    EXPECT_EQ("64", ReadRegistryText(path + "\\Both", "Which"));
    EXPECT_EQ("32", ReadRegistryText(path + "\\Only32", "Which"));
    EXPECT_EQ("64", ReadRegistryText(path + "\\Only64", "Which"));

    // The finish check makes one try only, in the 64-bit view.
    RegistryObject registry;
    // Only64 lives only in the 64-bit view, so the single try succeeds here. Only32, which the
    // read above found through its second try, is not found by this check.
    EXPECT_TRUE(OpenRegistryPathForCheck(registry, path + "\\Only64"));
    EXPECT_TRUE(static_cast<bool>(registry.Key));
    EXPECT_FALSE(OpenRegistryPathForCheck(registry, path + "\\Only32"));
    EXPECT_FALSE(static_cast<bool>(registry.Key)) << "the earlier key must be closed";
}

// The Access field set on the object before the call decides the rights the key is opened with.
TEST_F(RegistryPathTest, CheckOpensWithTheObjectsAccess) {
    ASSERT_TRUE(testreg::SetText(HKEY_CURRENT_USER, kUserKey, "Finish", "1"));
    RegistryObject registry;
    registry.Access = KEY_QUERY_VALUE;
    ASSERT_TRUE(OpenRegistryPathForCheck(registry, "HKCU\\" + kUserKey));
    char value[8] = {};
    DWORD size = sizeof value;
    EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(registry.Key.get(), "Finish", nullptr, nullptr,
                                              reinterpret_cast<BYTE*>(value), &size));
    EXPECT_STREQ("1", value);
    // Asked for query rights only, the key refuses a write.
    EXPECT_NE(ERROR_SUCCESS, RegSetValueExA(registry.Key.get(), "Other", 0, REG_SZ,
                                            reinterpret_cast<const BYTE*>("x"), 2));
    // The check parses paths by the same rules: HKCR is not a root, and a root needs its trailing
    // backslash.
    EXPECT_FALSE(OpenRegistryPathForCheck(registry, "HKCR\\CLSID"));
    EXPECT_FALSE(OpenRegistryPathForCheck(registry, "HKCU"));
}

// GetWindowsFolder must match GetWindowsDirectoryA, have no trailing backslash and be at least two
// characters long, since %SYSPART% is its first two characters. %PROGRAMFILES% must give the
// shell's Program Files folder, and a path without a token must come back unchanged.
TEST(SystemFolders, TokensExpandToTheRealFolders) {
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    char programFiles[MAX_PATH] = {};
    ASSERT_TRUE(
        SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, programFiles)));
    const std::string folder = GetWindowsFolder();
    EXPECT_EQ(windows, folder);
    ASSERT_GE(folder.size(), 2u);
    EXPECT_NE('\\', folder.back());
    EXPECT_EQ(folder + "\\Fonts", ExpandPathTokens("%windir%\\Fonts"));
    EXPECT_EQ(folder.substr(0, 2) + "\\Program", ExpandPathTokens("%SYSPART%\\Program"));
    EXPECT_EQ(std::string(programFiles) + "\\Orvo", ExpandPathTokens("%PROGRAMFILES%\\Orvo"));
    EXPECT_EQ("C:\\plain", ExpandPathTokens("C:\\plain"));
}

TEST(SystemVersion, VistaOrLaterFollowsTheReportedVersion) {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExA(&info));
    // IsVistaOrLater must be true exactly when GetVersionExA reports a major version of 6 or more,
    // so a prefix that reports an older Windows makes it false.
    EXPECT_EQ(info.dwMajorVersion >= 6, IsVistaOrLater());
}

} // namespace
