// The real Vorlupe.exe on the sample CD in prefixes that report other Windows versions: the OS
// tag and version it writes, the item variants it picks, and its stop on a version the CD does
// not list. One program, run once per prefix flavour (OV_WINE_FLAVOUR names it).
#include "tests/installer/drovane_main_window_win.h"
#include "tests/launcher/app/launcher_cd_fixture_win.h"
#include "tests/support/test_process.h"
#include "tools/uidriver/ui_driver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace launcher_test;

constexpr char kNotSupported[] = "Motherboard Support CD does not support this operating system";

// The sample CD's setup INI in the default prefix (Windows 7, 64-bit) holds these lines;
// another version changes exactly those its row names.
constexpr char kDefaultPlatform[] = "[PLATFORM]\r\nMajorVersion = 6\r\nMinorVersion = 1\r\n"
                                    "BuildNumber = 7601\r\nSpecified OS = WNT_6.1P_64, English\r\n";

struct LineChange {
    std::string inDefault;
    std::string here;
};

struct VersionCase {
    const char* flavour;
    const char* osTag;                // what the launcher should detect
    const char* platform;             // the setup INI's [PLATFORM] block; empty when the CD refuses
    std::vector<LineChange> variants; // the description and item variants of this version
    bool nt; // NT copies the DMI driver into the system folder; Windows 9x does not
};

const VersionCase kCases[] = {
    {"winxp",
     "WNT_5.1P",
     "[PLATFORM]\r\nMajorVersion = 5\r\nMinorVersion = 1\r\nBuildNumber = 2600\r\n"
     "Specified OS = WNT_5.1P, English\r\n",
     {{"CD_Description = Drivers and utilities for Windows Vista x64.\r\n",
       "CD_Description = Drivers and utilities for Windows XP.\r\n"},
      {"(2)Title=Realtek High Definition Audio Driver (64-bit)\r\n",
       "(2)Title=Realtek High Definition Audio Driver\r\n"},
      {"(2)Description=Audio driver for Windows Vista x64.\r\n",
       "(2)Description=Audio driver for Windows 2000 and XP.\r\n"},
      {"(2)Version=6.0.1.5470\r\n", "(2)Version=5.10.0.5470\r\n"}},
     true},
    // Wine's Vista is a workstation without the Personal suite bit, under 64-bit Windows; it
    // shares Windows 7's label and so its variants.
    {"vista",
     "WNT_6.0P_64",
     "[PLATFORM]\r\nMajorVersion = 6\r\nMinorVersion = 0\r\nBuildNumber = 6002\r\n"
     "Specified OS = WNT_6.0P_64, English\r\n",
     {},
     true},
    // Windows 2000 Professional: a full run with the CD's 2000 label, which has no description
    // of its own and shares XP's audio variant.
    {"win2k",
     "WNT_5.0P",
     "[PLATFORM]\r\nMajorVersion = 5\r\nMinorVersion = 0\r\nBuildNumber = 2195\r\n"
     "Specified OS = WNT_5.0P, English\r\n",
     {{"CD_Description = Drivers and utilities for Windows Vista x64.\r\n",
       "CD_Description = Drivers and utilities for your Orvo motherboard.\r\n"},
      {"(2)Title=Realtek High Definition Audio Driver (64-bit)\r\n",
       "(2)Title=Realtek High Definition Audio Driver\r\n"},
      {"(2)Description=Audio driver for Windows Vista x64.\r\n",
       "(2)Description=Audio driver for Windows 2000 and XP.\r\n"},
      {"(2)Version=6.0.1.5470\r\n", "(2)Version=5.10.0.5470\r\n"}},
     true},
    // Windows ME (4.90) and 98 SE (4.10.2222); the sample CD lists no Windows 9x version.
    {"winme", "WIN_4.90", "", {}, false},
    {"win98", "WIN_4.11", "", {}, false},
};

