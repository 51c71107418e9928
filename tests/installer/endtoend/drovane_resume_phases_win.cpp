// Restart and resume end to end, in the halves a restart cuts it into. Under Wine the
// installer's restart (ExitWindowsEx) ends every process of the Wine session, this program
// included, so resume_road_test.sh runs each half as a process of its own, in a prefix of its
// own, and waits between them until the restart has ended the installer:
//   RunOnceRoad.BeforeRestart  the run up to the restart (three items, the second restarts)
//   RunOnceRoad.AfterRestart   what the restart left behind, then the next log-on as Windows
//                              plays it: the RunOnce value taken, deleted and started
//   TaskRoad.BeforeRestart     from Vista on the log-on task cannot be registered under Wine:
//                              the user is told before the restart
//   TaskRoad.AfterRestart      the progress was saved all the same
#include "installer/ui/skin_ids.h"
#include "tests/installer/endtoend/drovane_cd_fixture_win.h"
#include "tests/support/test_files.h"
#include "tools/uidriver/ui_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace e2e;

constexpr char kRunOnceKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
constexpr char kResumeValue[] = "OrvoDrovane";
// The CD of each road; resume_road_test.sh knows the installer's process by it.
constexpr char kRunOnceCd[] = "ov_e2e_runonce";
constexpr char kTaskCd[] = "ov_e2e_task";

CdItem Item(const std::string& title, const std::string& folder, bool restart) {
    CdItem item{title, folder, {"sleep|200"}, {}, true, {}};
    item.install.push_back("setdword|HKCU\\Software\\OvE2E\\" + folder + "|Finish|1");
    item.keys = {{"Version", "1.0"},
                 {"InstallFinishType", "0"},
                 {"InstallFinishRegistryValueType", "0"},
                 {"InstallFinishRegistryPath", "HKEY_CURRENT_USER\\Software\\OvE2E\\" + folder},
                 {"InstallFinishRegistryValueName", "Finish"},
                 {"InstallFinishRegistryValue", "1"},
                 {"InstallFinishTimeOutSecond", "30"},
                 {"InstallReboot", restart ? "1" : "0"}};
    return item;
}

const std::vector<CdItem> kItems = {Item("First Driver", "First", false),
                                    Item("Restarting Driver", "Restarting", true),
                                    Item("Third Driver", "Third", false)};

std::string ReadRunOnce() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunOnceKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<no key>";
    char value[512] = {};
    DWORD size = sizeof value - 1;
    const LONG status = RegQueryValueExA(key, kResumeValue, nullptr, nullptr,
                                         reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? std::string(value) : "<no value>";
}

void DeleteRunOnce() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRunOnceKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, kResumeValue);
        RegCloseKey(key);
    }
}

// The first half: the user chooses the items, confirms the restart the run will need and
// presses Go; the installer takes over from there and outlives this process.
void StartRunThatRestarts(DrovaneCd& cd, const char* name, const std::string& platform,
                          DWORD& processId) {
    ASSERT_TRUE(cd.Create(name, kItems, platform));
    cd.Keep();
    auto process = cd.StartDrovane("00");
    ASSERT_NE(process, nullptr);
    processId = process->Id();
    HWND form = ChooseItemsMyself(processId);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(PressGo(form));
    const Question restarts = WaitQuestion(processId);
    EXPECT_EQ(restarts.text, "Number of Reboots after the installation:1   \nInstall now?");
    ASSERT_TRUE(Answer(restarts, kIdDlgImgYes));
    process.release();
}

// The restart may end this process before it has reported: the script reads this mark
// instead of the exit code.
void MarkPassed() {
    const char* mark = getenv("OV_PHASE_MARK");
    if (mark && !::testing::Test::HasFailure())
        uidriver::WriteWholeFile(mark, "passed");
}

