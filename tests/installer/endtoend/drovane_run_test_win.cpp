// The installer's whole job without a restart, end to end: the real Drovane.exe on a CD with
// stand-in item installers, driven through its windows as a user would (choose the items
// myself, untick one, press Go), then read back from the list, the stand-ins' log, the state
// file and the end-of-run message.
#include "installer/ui/skin_ids.h"
#include "tests/installer/endtoend/drovane_cd_fixture_win.h"
#include "tools/uidriver/ui_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace e2e;

constexpr char kRunOnceKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

CdItem UpgradeItem() {
    // Version 1.0 is installed; 2.0 removes it first (upgrade type 1), then installs.
    CdItem item{"Upgrade Driver", "Upgrade", {}, {}, true, {}};
    item.install = {"setsz|HKLM\\SOFTWARE\\OvE2E\\Upgrade\\Drovane|Version|2.0",
                    "setdword|HKLM\\SOFTWARE\\OvE2E\\Upgrade\\Drovane|Finish|1"};
    item.uninstall = {"delkey|HKLM\\SOFTWARE\\OvE2E\\Upgrade\\Drovane"};
    item.keys = {{"Version", "2.0"},
                 {"UpgradeType", "1"},
                 {"VendorProductKey", "OvE2E\\Upgrade"},
                 {"InstallFinishType", "1"},
                 {"InstallFinishTimeOutSecond", "30"},
                 {"UninstallFinishType", "1"},
                 {"UninstallFinishTimeOutSecond", "30"},
                 {"ExistCount", "1"},
                 {"Exist1Type", "1"},
                 {"VersionCount", "1"},
                 {"Version1Type", "1"}};
    return item;
}

CdItem FailingItem() {
    // Its folder has no installer: it cannot be started.
    CdItem item{"Failing Driver", "Failing", {}, {}, false, {}};
    item.keys = {{"Version", "1.0"}, {"InstallFinishType", "1"}};
    return item;
}

CdItem TextFinishItem() {
    // Ends when a text value reads "installed".
    CdItem item{"Text Driver", "Text", {}, {}, true, {}};
    item.install = {"sleep|300", "setsz|HKLM\\SOFTWARE\\OvE2E\\Text\\Drovane|Version|3.1",
                    "setsz|HKCU\\Software\\OvE2E\\Text|State|installed"};
    item.keys = {{"Version", "3.1"},
                 {"VendorProductKey", "OvE2E\\Text"},
                 {"InstallFinishType", "0"},
                 {"InstallFinishRegistryValueType", "1"},
                 {"InstallFinishRegistryPath", "HKEY_CURRENT_USER\\Software\\OvE2E\\Text"},
                 {"InstallFinishRegistryValueName", "State"},
                 {"InstallFinishRegistryValue", "installed"},
                 {"InstallFinishTimeOutSecond", "30"},
                 {"ExistCount", "1"},
                 {"Exist1Type", "1"},
                 {"VersionCount", "1"},
                 {"Version1Type", "1"}};
    return item;
}

CdItem SimpleItem(const std::string& title, const std::string& folder,
                  std::vector<std::string> install) {
    CdItem item{title, folder, std::move(install), {}, true, {}};
    item.install.push_back("setdword|HKCU\\Software\\OvE2E\\" + folder + "|Finish|1");
    item.keys = {{"Version", "1.0"},
                 {"InstallFinishType", "0"},
                 {"InstallFinishRegistryValueType", "0"},
                 {"InstallFinishRegistryPath", "HKEY_CURRENT_USER\\Software\\OvE2E\\" + folder},
                 {"InstallFinishRegistryValueName", "Finish"},
                 {"InstallFinishRegistryValue", "1"},
                 {"InstallFinishTimeOutSecond", "30"}};
    return item;
}

bool SetText(HKEY root, const std::string& path, const char* name, const std::string& text) {
    HKEY key = nullptr;
    const REGSAM view = root == HKEY_LOCAL_MACHINE ? KEY_WOW64_64KEY : 0;
    if (RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const bool ok =
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

bool HasValue(HKEY root, const std::string& path, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    const bool found = RegQueryValueExA(key, name, nullptr, nullptr, nullptr, nullptr) == 0;
    RegCloseKey(key);
    return found;
}

void DeleteValue(HKEY root, const std::string& path, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, name);
        RegCloseKey(key);
    }
}

