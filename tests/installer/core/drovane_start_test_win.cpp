// The real Drovane.exe under Wine: command line, single instance, start-up messages and notices,
// read from its windows through the UI driver. Each test runs a copy of the program from a
// CD layout of its own (Bin\Drovane\ below a folder whose Bin\ holds Vorlupe.exe, so that the
// folder is the CD root), with the setup INI and state file it needs in the Windows folder.
#include "installer/ui/skin_ids.h"
#include "tests/installer/drovane_main_window_win.h"
#include "tests/support/test_files.h"
#include "tests/support/test_process.h"
#include "tools/uidriver/ui_driver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using uidriver::TestProcess;

// Every wait in this file for a window, for a window to close or for the program to end uses these
// 20 seconds. Only the racing-start loop sets its own, longer limit.
constexpr DWORD kWaitMs = 20000;

// Build-time paths such as the fixture folder, DROVANE_EXE and TASKSCHED_DLL are Unix paths. The
// Windows calls made here under Wine need them in Wine's own form.
std::string WinePath(const std::string& path) {
    return uidriver::UnixToWinePath(path);
}

// OV_CORE_FIXTURES names the fixture folder. The result is the fixture's path in Wine's form,
// ready for CopyFileA.
std::string Fixture(const std::string& name) {
    return WinePath(std::string(OV_CORE_FIXTURES) + "/" + name);
}