void ExpectSavedProgress(const std::vector<std::string>& done) {
    const std::string state = WindowsFile("Oxcd_log.ini");
    for (size_t i = 0; i < done.size(); ++i) {
        const std::string key = "(" + std::to_string(i + 1) + ")";
        EXPECT_EQ(IniValue(state, "SETUP_ITEM", key + "Selected"), "1") << key;
        EXPECT_EQ(IniValue(state, "SETUP_ITEM", key + "Done"), done[i]) << key;
    }
}

TEST(RunOnceRoad, BeforeRestart) {
    DeleteRunOnce();
    DrovaneCd cd;
    DWORD processId = 0;
    StartRunThatRestarts(cd, kRunOnceCd, "WNT_5.1P English", processId);
    MarkPassed();
}

TEST(RunOnceRoad, AfterRestart) {
    DrovaneCd cd;
    cd.Open(kRunOnceCd);
    // What the restart left behind: the two first items installed, the copy in the Windows
    // folder, the resume entry naming it, the progress saved.
    EXPECT_EQ(cd.Starts(), (std::vector<std::string>{"-s First", "-s Restarting"}));
    const std::string copy = WindowsFile("Drovane");
    EXPECT_TRUE(uidriver::PathExists(copy + "\\Drovane.exe"));
    EXPECT_TRUE(uidriver::PathExists(copy + "\\OvTaskSched.dll"));
    const std::string command = ReadRunOnce();
    EXPECT_EQ(command, copy + "\\Drovane.exe 10");
    ExpectSavedProgress({"1", "1", "0"});

    // The next log-on as Windows plays it: the value is deleted, then its command started.
    DeleteRunOnce();
    uidriver::TestProcess resumed;
    ASSERT_TRUE(resumed.Start(command));
    HWND form = WaitMainWindow(resumed.Id());
    ASSERT_NE(form, nullptr);
    const Question end = WaitQuestion(resumed.Id(), kRunWaitMs);
    EXPECT_EQ(end.text, "All installations have been completed.");
    // The run writes the version it detects as it stands: nothing detected, nothing shown.
    const std::vector<std::string> rows = {"First Driver|Completed|1.0|None",
                                           "Restarting Driver|Completed|1.0|None",
                                           "Third Driver|Completed|1.0|"};
    EXPECT_EQ(Rows(form), rows);
    EXPECT_EQ(cd.Starts(), (std::vector<std::string>{"-s First", "-s Restarting", "-s Third"}));
    EXPECT_EQ(ReadRunOnce(), "<no value>");
    ASSERT_TRUE(Answer(end, kIdDlgImgOK));
    PostMessageA(form, WM_CLOSE, 0, 0);
    ASSERT_TRUE(resumed.Wait(kWaitMs));
    EXPECT_EQ(resumed.ExitCode(), 0u);
}

TEST(TaskRoad, BeforeRestart) {
    DrovaneCd cd;
    DWORD processId = 0;
    StartRunThatRestarts(cd, kTaskCd, "WNT_6.0P_64 English", processId);
    // Wine's Task Scheduler lacks the log-on trigger, so no task is registered: the user is
    // told before the restart that the installer will not start again by itself.
    const Question told = WaitQuestion(processId, kRunWaitMs);
    EXPECT_EQ(told.text,
              "Drovane could not arrange to start again by itself after the restart. After the "
              "restart, please start the installation again from the Support CD.");
    EXPECT_EQ(cd.Starts(), (std::vector<std::string>{"-s First", "-s Restarting"}));
    MarkPassed();
    // OK lets the restart go ahead, which ends this process too.
    uidriver::ClickControl(uidriver::FindControl(told.dialog, kIdDlgImgOK));
}

TEST(TaskRoad, AfterRestart) {
    DrovaneCd cd;
    cd.Open(kTaskCd);
    EXPECT_TRUE(uidriver::PathExists(WindowsFile("Drovane") + "\\Drovane.exe"));
    ExpectSavedProgress({"1", "1", "0"});
    // From Vista on the RunOnce key is not used.
    EXPECT_EQ(ReadRunOnce().rfind("<no", 0), 0u);
}

} // namespace