// The default prefix's setup INI with this version's changes.
std::string ExpectedSetupIni(const VersionCase& version) {
    std::string text = ReadWholeFile(GoldenPath("sample_cd_default.ini"));
    std::vector<LineChange> changes = version.variants;
    changes.push_back({kDefaultPlatform, version.platform});
    for (const LineChange& change : changes) {
        std::size_t at = text.find(change.inDefault);
        EXPECT_NE(at, std::string::npos) << "default setup INI lacks " << change.inDefault;
        if (at != std::string::npos)
            text.replace(at, change.inDefault.size(), change.here);
    }
    return text;
}

const VersionCase* ThisVersion() {
    const char* flavour = std::getenv("OV_WINE_FLAVOUR");
    for (const VersionCase& c : kCases)
        if (flavour && std::string(flavour) == c.flavour)
            return &c;
    return nullptr;
}

std::string DriverCopy() {
    return SystemFolder() + "\\DRIVERS\\ORVOHWIO.SYS";
}

// Replaces the [OS_Language_Tag] line of the CD's source INI that starts with `key`.
void ReplaceTagLine(const std::string& bin, const std::string& key, const std::string& line) {
    std::string path = bin + "\\Oxcdinst.ini";
    std::string text = ReadWholeFile(path);
    std::size_t start = text.find("\n" + key + " ");
    ASSERT_NE(start, std::string::npos) << key;
    ++start;
    text.replace(start, text.find('\n', start) - start, line);
    WriteWholeFile(path, text);
}

class LauncherOsVersionTest : public LauncherCdTest {
protected:
    void SetUp() override {
        LauncherCdTest::SetUp();
        version = ThisVersion();
        ASSERT_NE(version, nullptr) << "OV_WINE_FLAVOUR names no version of this test";
        // Windows has the folder for 32-bit programs on 64-bit systems too; Wine's 64-bit
        // prefix lacks it (the launcher ignores a failed copy).
        CreateDirectoryA((SystemFolder() + "\\DRIVERS").c_str(), nullptr);
        DeleteFileA(DriverCopy().c_str());
    }

    const VersionCase* version = nullptr;
};

TEST_F(LauncherOsVersionTest, SampleCdAsThisVersion) {
    std::string bin = MakeCd(base + "\\cd");
    WriteWholeFile(windowsIni, "earlier run");
    RunResult run = RunLauncher(bin, {}, WaitFor::WholeTree);
    ASSERT_TRUE(run.ended);
    ASSERT_TRUE(run.treeEnded) << run.treeLeft;
    EXPECT_EQ(PathExists(DriverCopy()), version->nt);

    if (*version->platform == '\0') {
        EXPECT_EQ(run.boxes, (std::vector<std::string>{std::string(kNotSupported) + "(" +
                                                       version->osTag + ".)"}));
        EXPECT_EQ(ReadResult(), 77u);
        EXPECT_FALSE(PathExists(windowsIni)); // deleted before the OS check
        EXPECT_FALSE(PathExists(dispatchLog));
        return;
    }
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.boxes.empty()) << run.boxes.front();
    EXPECT_EQ(ReadResult(), 2u);
    EXPECT_EQ(ReadWholeFile(windowsIni), ExpectedSetupIni(*version));
    EXPECT_NE(DispatchRecord().find("ResultAtEnd=2\r\n"), std::string::npos);
}

// An NT version the CD does not list stops the run before `Result` is touched; on Vista
// without a message.
TEST_F(LauncherOsVersionTest, CdWithoutThisNtVersion) {
    if (!version->nt)
        GTEST_SKIP() << "the sample CD already lists no Windows 9x version";
    std::string bin = MakeCd(base + "\\cd");
    ASSERT_NO_FATAL_FAILURE(ReplaceTagLine(bin, version->osTag, "; not offered for this version"));
    WriteWholeFile(windowsIni, "earlier run");
    RunResult run = RunLauncher(bin, {}, WaitFor::WholeTree);
    ASSERT_TRUE(run.ended);
    ASSERT_TRUE(run.treeEnded) << run.treeLeft;
    std::vector<std::string> boxes;
    if (std::string(version->osTag).find("WNT_6.0") == std::string::npos)
        boxes.push_back(std::string(kNotSupported) + "(" + version->osTag + ".)");
    EXPECT_EQ(run.boxes, boxes);
    EXPECT_EQ(ReadResult(), 77u);
    EXPECT_FALSE(PathExists(windowsIni));
    EXPECT_FALSE(PathExists(dispatchLog));
}

