/*
 * Table-driven tests of path text handling that need no registry or file system. They cover
 * splitting a registry path into root and subkey, replacing folder tokens through folder callbacks
 * supplied by the test, shortening a drive root, and removing dot components. Each table feeds a
 * parameterized suite whose test names come from each row's Name, so those names must be unique
 * and made only of letters, digits and underscores.
 */
#include "installer/detection/registry_path_text.h"

#include <gtest/gtest.h>

namespace {

// Root and Subkey are compared only when Valid is true.
struct SplitCase {
    const char* Name;
    const char* Path;
    bool Valid;
    RegistryRoot Root;
    const char* Subkey;
};

// Accepted roots are the long names plus HKLM, HKCU, KHCR, HKCC and HKU, in any case, after at
// most one leading backslash, and each must be followed by a backslash. Everything after that
// backslash is the subkey, unchanged and with no value name split off. Rejected are HKCR, a bare
// root, two leading backslashes, a blank before the backslash and HKEY_PERFORMANCE_DATA.
const SplitCase kSplitCases[] = {
    {"LongLocalMachine", "HKEY_LOCAL_MACHINE\\SOFTWARE\\X", true, RegistryRoot::LocalMachine,
     "SOFTWARE\\X"},
    {"ShortLocalMachine", "HKLM\\SOFTWARE\\X", true, RegistryRoot::LocalMachine, "SOFTWARE\\X"},
    {"LeadingBackslash", "\\HKLM\\SOFTWARE\\X", true, RegistryRoot::LocalMachine, "SOFTWARE\\X"},
    {"LowerCaseRoot", "hklm\\SOFTWARE\\X", true, RegistryRoot::LocalMachine, "SOFTWARE\\X"},
    {"LongCurrentUser", "HKEY_CURRENT_USER\\Software", true, RegistryRoot::CurrentUser, "Software"},
    {"ShortCurrentUser", "\\HKCU\\Software", true, RegistryRoot::CurrentUser, "Software"},
    {"LongClassesRoot", "HKEY_CLASSES_ROOT\\CLSID", true, RegistryRoot::ClassesRoot, "CLSID"},
    {"ClassesRootShortIsKhcr", "KHCR\\CLSID", true, RegistryRoot::ClassesRoot, "CLSID"},
    {"LongCurrentConfig", "HKEY_CURRENT_CONFIG\\System", true, RegistryRoot::CurrentConfig,
     "System"},
    {"ShortCurrentConfig", "hkcc\\System", true, RegistryRoot::CurrentConfig, "System"},
    {"LongUsers", "HKEY_USERS\\.DEFAULT", true, RegistryRoot::Users, ".DEFAULT"},
    {"ShortUsers", "HKU\\.DEFAULT", true, RegistryRoot::Users, ".DEFAULT"},
    {"RootAloneWithBackslashNamesRoot", "HKLM\\", true, RegistryRoot::LocalMachine, ""},
    {"SubkeyPassedUnchanged", "HKLM\\A\\\\B\\", true, RegistryRoot::LocalMachine, "A\\\\B\\"},
    {"ValueNameStaysInSubkey", "HKCU\\Software\\Orvo\\Version", true, RegistryRoot::CurrentUser,
     "Software\\Orvo\\Version"},
    {"HkcrIsNotARoot", "HKCR\\CLSID", false, RegistryRoot::LocalMachine, ""},
    {"RootWithoutBackslash", "HKLM", false, RegistryRoot::LocalMachine, ""},
    {"BackslashAndRootOnly", "\\HKLM", false, RegistryRoot::LocalMachine, ""},
    {"Empty", "", false, RegistryRoot::LocalMachine, ""},
    {"OnlyBackslash", "\\", false, RegistryRoot::LocalMachine, ""},
    {"EmptyRoot", "\\\\SOFTWARE", false, RegistryRoot::LocalMachine, ""},
    {"TwoLeadingBackslashes", "\\\\HKLM\\SOFTWARE", false, RegistryRoot::LocalMachine, ""},
    {"UnknownRoot", "HKEY_PERFORMANCE_DATA\\X", false, RegistryRoot::LocalMachine, ""},
    {"RootWithBlank", "HKLM \\SOFTWARE", false, RegistryRoot::LocalMachine, ""},
};

class SplitRegistryPathTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitRegistryPathTest, NamesRootAndSubkey) {
    const SplitCase& c = GetParam();
    RegistryPathParts parts;
    // ASSERT, so a wrong verdict ends the case before parts is read.
    ASSERT_EQ(c.Valid, SplitRegistryPath(c.Path, parts));
    if (c.Valid) {
        EXPECT_EQ(c.Root, parts.Root);
        EXPECT_EQ(c.Subkey, parts.Subkey);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, SplitRegistryPathTest, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             return std::string(info.param.Name);
                         });

struct ExpandCase {
    const char* Name;
    const char* Windows;
    const char* Path;
    const char* Expected;
};