class DrovaneRun : public ::testing::Test {
protected:
    void SetUp() override { CleanRegistry(); }
    void TearDown() override { CleanRegistry(); }
    static void CleanRegistry() {
        DeleteRegistryTree(HKEY_LOCAL_MACHINE, "SOFTWARE", "OvE2E");
        DeleteRegistryTree(HKEY_CURRENT_USER, "Software", "OvE2E");
        DeleteValue(HKEY_LOCAL_MACHINE, kRunOnceKey, "VDRP_UPDATE");
    }
    // Waits until the end-of-run message (or the restart question) is shown.
    Question WaitRunEnd(DWORD processId) { return WaitQuestion(processId, kRunWaitMs); }

    DrovaneCd cd_;
};

TEST_F(DrovaneRun, TickedItemsInstallInOrderAndTheFailedOneIsNamed) {
    ASSERT_TRUE(SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\OvE2E\\Upgrade\\Drovane", "Version", "1.0"));
    ASSERT_TRUE(cd_.Create("ov_e2e_run",
                           {UpgradeItem(), FailingItem(), TextFinishItem(),
                            SimpleItem("Unticked Tool", "Unticked", {})},
                           "WNT_6.1P_64 English"));
    auto process = cd_.StartDrovane("00");
    ASSERT_NE(process, nullptr);
    HWND form = ChooseItemsMyself(process->Id());
    ASSERT_NE(form, nullptr);
    const std::vector<std::string> before = {
        "Upgrade Driver|Outdated|2.0|1.0", "Failing Driver|Not installed|1.0|None",
        "Text Driver|Not installed|3.1|None", "Unticked Tool|Not installed|1.0|None"};
    EXPECT_EQ(Rows(form), before);
    ASSERT_TRUE(ClickRow(form, 3));
    const DWORD clicked = GetTickCount();
    while (RowTicked(form, 3) && GetTickCount() - clicked < kWaitMs)
        Sleep(50);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(RowTicked(form, row), row != 3) << row;

    ASSERT_TRUE(PressGo(form));
    const Question end = WaitRunEnd(process->Id());
    EXPECT_EQ(end.text, "The installation has ended. These items failed:\nFailing Driver");
    // The rows as the run left them, before the list is built again.
    const std::vector<std::string> after = {
        "Upgrade Driver|Completed|2.0|2.0", "Failing Driver|Failed|1.0|None",
        "Text Driver|Completed|3.1|3.1", "Unticked Tool|Not installed|1.0|None"};
    EXPECT_EQ(Rows(form), after);
    EXPECT_EQ(cd_.Starts(), (std::vector<std::string>{"-su Upgrade", "-s Upgrade", "-s Text"}));
    // Go saved the ticks, and every item that ended saved the progress again, so that a
    // restart nobody planned resumes with what is left.
    const std::string state = WindowsFile("Oxcd_log.ini");
    const char* const dones[] = {"1", "2", "1", "0"};
    for (int n = 1; n <= 4; ++n) {
        const std::string key = "(" + std::to_string(n) + ")";
        EXPECT_EQ(IniValue(state, "SETUP_ITEM", key + "Selected"), n == 4 ? "0" : "1") << n;
        EXPECT_EQ(IniValue(state, "SETUP_ITEM", key + "Done"), dones[n - 1]) << n;
    }
    // The CD root as found from the installer's folder.
    EXPECT_EQ(IniValue(state, "SETUP_ITEM", "InitialDir"), cd_.ProgramFolder() + "\\..\\..\\");

    // OK returns to item selection with the list built again from the machine.
    ASSERT_TRUE(Answer(end, kIdDlgImgOK));
    const std::vector<std::string> rebuilt = {
        "Upgrade Driver|Updated|2.0|2.0", "Failing Driver|Not installed|1.0|None",
        "Text Driver|Updated|3.1|3.1", "Unticked Tool|Not installed|1.0|None"};
    EXPECT_EQ(WaitRows(form, rebuilt), rebuilt);
    PostMessageA(form, WM_CLOSE, 0, 0);
    ASSERT_TRUE(process->Wait(kWaitMs));
    EXPECT_EQ(process->ExitCode(), 0u);
}

TEST_F(DrovaneRun, RestartRequestAtTheEndIsAskedAndNoKeepsIt) {
    ASSERT_TRUE(cd_.Create("ov_e2e_request", {SimpleItem("Asks Restart", "Asks", {"restart"})},
                           "WNT_6.1P_64 English"));
    auto process = cd_.StartDrovane("00");
    ASSERT_NE(process, nullptr);
    HWND form = ChooseItemsMyself(process->Id());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(PressGo(form));
    HWND box = uidriver::WaitForWindow({"#32770", "Orvo Drovane", process->Id()}, kRunWaitMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(uidriver::MessageBoxText(box),
              "System needs to reboot to complete the installation. Do you want to reboot now?");
    ASSERT_TRUE(uidriver::PressButton(box, "No"));
    // Back to item selection, nothing else asked; the request stays for Windows.
    const std::vector<std::string> rebuilt = {"Asks Restart|Not installed|1.0|None"};
    EXPECT_EQ(WaitRows(form, rebuilt), rebuilt);
    EXPECT_EQ(uidriver::FindTopLevel({"TDrovaneDialog", nullptr, process->Id()}), nullptr);
    EXPECT_TRUE(HasValue(HKEY_LOCAL_MACHINE, kRunOnceKey, "VDRP_UPDATE"));
    PostMessageA(form, WM_CLOSE, 0, 0);
    ASSERT_TRUE(process->Wait(kWaitMs));
    EXPECT_EQ(process->ExitCode(), 0u);
}

// Go pauses the running installer's run after the current item and Continue goes on; Cancel,
// once confirmed, ends the run after the current item and returns to item selection, leaving
// the remaining items unstarted.
TEST_F(DrovaneRun, PauseContinueAndCancelFollowTheButtons) {
    ASSERT_TRUE(cd_.Create("ov_e2e_cancel",
                           {SimpleItem("First Tool", "First", {"sleep|2000"}),
                            SimpleItem("Second Tool", "Second", {"sleep|3000"}),
                            SimpleItem("Third Tool", "Third", {})},
                           "WNT_6.1P_64 English"));
    auto process = cd_.StartDrovane("00");
    ASSERT_NE(process, nullptr);
    HWND form = ChooseItemsMyself(process->Id());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(PressGo(form));
    // Pause while the first installer runs: it completes, the next one waits.
    ASSERT_TRUE(PressGo(form));
    const std::vector<std::string> paused = {"First Tool|Completed|1.0|",
                                             "Second Tool|Preparing for setup|1.0|None",
                                             "Third Tool|Preparing for setup|1.0|None"};
    EXPECT_EQ(WaitRows(form, paused, kRunWaitMs), paused);
    EXPECT_EQ(cd_.Starts(), std::vector<std::string>{"-s First"});
    // Continue: the second item runs; Cancel while it does, answered Yes.
    ASSERT_TRUE(PressGo(form));
    const DWORD start = GetTickCount();
    while (cd_.Starts().size() < 2 && GetTickCount() - start < kRunWaitMs)
        Sleep(50);
    ASSERT_TRUE(uidriver::ClickControl(uidriver::FindControl(form, kIdImgCancel)));
    const Question cancel = WaitQuestion(process->Id());
    EXPECT_EQ(cancel.text, "There are uninstalled items, are you sure to cancel?");
    ASSERT_TRUE(Answer(cancel, kIdDlgImgYes));
    // Back to selection with the list built again; the third item was never started.
    const std::vector<std::string> rebuilt = {"First Tool|Not installed|1.0|None",
                                              "Second Tool|Not installed|1.0|None",
                                              "Third Tool|Not installed|1.0|None"};
    EXPECT_EQ(WaitRows(form, rebuilt, kRunWaitMs), rebuilt);
    EXPECT_EQ(cd_.Starts(), (std::vector<std::string>{"-s First", "-s Second"}));
    EXPECT_EQ(uidriver::FindTopLevel({"TDrovaneDialog", nullptr, process->Id()}), nullptr);
    PostMessageA(form, WM_CLOSE, 0, 0);
    ASSERT_TRUE(process->Wait(kWaitMs));
    EXPECT_EQ(process->ExitCode(), 0u);
}

} // namespace