// Windows 9x takes the language from the default user's ResourceLocale, and writes only the
// low 16 bits of the build number.
TEST_F(LauncherOsVersionTest, Windows9xCdWithALanguageFromResourceLocale) {
    if (version->nt)
        GTEST_SKIP() << "Windows 9x only";
    std::string bin = MakeCd(base + "\\cd");
    ASSERT_NO_FATAL_FAILURE(
        ReplaceTagLine(bin, "WNT_5.1P",
                       std::string(version->osTag) + " = XP\r\nWNT_5.1P = XP\r\n0411 = Japanese"));
    CopyFileA((bin + "\\English.ini").c_str(), (bin + "\\Japanese.ini").c_str(), FALSE);
    const char kLocaleKey[] = ".Default\\Control Panel\\Desktop\\ResourceLocale";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_USERS, kLocaleKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    const char kJapanese[] = "00000411";
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kJapanese),
                   sizeof kJapanese);
    RegCloseKey(key);
    RunResult run = RunLauncher(bin);
    RegDeleteKeyA(HKEY_USERS, kLocaleKey);

    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.boxes.empty()) << run.boxes.front();
    EXPECT_EQ(ReadResult(), 2u);
    std::string written = ReadWholeFile(windowsIni);
    const std::string versionLines =
        std::string(version->osTag) == "WIN_4.90"
            ? "MajorVersion = 4\r\nMinorVersion = 90\r\nBuildNumber = 3000\r\n"
            : "MajorVersion = 4\r\nMinorVersion = 10\r\nBuildNumber = 2222\r\n";
    EXPECT_NE(written.find("[PLATFORM]\r\n" + versionLines + "Specified OS = " + version->osTag +
                           ", Japanese\r\n"),
              std::string::npos)
        << written;
    EXPECT_FALSE(PathExists(DriverCopy()));
}

// The drivers tab's titles in the setup INI of the Windows folder, in item order.
std::vector<std::string> DriverTitles(const std::string& setupIni) {
    std::vector<std::string> titles;
    for (int item = 1; item < 20; ++item) {
        const std::string prefix = "(" + std::to_string(item) + ")";
        char text[256] = {};
        GetPrivateProfileStringA("SETUP_ITEM", (prefix + "Tab").c_str(), "", text, sizeof text,
                                 setupIni.c_str());
        if (std::string(text) != "0")
            continue;
        GetPrivateProfileStringA("SETUP_ITEM", (prefix + "Title").c_str(), "", text, sizeof text,
                                 setupIni.c_str());
        titles.push_back(text);
    }
    return titles;
}

// Keeps Wine from loading the given libraries into the named program while it lives (Wine's
// per-program DLL overrides).
class LibrariesDisabled {
public:
    LibrariesDisabled(const std::string& program, const std::vector<std::string>& libraries)
        : parent_("Software\\Wine\\AppDefaults\\" + program) {
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, (parent_ + "\\DllOverrides").c_str(), 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
            ADD_FAILURE() << "cannot write the DLL overrides";
            return;
        }
        const char kDisabled[] = "disabled";
        for (const std::string& library : libraries)
            RegSetValueExA(key, library.c_str(), 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(kDisabled), sizeof kDisabled);
        RegCloseKey(key);
    }
    ~LibrariesDisabled() { RegDeleteTreeA(HKEY_CURRENT_USER, parent_.c_str()); }

private:
    std::string parent_;
};

HWND FindListView(HWND form) {
    for (const uidriver::ControlInfo& control : uidriver::ChildControls(form))
        if (control.className == "SysListView32")
            return control.window;
    return nullptr;
}