// Only the first token found is replaced, and %WINDIR% is looked for before %SYSPART%, so
// "%SYSPART%\\%WINDIR%" with D:\WIN gives "%SYSPART%\\D:\\WIN". %SYSPART% takes the first two
// characters of the Windows folder, so C:\WINDOWS gives C:. An empty Windows folder leaves the
// path unchanged, and a token without its closing percent sign is not a token.
const ExpandCase kExpandCases[] = {
    {"WindowsFolder", "C:\\WINDOWS", "%WINDIR%\\system32\\x.dll", "C:\\WINDOWS\\system32\\x.dll"},
    {"TokenCaseIgnored", "C:\\WINDOWS", "%windir%\\Fonts", "C:\\WINDOWS\\Fonts"},
    {"MixedCaseToken", "C:\\WINDOWS", "%WinDir%\\Fonts", "C:\\WINDOWS\\Fonts"},
    {"TokenInTheMiddle", "C:\\WINDOWS", "x%WINDIR%y", "xC:\\WINDOWSy"},
    {"SystemDrive", "C:\\WINDOWS", "%SYSPART%\\Program", "C:\\Program"},
    {"OnlyFirstTokenReplaced", "C:\\WINDOWS", "%WINDIR%\\%SYSPART%", "C:\\WINDOWS\\%SYSPART%"},
    {"SecondOfSameKindStays", "C:\\WINDOWS", "%WINDIR%\\%WINDIR%", "C:\\WINDOWS\\%WINDIR%"},
    {"WindirBeforeSyspartWhateverTheOrder", "D:\\WIN", "%SYSPART%\\%WINDIR%", "%SYSPART%\\D:\\WIN"},
    {"WindowsInDriveRoot", "C:", "%WINDIR%\\x", "C:\\x"},
    {"ProgramFiles", "C:\\WINDOWS", "%ProgramFiles%\\Orvo\\a.exe",
     "C:\\Program Files\\Orvo\\a.exe"},
    {"NoToken", "C:\\WINDOWS", "C:\\x\\%TEMP%\\y", "C:\\x\\%TEMP%\\y"},
    {"HalfToken", "C:\\WINDOWS", "%WINDIR\\x", "%WINDIR\\x"},
    {"Empty", "C:\\WINDOWS", "", ""},
    {"UnknownFolderLeavesPath", "", "%WINDIR%\\x", "%WINDIR%\\x"},
    {"NonAsciiKept", "C:\\WINDOWS", "%WINDIR%\\\xe9t\xe9", "C:\\WINDOWS\\\xe9t\xe9"},
};

class ExpandPathTokensTest : public testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandPathTokensTest, ReplacesFirstToken) {
    const ExpandCase& c = GetParam();
    // The folders come from callbacks, so each row decides the Windows folder. windows is captured
    // by value so the lambda owns its copy.
    PathTokenFolders folders;
    const std::string windows = c.Windows;
    folders.WindowsFolder = [windows] { return windows; };
    folders.ProgramFilesFolder = [] { return std::string("C:\\Program Files"); };
    EXPECT_EQ(c.Expected, ExpandPathTokensWith(c.Path, folders));
}

INSTANTIATE_TEST_SUITE_P(Paths, ExpandPathTokensTest, testing::ValuesIn(kExpandCases),
                         [](const testing::TestParamInfo<ExpandCase>& info) {
                             return std::string(info.param.Name);
                         });

// Expanding a path with %WINDIR%, or with no token at all, must not call the Program Files
// callback. That folder is looked up only when its own token is replaced.
TEST(ExpandPathTokens, AsksOnlyForTheFolderItReplaces) {
    int programFilesCalls = 0;
    PathTokenFolders folders;
    folders.WindowsFolder = [] { return std::string("C:\\WINDOWS"); };
    folders.ProgramFilesFolder = [&] {
        ++programFilesCalls;
        return std::string("C:\\PF");
    };
    ExpandPathTokensWith("%WINDIR%\\x", folders);
    ExpandPathTokensWith("C:\\plain", folders);
    EXPECT_EQ(0, programFilesCalls);
}

// Only a drive root such as "C:\\" loses its backslash. Longer paths, text without a backslash and
// the empty string come back unchanged.
TEST(ShortenDriveRoot, DropsOnlyTheBackslashOfADriveRoot) {
    EXPECT_EQ("C:", ShortenDriveRoot("C:\\"));
    EXPECT_EQ("C:\\WINDOWS", ShortenDriveRoot("C:\\WINDOWS"));
    EXPECT_EQ("ABC", ShortenDriveRoot("ABC"));
    EXPECT_EQ("", ShortenDriveRoot(""));
}

struct NormalizeCase {
    const char* Name;
    const char* Path;
    const char* Expected;
};

// "." components vanish, and ".." removes the component before it: C:\\a\\b\\c\\..\\..\\d drops c,
// then b, giving C:\\a\\d. Climbing above the first component gives the empty string, and dots
// inside a name or at its end are kept.
const NormalizeCase kNormalizeCases[] = {
    {"DotAndDotDot", "C:\\a\\.\\b\\..\\c.exe", "C:\\a\\c.exe"},
    {"TrailingDot", "C:\\a\\.", "C:\\a"},
    {"ClimbAboveFirstComponent", "x\\..\\y", ""},
    {"LeadingDotDot", "\\..\\y", ""},
    {"ParentOfSecond", "a\\b\\..\\c", "a\\c"},
    {"TwoParents", "C:\\a\\b\\c\\..\\..\\d", "C:\\a\\d"},
    {"RepeatedDots", "C:\\a\\.\\.\\.\\b", "C:\\a\\b"},
    {"TrailingDotDot", "C:\\a\\b\\..", "C:\\a"},
    {"DotDotPrefixOfName", "C:\\a\\..x", "C:x"},
    {"DotsInNameKept", "C:\\a.b\\c..d\\e.", "C:\\a.b\\c..d\\e."},
    {"DotDotAfterTrailingDot", "C:\\a\\b\\..\\.", "C:\\a"},
    {"NothingToDo", "C:\\Drivers\\Setup.exe", "C:\\Drivers\\Setup.exe"},
    {"Empty", "", ""},
};

class NormalizePathTest : public testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizePathTest, RemovesDotComponents) {
    EXPECT_EQ(GetParam().Expected, NormalizePath(GetParam().Path));
}

INSTANTIATE_TEST_SUITE_P(Paths, NormalizePathTest, testing::ValuesIn(kNormalizeCases),
                         [](const testing::TestParamInfo<NormalizeCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
