// %PROGRAMFILES%: the shell's answer where SHGetFolderPathA exists (shell32, else shfolder.dll),
// the registry's on a Windows 98 without either. Run in the default prefix and in one reporting
// Windows ME.
#include "installer/detection/program_files_folder_win.h"
#include "installer/detection/registry_path_win.h"

#include "tests/support/test_registry_win.h"

#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char kCurrentVersion[] = "Software\\Microsoft\\Windows\\CurrentVersion";

std::string ShellAnswer() {
    char buffer[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, buffer)))
        return std::string();
    return buffer;
}

std::string RegisteredFolder() {
    char buffer[MAX_PATH] = {};
    DWORD size = sizeof buffer;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kCurrentVersion, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return std::string();
    RegQueryValueExA(key, "ProgramFilesDir", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                     &size);
    RegCloseKey(key);
    return buffer;
}

// Every source gives this program the same folder: its own (32-bit) view of it.
TEST(ProgramFilesFolder, EverySourceAgreesWithTheShell) {
    const std::string shell = ShellAnswer();
    ASSERT_FALSE(shell.empty());
    EXPECT_EQ(RegisteredFolder(), shell);
    const struct {
        const char* what;
        std::vector<std::string> libraries;
    } cases[] = {
        {"shell32, then shfolder", {"shell32.dll", "shfolder.dll"}},
        {"shfolder.dll, as on Windows 98 with it", {"nosuch_shell.dll", "shfolder.dll"}},
        {"a library without the function, then the registry", {"kernel32.dll"}},
        {"no library: the registry", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramFilesFolderFrom(c.libraries), shell) << c.what;
    EXPECT_EQ(ProgramFilesFolder(), shell);
    EXPECT_EQ(ExpandPathTokens("%ProgramFiles%\\Orvo\\x.exe"), shell + "\\Orvo\\x.exe");
}

// Without the shell function the registry value is the answer, and without that nothing is.
TEST(ProgramFilesFolder, RegistryFallbackReadsTheValue) {
    const std::string saved = RegisteredFolder();
    ASSERT_FALSE(saved.empty());
    ASSERT_TRUE(
        testreg::SetText(HKEY_LOCAL_MACHINE, kCurrentVersion, "ProgramFilesDir", "D:\\Apps"));
    EXPECT_EQ(ProgramFilesFolderFrom({"kernel32.dll"}), "D:\\Apps");

    {
        RegKey key = testreg::CreateKey(HKEY_LOCAL_MACHINE, kCurrentVersion);
        ASSERT_TRUE(key);
        RegDeleteValueA(key.get(), "ProgramFilesDir");
    }
    EXPECT_EQ(ProgramFilesFolderFrom({}), "");
    ASSERT_TRUE(testreg::SetText(HKEY_LOCAL_MACHINE, kCurrentVersion, "ProgramFilesDir", saved));
    EXPECT_EQ(RegisteredFolder(), saved);
}

} // namespace