// The rows' titles once every row has its status; the statuses are checked on the way.
std::vector<std::string> ListedDrivers(HWND list) {
    const std::vector<std::string> statuses = {"Not installed", "Outdated", "Updated"};
    std::vector<std::string> titles;
    for (int waited = 0; waited < 20000; waited += 250) {
        titles.clear();
        bool complete = uidriver::ListViewRowCount(list) > 0;
        for (int row = 0; row < uidriver::ListViewRowCount(list); ++row) {
            titles.push_back(uidriver::ListViewText(list, row, 1));
            const std::string status = uidriver::ListViewText(list, row, 2);
            complete =
                complete && std::find(statuses.begin(), statuses.end(), status) != statuses.end();
        }
        if (complete)
            return titles;
        Sleep(250);
    }
    ADD_FAILURE() << "the list never had a status in every row";
    return titles;
}

// The launcher prepares the CD, then the installer starts on it as the CD's menu starts it:
// both programs load and run on this Windows, and the drivers tab lists what the launcher
// offered. The sample CD's items list no Windows 9x version: there it is forced to offer its XP
// items, and the installer runs as it must on Windows 98: without SetupAPI's device functions and
// SHGetFolderPathA.
TEST_F(LauncherOsVersionTest, InstallerStartsOnTheSampleCd) {
    std::string bin = MakeCd(base + "\\cd");
    if (!version->nt) {
        ASSERT_NO_FATAL_FAILURE(ReplaceTagLine(bin, "FORCE", "FORCE = WNT_5.1P, English"));
    }
    const std::string installerFolder = bin + "\\Drovane";
    CreateDirectoryA(installerFolder.c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(FromHost(OV_DROVANE_EXE).c_str(),
                          (installerFolder + "\\Drovane.exe").c_str(), FALSE));
    // From Vista on, closing the window removes the resume task through the library beside it.
    ASSERT_TRUE(CopyFileA(FromHost(OV_TASKSCHED_DLL).c_str(),
                          (installerFolder + "\\OvTaskSched.dll").c_str(), FALSE));
    WriteWholeFile(installerFolder + "\\copy.avi", "");
    const std::string stateFile = WindowsFolder() + "\\Oxcd_log.ini";
    DeleteFileA(stateFile.c_str());

    RunResult run = RunLauncher(bin);
    ASSERT_TRUE(run.ended);
    ASSERT_TRUE(run.boxes.empty()) << run.boxes.front();
    ASSERT_EQ(ReadResult(), 2u);
    const std::vector<std::string> offered = DriverTitles(windowsIni);
    ASSERT_FALSE(offered.empty()) << ReadWholeFile(windowsIni);

    // Wine has SetupAPI's device functions and shfolder.dll whatever Windows it reports; Windows
    // 98 may have neither: there the installer runs without those libraries. Its shell32 stays:
    // Windows 98's has ShellExecuteExA and SHFileOperationA, which the installer imports (the
    // missing SHGetFolderPathA is looked up by name and has its own test).
    std::unique_ptr<LibrariesDisabled> withoutLibraries;
    if (!version->nt)
        withoutLibraries = std::make_unique<LibrariesDisabled>(
            "Drovane.exe", std::vector<std::string>{"setupapi", "shfolder"});
    uidriver::TestProcess installer;
    ASSERT_TRUE(installer.Start("\"" + installerFolder + "\\Drovane.exe\" 00", installerFolder));
    HWND form = ReachDrovaneMainWindow(installer, 20000);
    ASSERT_NE(form, nullptr) << "no main window; a message box: "
                             << uidriver::TextOf(
                                    uidriver::FindTopLevel({"#32770", nullptr, installer.Id()}));
    HWND list = FindListView(form);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ListedDrivers(list), offered);
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(installer.Wait(20000));
    EXPECT_EQ(installer.ExitCode(), 0u);
    DeleteFileA(stateFile.c_str());
}

} // namespace