// Joins the Windows folder and the name with a backslash, so WindowsFile("Drovane.log") is the
// Windows folder followed by \Drovane.log. The program reads its work files there and writes its
// log there.
std::string WindowsFile(const std::string& name) {
    char folder[MAX_PATH];
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

// The work files in the Windows folder: a fixture or nothing.
void PlaceWorkFile(const char* name, const char* fixture) {
    // Deleting first means a null fixture leaves no file behind, not even one left by an earlier
    // test or run.
    const std::string target = WindowsFile(name);
    DeleteFileA(target.c_str());
    if (fixture) {
        // An ASSERT that fails here ends only this helper, not the calling test, which then goes
        // on without the file. The fixture name is printed to show which copy failed.
        ASSERT_TRUE(CopyFileA(Fixture(fixture).c_str(), target.c_str(), FALSE)) << fixture;
    }
}

// A CD layout holding a copy of Drovane.exe and its task library, with its animation file
// unless told otherwise; returns the program's folder.
std::string ProgramFolder(const std::string& name, bool withAnimation = true) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // Each name gets its own root below the temp folder, so no two tests share a copy.
    // CreateDirectoryA fails without harm on a folder that already exists, so a rerun reuses the
    // folders and overwrites the files.
    const std::string root = std::string(temp) + "drovane_" + name;
    const std::string folder = root + "\\Bin\\Drovane";
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\Bin").c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    // An empty Vorlupe.exe in root\Bin, one folder above the program's own folder, is what lets
    // the program take root as the CD root, as the log line "Vorlupe.exe lies one folder up: CD
    // root" shows.
    uidriver::WriteWholeFile(root + "\\Bin\\Vorlupe.exe", "");
    // The copies are given the names Drovane.exe and OvTaskSched.dll in the program folder. FALSE
    // lets a rerun overwrite them.
    CopyFileA(WinePath(DROVANE_EXE).c_str(), (folder + "\\Drovane.exe").c_str(), FALSE);
    CopyFileA(WinePath(TASKSCHED_DLL).c_str(), (folder + "\\OvTaskSched.dll").c_str(), FALSE);
    const std::string animation = folder + "\\copy.avi";
    // An empty copy.avi is enough to keep the missing-animation notice away, since the normal
    // cases expect no box. Without it the file is deleted, because a rerun would otherwise find
    // the one an earlier run made.
    if (withAnimation)
        CloseHandle(CreateFileA(animation.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    else
        DeleteFileA(animation.c_str());
    return folder;
}

// The program path is quoted, as the temp folder may hold spaces, and the arguments follow after
// one space only when there are any. A failed start is recorded with EXPECT, so the caller still
// gets a process object to wait on.
std::unique_ptr<TestProcess> StartDrovane(const std::string& folder, const std::string& args) {
    auto process = std::make_unique<TestProcess>();
    EXPECT_TRUE(process->Start(uidriver::QuoteArgument(folder + "\\Drovane.exe") +
                               (args.empty() ? "" : " " + args)));
    return process;
}

// What a message box shows: caption is its window title, text the message it holds.
struct Box {
    std::string caption;
    std::string text;
};

// Waits for a message box of the process, reads it and presses OK.
Box AnswerBox(const TestProcess& process) {
    uidriver::WindowQuery query;
    // "#32770" is the window class of dialog boxes, message boxes included. Matching the process
    // id keeps boxes of other processes out of the match, such as the first copy's in the
    // second-instance test.
    query.className = "#32770";
    query.processId = process.Id();
    HWND box = uidriver::WaitForWindow(query, kWaitMs);
    if (!box)
        return {"<none>", "<none>"};
    Box read{uidriver::TextOf(box), uidriver::MessageBoxText(box)};
    EXPECT_TRUE(uidriver::PressButton(box, "OK"));
    // Waiting until the box with this caption is gone keeps the next call from reading and
    // pressing the same box again. The damaged-count test relies on this, since its six boxes all
    // share the caption "Drovane".
    EXPECT_TRUE(
        uidriver::WaitForWindowGone({"#32770", read.caption.c_str(), process.Id()}, kWaitMs));
    return read;
}

// The first thing a normal start shows is the action choice: "choose items myself" and OK
// lead to the list. Null when the program ends instead.
HWND ReachMainWindow(TestProcess& process) {
    return ReachDrovaneMainWindow(process, kWaitMs);
}

HWND ListView1(HWND form) {
    // The list is the child control of class SysListView32 whose window text is "ListView1"; a
    // form without one gives null.
    for (const uidriver::ControlInfo& control : uidriver::ChildControls(form)) {
        if (control.className == "SysListView32" && control.text == "ListView1")
            return control.window;
    }
    return nullptr;
}

std::vector<std::string> ListedTitles(HWND form) {
    std::vector<std::string> titles;
    HWND list = ListView1(form);
    // A missing list is a failure here but still returns an empty list, so the caller's comparison
    // fails as well instead of using a null window.
    EXPECT_NE(list, nullptr);
    if (!list)
        return titles;
    for (int row = 0; row < uidriver::ListViewRowCount(list); ++row)
        titles.push_back(uidriver::ListViewText(list, row, 1));
    return titles;
}

// Closes the main window and checks the program ends with code 0. A resumed or recover start
// runs at once: its end-of-run message and the question about closing a running installer
// are answered on the way.
void CloseAndExpectEnd(TestProcess& process, HWND form) {
    bool closed = false;
    const DWORD start = GetTickCount();
    // Subtracting DWORD tick counts stays correct across a wrap of GetTickCount. The loop ends
    // when the process ends or kWaitMs has passed.
    while (process.Running() && GetTickCount() - start < kWaitMs) {
        HWND dialog = uidriver::FindTopLevel({"TDrovaneDialog", nullptr, process.Id()});
        // The program's own dialogs are handled first. Yes is clicked when it is shown, as for the
        // question about closing a running installer; otherwise OK, as for the end-of-run message.
        // After a click the loop looks again before doing anything else.
        if (dialog) {
            HWND yes = uidriver::FindControl(dialog, kIdDlgImgYes);
            uidriver::ClickControl(
                yes && IsWindowVisible(yes) ? yes : uidriver::FindControl(dialog, kIdDlgImgOK));
            Sleep(200);
            continue;
        }
        // WM_CLOSE is posted only once, and only on a pass with no dialog up. Later passes go on
        // answering any dialogs the close brings.
        if (!closed)
            closed = PostMessageA(form, WM_CLOSE, 0, 0) != FALSE;
        Sleep(100);
    }
    // A program still running after kWaitMs is a fatal failure of the test.
    ASSERT_TRUE(process.Wait(kWaitMs));
    EXPECT_EQ(process.ExitCode(), 0u);
}

class DrovaneStart : public ::testing::Test {
protected:
    // Each test starts with the start setup INI and state file in the Windows folder; tests that
    // need others replace them.
    void SetUp() override {
        PlaceWorkFile("Oxcd_tmp.ini", "setup_start.ini");
        PlaceWorkFile("Oxcd_log.ini", "state_start.ini");
    }
    // Both work files are removed, so no later test or run finds this test's files.
    void TearDown() override {
        PlaceWorkFile("Oxcd_tmp.ini", nullptr);
        PlaceWorkFile("Oxcd_log.ini", nullptr);
    }
};

// kDrivers is the list for tab 00 ("00") and kUtilities the list for tab 01 ("01");
// kResumedDrivers holds the rows a resume restores. kEnds is no real list: it marks a case where
// the program ends without its window.
const std::vector<std::string> kDrivers = {"Chipset Driver", "Audio Driver", "LAN Driver"};
const std::vector<std::string> kUtilities = {"Runtime Library", "Unrelated Tool", "Utility Center"};
const std::vector<std::string> kResumedDrivers = {"Resumed Chipset", "Resumed Audio"};
const std::vector<std::string> kEnds = {"<ends>"};

TEST_F(DrovaneStart, CommandLineTable) {
    struct Case {
        const char* name;
        const char* args;
        bool stateFile;
        std::vector<Box> boxes;
        std::vector<std::string> listed; // kEnds: the program ends without its window
    };
    // Prefix of every parameter error. Each case appends the argument it was given, e.g. "05"
    // gives "Parameter error: wanted 00 or 01, gotten 05".
    const std::string bad = "Parameter error: wanted 00 or 01, gotten ";
    // Some cases still reach the list after a box: no arguments and an out-of-range tab both give
    // the drivers. With "-i1 10 00", only "Resumed Chipset" is listed. "/recover" is not taken as
    // the switch, so all three drivers show, while "-recover" lists two. An empty quoted argument
    // is passed over, so "01" still gives the utilities.
    const Case cases[] = {
        {"drivers", "00", true, {}, kDrivers},
        {"utilities", "01", true, {}, kUtilities},
        {"no arguments", "", true, {{"Warning", "Command-line parameter error!!"}}, kDrivers},
        {"mode digit alone", "0", true, {{"Orvo Drovane", bad + "0"}}, kEnds},
        {"tab out of range", "05", true, {{"Orvo Drovane", bad + "05"}}, kDrivers},
        // Nothing to install first: the item's own installer is started and the program ends.
        {"title of the single-item mode", "-i3 05", true, {{"Setup Wizard", bad + "05"}}, kEnds},
        {"single item, option first", "-I6 01", true, {}, kEnds},
        {"first mode parameter wins", "-i1 10 00", true, {}, {"Resumed Chipset"}},
        {"recover", "00 -recover", true, {}, {"Chipset Driver", "Audio Driver"}},
        {"recover with a slash is ignored", "00 /recover", true, {}, kDrivers},
        {"resume", "10", true, {}, kResumedDrivers},
        {"resume without state file", "11", false, {}, kUtilities},
        {"resume without tab digit", "1", true, {{"Orvo Drovane", bad + "1"}}, kEnds},
        {"item option without number",
         "-ix 00",
         true,
         {{"Setup Wizard", "Parameter error: wanted -i followed by an item number, gotten -ix"}},
         kEnds},
        {"empty argument skipped", "\"\" 01", true, {}, kUtilities},
    };
    // One program folder serves all cases, so each case starts the same copy after the one before
    // it has ended.
    const std::string folder = ProgramFolder("table");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The state file is put back or removed for each case, because a start can create it (the
        // log's "State file check: ... created") and the next case must not see that copy.
        PlaceWorkFile("Oxcd_log.ini", test.stateFile ? "state_start.ini" : nullptr);
        auto process = StartDrovane(folder, test.args);
        for (const Box& expected : test.boxes) {
            Box box = AnswerBox(*process);
            EXPECT_EQ(box.caption, expected.caption);
            EXPECT_EQ(box.text, expected.text);
        }
        // Compared by value with kEnds: these cases must end with code 0 and never show the list.
        if (test.listed == kEnds) {
            EXPECT_TRUE(process->Wait(kWaitMs));
            EXPECT_EQ(process->ExitCode(), 0u);
            continue;
        }
        HWND form = ReachMainWindow(*process);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(ListedTitles(form), test.listed);
        // Each case closes its program, because a copy still running would make the next start be
        // refused.
        CloseAndExpectEnd(*process, form);
    }
}

TEST_F(DrovaneStart, MissingSetupIni) {
    // SetUp's setup INI is removed, leaving only the state file in the Windows folder.
    PlaceWorkFile("Oxcd_tmp.ini", nullptr);
    auto process = StartDrovane(ProgramFolder("nosetup"), "00");
    // Told in the installer's own dialog, with an OK button.
    HWND dialog = uidriver::WaitForWindow({"TDrovaneDialog", nullptr, process->Id()}, kWaitMs);
    ASSERT_NE(dialog, nullptr);
    // The text is read by control id from the label in the program's own dialog class, which
    // AnswerBox, looking for "#32770", would not find.
    EXPECT_EQ(uidriver::TextOf(uidriver::FindControl(dialog, kIdDlgLblMessage)),
              "Please run Vorlupe.exe first!!");
    EXPECT_TRUE(IsWindowVisible(uidriver::FindControl(dialog, kIdDlgImgOK)));
    // OK in that dialog must end the program with code 0.
    uidriver::ClickControl(uidriver::FindControl(dialog, kIdDlgImgOK));
    ASSERT_TRUE(process->Wait(kWaitMs));
    EXPECT_EQ(process->ExitCode(), 0u);
}

TEST_F(DrovaneStart, DamagedItemCountGivesBoundedNotices) {
    // With this fixture the start shows five notices, for items 2 to 6 in order, then one summary
    // box for the notices held back. The list still comes up, with the single row "Only Driver".
    PlaceWorkFile("Oxcd_tmp.ini", "damaged_start.ini");
    auto process = StartDrovane(ProgramFolder("damaged"), "00");
    for (int n = 2; n <= 6; ++n) {
        Box box = AnswerBox(*process);
        EXPECT_EQ(box.caption, "Drovane");
        EXPECT_EQ(box.text, "Tab value missing: item-" + std::to_string(n));
    }
    Box summary = AnswerBox(*process);
    EXPECT_EQ(summary.caption, "Drovane");
    EXPECT_EQ(summary.text, "1999999994 more item notices were not shown.");
    HWND form = ReachMainWindow(*process);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(ListedTitles(form), std::vector<std::string>{"Only Driver"});
    CloseAndExpectEnd(*process, form);
}

TEST_F(DrovaneStart, MissingAnimationIsANotice) {
    // withAnimation false leaves Bin\Drovane without copy.avi. The notice names the file by its
    // full path, and the start then goes on to the normal drivers list.
    const std::string folder = ProgramFolder("noanimation", false);
    auto process = StartDrovane(folder, "00");
    Box box = AnswerBox(*process);
    EXPECT_EQ(box.caption, "Drovane");
    EXPECT_EQ(box.text, folder + "\\copy.avi not found...");
    HWND form = ReachMainWindow(*process);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(ListedTitles(form), kDrivers);
    CloseAndExpectEnd(*process, form);
}

TEST_F(DrovaneStart, SecondInstanceIsRefused) {
    const std::string folder = ProgramFolder("single");
    // The first copy must reach its main window before the second starts, so the first is surely
    // running when the second starts.
    auto first = StartDrovane(folder, "00");
    HWND form = ReachMainWindow(*first);
    ASSERT_NE(form, nullptr);
    // Another copy elsewhere is refused just the same: the mutex is machine-wide by name.
    auto second = StartDrovane(ProgramFolder("single2"), "01");
    // The refused copy shows its one box and ends with code 0, while the first keeps running.
    Box box = AnswerBox(*second);
    EXPECT_EQ(box.caption, "Drovane");
    EXPECT_EQ(box.text, "Drovane is running.");
    ASSERT_TRUE(second->Wait(kWaitMs));
    EXPECT_EQ(second->ExitCode(), 0u);
    EXPECT_TRUE(first->Running());
    CloseAndExpectEnd(*first, form);
}

// Fifty starts at once: one shows its first choice and holds the mutex until it is closed; every
// other one shows "Drovane is running." and ends with exit code 0. Nothing hangs.
TEST_F(DrovaneStart, FiftyRacingStartsLeaveOneRunning) {
    // All fifty copies are started from one folder with "00" before any of them is looked at.
    constexpr int kStarts = 50;
    const std::string folder = ProgramFolder("race");
    std::vector<std::unique_ptr<TestProcess>> processes;
    for (int i = 0; i < kStarts; ++i)
        processes.push_back(StartDrovane(folder, "00"));
    int refused = 0;
    TestProcess* winner = nullptr;
    HWND winnerForm = nullptr;
    // Marks the copies whose box was pressed, so a box still closing on the next pass is not
    // counted twice.
    std::vector<bool> answered(kStarts, false);
    const DWORD start = GetTickCount();
    // The loop stops once 49 copies were refused and one winner was found, or after 180 seconds.
    while ((refused < kStarts - 1 || !winner) && GetTickCount() - start < 180000) {
        for (int i = 0; i < kStarts; ++i) {
            TestProcess& process = *processes[i];
            if (&process == winner || answered[i])
                continue;
            // A message box from a copy means it was refused; it must read "Drovane is running."
            // under the caption "Drovane".
            if (HWND box = uidriver::FindTopLevel({"#32770", nullptr, process.Id()})) {
                EXPECT_EQ(uidriver::TextOf(box), "Drovane");
                EXPECT_EQ(uidriver::MessageBoxText(box), "Drovane is running.");
                uidriver::PressButton(box, "OK");
                answered[i] = true;
                ++refused;
                continue;
            }
            // The winner shows its first choice.
            if (uidriver::FindTopLevel({"TDrovaneDialog", nullptr, process.Id()})) {
                EXPECT_EQ(winner, nullptr) << "two installers started";
                winner = &process;
            }
        }
        Sleep(50);
    }
    EXPECT_EQ(refused, kStarts - 1);
    ASSERT_NE(winner, nullptr);
    // Every copy but the winner must have ended with code 0.
    for (auto& process : processes) {
        if (process.get() == winner)
            continue;
        EXPECT_TRUE(process->Wait(kWaitMs));
        EXPECT_EQ(process->ExitCode(), 0u);
    }
    // The winner must still be running with its first choice up; ReachMainWindow leads through
    // that choice to the list.
    EXPECT_TRUE(winner->Running());
    winnerForm = ReachMainWindow(*winner);
    ASSERT_NE(winnerForm, nullptr);
    CloseAndExpectEnd(*winner, winnerForm);
}

} // namespace

namespace {

// "Drovane.log" of that start: every start-up check, each rule with what it looked at, and the
// rows as listed.
void ExpectLoggedStartAndDetection(DWORD processId) {
    // Each wanted line is looked for as a substring anywhere in the log, so their order is not
    // checked. Lines ending in \r\n must end a log line there; the others may be followed by more
    // text, as the first line is.
    const std::string log = uidriver::ReadWholeFile(WindowsFile("Drovane.log"));
    // The registry path as the log writes it, for the key the states test creates for Current
    // Driver.
    const std::string current = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\OrvoStateTest\\Current\\Drovane";
    const std::string lines[] = {
        "[" + std::to_string(processId) + " window] Drovane started: ",
        "Start: normal, mode parameter '00', tab 00\r\n",
        "Setup INI check: " + WindowsFile("Oxcd_tmp.ini") + " read, 5 items on tab 00",
        "CD check: Vorlupe.exe lies one folder up: CD root ",
        "State file check: " + WindowsFile("Oxcd_log.ini") + " created\r\n",
        "Item 1 (Current Driver): Exist rule 1 registry " + current + " value 'Version': found\r\n",
        "Item 1 (Current Driver): Version rule 1 registry " + current +
            " value 'Version': '2.0'\r\n",
        "Item 3 (New Driver): Exist rule 1 registry "
        "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\OrvoStateTest\\New\\Drovane value 'Version': not "
        "found\r\n",
        "Item 1 (Current Driver): installed version '2.0', available '2.0', status Updated, first "
        "tick no\r\n",
        "Item 2 (Old Driver): installed version '1.5', available '2.0', status Outdated, first "
        "tick yes\r\n",
        "Item 4 (Vendor Package): installed version none, available '1.0', status Not installed, "
        "first tick no (cannot be installed here)\r\n",
        "Item 5 (Blocked Driver): installed version none, available '1.0', status Not installed, "
        "first tick no (its prerequisite Item 4 (Vendor Package) cannot be installed)\r\n",
        "An item cannot be installed here: the list is shown without the action choice\r\n",
    };
    // On a miss, the wanted line and the whole log are printed.
    for (const std::string& line : lines)
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

} // namespace

// The installed state read from the registry decides each row's status and first tick.
TEST_F(DrovaneStart, ListShowsInstalledStatesAndFirstTicks) {
    // This fixture offers five items on tab 00, as the logged "5 items on tab 00" confirms.
    PlaceWorkFile("Oxcd_tmp.ini", "setup_states.ini");
    const struct {
        const char* key;
        const char* version;
    } installed[] = {{"SOFTWARE\\OrvoStateTest\\Current\\Drovane", "2.0"},
                     {"SOFTWARE\\OrvoStateTest\\Old\\Drovane", "1.5"}};
    // Only two products are written: Current at 2.0 and Old at 1.5. The keys of the other three
    // items stay absent, so they read as not installed.
    for (const auto& product : installed) {
        HKEY key = nullptr;
        // KEY_WOW64_64KEY puts the keys in the 64-bit view of the registry.
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, product.key, 0, nullptr, 0,
                                  KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(product.version),
                       static_cast<DWORD>(strlen(product.version) + 1));
        RegCloseKey(key);
    }

    // The old log is removed, so the file read later holds only this start's lines.
    DeleteFileA(WindowsFile("Drovane.log").c_str());
    auto process = StartDrovane(ProgramFolder("states"), "00");
    HWND form = ReachMainWindow(*process);
    ASSERT_NE(form, nullptr);
    HWND list = ListView1(form);
    ASSERT_NE(list, nullptr);
    const struct {
        const char* title;
        const char* status;
        const char* installedVersion;
        bool ticked;
    } expected[] = {
        {"Current Driver", "Updated", "2.0", false},
        {"Old Driver", "Outdated", "1.5", true},
        {"New Driver", "Not installed", "None", true},
        {"Vendor Package", "Not installed", "None", false},
        {"Blocked Driver", "Not installed", "None", false},
    };
    // Current Driver at 2.0 with 2.0 available gives Updated and no tick, and Old Driver at 1.5
    // gives Outdated and a tick. Vendor Package cannot be installed here, and Blocked Driver
    // depends on it, so neither is ticked. The list shows "None" where the log writes "none".
    ASSERT_EQ(uidriver::ListViewRowCount(list), 5);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(expected[row].title);
        EXPECT_EQ(uidriver::ListViewText(list, row, 1), expected[row].title);
        EXPECT_EQ(uidriver::ListViewText(list, row, 2), expected[row].status);
        EXPECT_EQ(uidriver::ListViewText(list, row, 4), expected[row].installedVersion);
        EXPECT_EQ(uidriver::ListViewChecked(list, row), expected[row].ticked);
    }
    // The log is read only after the program has ended.
    CloseAndExpectEnd(*process, form);
    ExpectLoggedStartAndDetection(process->Id());
    HKEY software = nullptr;
    // The whole OrvoStateTest tree is removed from the 64-bit view, so a later run starts with
    // nothing installed.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                      &software) == ERROR_SUCCESS) {
        RegDeleteTreeA(software, "OrvoStateTest");
        RegCloseKey(software);
    }
}
