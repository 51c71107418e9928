// The start-up's machine side under Wine: the CD menu stand-in minimised through its owner, and
// a normal and a resumed start run against the work files of the Windows folder with a
// recording window in place of the main window.
#include "common/message_box_win.h"
#include "installer/core/form_run_view_win.h"
#include "installer/core/install_run_win.h"
#include "installer/core/startup_system_win.h"
#include "installer/core/state_file_win.h"
#include "installer/core/work_file_path.h"
#include "tests/installer/engine/call_window_win.h"
#include "tests/support/test_files.h"
#include "tests/support/test_process.h"
#include "tools/uidriver/ui_driver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using uidriver::TempFolder;
using uidriver::WriteWholeFile;

// Stands in for the main window during the start plan. Each call a test checks is appended to
// events as a short string, so a test can compare the whole call sequence at once. ticks mirrors
// the item list's check boxes.
struct RecordingWindow : StartupWindow {
    std::vector<std::string> events;
    std::vector<bool> ticks;
    void SetTitle(const std::string&) override {}
    void ShowLogoBanner() override { events.push_back("logo"); }
    void AskOk(const std::string& text) override { events.push_back("ask " + text); }
    void ShowProgress(bool) override {}
    // Resets every tick to true, so only SetTicked calls made after the fill leave a box unticked.
    // In the resume test the saved (1)Selected=0 is what turns the first entry false.
    void FillItemList(ItemList& items) override {
        events.push_back("fill " + std::to_string(items.size()));
        ticks.assign(items.size(), true);
    }
    // at() throws for an index past the filled list, so a SetTicked before FillItemList, or beyond
    // its size, fails the test instead of writing out of range.
    void SetTicked(size_t index, bool ticked) override { ticks.at(index) = ticked; }
    void ApplyWindowState() override {}
    void ClickGo() override { events.push_back("go"); }
    void EnableWindow(bool) override {}
    void ShowWindow() override { events.push_back("show"); }
    void StartResumedRun() override { events.push_back("resumed run"); }
    void ShowActionChoice(const std::string& platform, int tab) override {
        events.push_back("action choice " + platform + " " + std::to_string(tab));
    }
    void Terminate() override { events.push_back("terminate"); }
};

TEST(CdMenu, ItsOwnerIsMinimisedAndTheMenuGoesAway) {
    uidriver::TestProcess menu;
    // The menu program is started through its Wine path with the argument 60, and it is killed at
    // the end of the test.
    ASSERT_TRUE(menu.Start(uidriver::QuoteArgument(uidriver::UnixToWinePath(CDMENU_EXE)) + " 60"));
    // Waits up to 15 seconds for a window of class TOvAutorunForm that belongs to the started
    // process.
    HWND form = uidriver::WaitForWindow({"TOvAutorunForm", nullptr, menu.Id()}, 15000);
    ASSERT_NE(form, nullptr);
    // The call under test should minimise this owner window, while the form itself is only
    // expected to stop being visible.
    HWND owner = GetWindow(form, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(MinimiseCdMenuWindow());
    // Polls up to 100 times at 50 ms, about 5 seconds, because the other process may react after
    // MinimiseCdMenuWindow has already returned.
    for (int i = 0; i < 100 && !(IsIconic(owner) && !IsWindowVisible(form)); ++i)
        Sleep(50);
    EXPECT_TRUE(IsIconic(owner));
    EXPECT_FALSE(IsWindowVisible(form));
    menu.Kill();
}

// SetUp gives each test a CD folder holding ver.tag and deletes the setup INI, the state file and
// the backup from their work-file paths, so no earlier run leaves progress behind. TearDown
// removes the INI and the state file, but not the backup.
class WorkFiles : public ::testing::Test {
protected:
    void SetUp() override {
        CreateDirectoryA(cd_.c_str(), nullptr);
        ASSERT_TRUE(WriteWholeFile(cd_ + "\\ver.tag", "tag"));
        DeleteFileA(setupIni_.c_str());
        DeleteFileA(stateFile_.c_str());
        DeleteFileA(StateFileBackupPath(stateFile_).c_str());
    }
    void TearDown() override {
        DeleteFileA(setupIni_.c_str());
        DeleteFileA(stateFile_.c_str());
    }
    // Builds two items on tab 0 whose InitialDir is the fixture's CD folder with a trailing
    // backslash. Lines end in CRLF.
    std::string SetupText() const {
        return "[PLATFORM]\r\nSpecified OS=WNT_6.1P_64 English\r\n[SETUP_ITEM]\r\n"
               "Support Drovane=1\r\nInitialDir=" +
               cd_ +
               "\\\r\nItemNumber=2\r\n(1)Tab=0\r\n(1)Title=One\r\n(1)Version=1.0\r\n"
               "(2)Tab=0\r\n(2)Title=Two\r\n(2)Version=1.0\r\n";
    }
    TempFolder folder_{"ov_startup"};
    const std::string cd_ = folder_ / "CD";
    // These paths come from WorkFilePath and lie outside folder_, which is why the fixture deletes
    // them by name.
    const std::string setupIni_ = WorkFilePath(kSetupIniName);
    const std::string stateFile_ = WorkFilePath(kStateFileName);
};

TEST_F(WorkFiles, NormalStartCopiesTheSetupIniAndOffersTheActionDialog) {
    ASSERT_TRUE(WriteWholeFile(setupIni_, SetupText()));
    SystemStartup system(nullptr, {});
    RecordingWindow window;
    StartupState state;
    // A plan started with "00" fills the list with the two items and then offers the action choice
    // for the Specified OS platform and tab 0. It shows no logo and no window.
    RunStartPlanSequence(PlanStart({"00"}), state, system, window);
    EXPECT_EQ(window.events,
              (std::vector<std::string>{"fill 2", "action choice WNT_6.1P_64 English 0"}));
    EXPECT_EQ(state.settings.InitialDir, cd_ + "\\");
    // The normal start also writes the state file as a copy of the setup INI, carrying both items
    // and the InitialDir line.
    const std::string copy = uidriver::ReadWholeFile(stateFile_);
    EXPECT_NE(copy.find("(2)Title=Two"), std::string::npos);
    EXPECT_NE(copy.find("InitialDir=" + cd_ + "\\"), std::string::npos);
}

// A save on Windows 98 cut off between its renames leaves the old file as the backup; the
// resumed start still finds its progress.
TEST_F(WorkFiles, ResumeReadsAStateFileLeftAsTheBackup) {
    ASSERT_TRUE(WriteWholeFile(setupIni_, SetupText()));
    ASSERT_TRUE(WriteWholeFile(StateFileBackupPath(stateFile_),
                               SetupText() + "(1)Selected=0\r\n(2)Selected=1\r\n"));
    SystemStartup system(nullptr, {});
    RecordingWindow window;
    StartupState state;
    // "10" plans a resumed start. Only the backup exists, so the progress must come from it. After
    // the fill the window is shown and the resumed run starts, with ticks following the saved
    // Selected values 0 and 1.
    RunStartPlanSequence(PlanStart({"10"}), state, system, window);
    EXPECT_EQ(window.events, (std::vector<std::string>{"fill 2", "show", "resumed run"}));
    EXPECT_EQ(window.ticks, (std::vector<bool>{false, true}));
}

TEST_F(WorkFiles, NoSetupIniEndsWithTheLauncherMessage) {
    SystemStartup system(nullptr, {});
    RecordingWindow window;
    StartupState state;
    // With no setup INI present, the window only receives the launcher message and the terminate
    // call. No list is filled.
    RunStartPlanSequence(PlanStart({"00"}), state, system, window);
    EXPECT_EQ(window.events,
              (std::vector<std::string>{"ask Please run Vorlupe.exe first!!", "terminate"}));
}

// The run the window starts with Go: the states saved first, the worker's end posted back.
struct EndWatch : RunView {
    // Stays NotRunning until RunEnded records the phase the run ended in. The other view calls are
    // ignored.
    RunPhase ended = RunPhase::NotRunning;
    void ShowCurrentItem(size_t) override {}
    void SetRowStatus(size_t, const std::string&) override {}
    void SetRowInstalledVersion(size_t, const std::string&) override {}
    void ItemChanged(size_t, const ITEM&) override {}
    void ShowProgress(int, int) override {}
    void ShowMessageText(const std::string&) override {}
    void RepaintList() override {}
    void Notice(const std::string&) override {}
    void RunEnded(RunPhase phase) override { ended = phase; }
};

TEST_F(WorkFiles, GoSavesTheTicksThenRunsAndPostsTheEnd) {
    ASSERT_TRUE(WriteWholeFile(setupIni_, SetupText()));
    // InstallRun posts the worker's end to this window. The wait loop below pumps this thread's
    // messages so the post is dispatched and reaches watch.
    HWND window = CreateCallWindow();
    EndWatch watch;
    SystemStartup system(nullptr, {});
    RecordingWindow recorder;
    StartupState state;
    RunStartPlanSequence(PlanStart({"00"}), state, system, recorder);
    for (ITEM& item : state.items)
        item.Selected = "0"; // nothing ticked: the run completes at once
    InstallRun run(window, watch);
    // The session is moved out of selection with Go before PrepareAndStart, as the window's Go
    // click would do.
    run.Session().Apply(RunEvent::Go);
    bool removed = false;
    // Set before the run starts, so its completion can clear the resume entry. The test expects
    // this to happen.
    run.Actions().removeResume = [&] { removed = true; };
    ASSERT_TRUE(run.PrepareAndStart(state.items, state.settings, {}));
    // Up to 200 rounds of 25 ms, about 5 seconds. Each round drains every queued message before
    // sleeping.
    for (int i = 0; i < 200 && watch.ended == RunPhase::NotRunning; ++i) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        Sleep(25);
    }
    EXPECT_EQ(watch.ended, RunPhase::Completed);
    EXPECT_EQ(run.Phase(), RunPhase::Completed);
    EXPECT_TRUE(removed);
    // The states are saved before the worker runs, so the file already holds the unticked first
    // item, the Done keys and InitialDir.
    const std::string saved = uidriver::ReadWholeFile(stateFile_);
    EXPECT_NE(saved.find("(1)Selected=0"), std::string::npos);
    EXPECT_NE(saved.find("(2)Done=0"), std::string::npos);
    EXPECT_NE(saved.find("InitialDir="), std::string::npos);
    DestroyWindow(window);
}

TEST(InstallRunCancel, OnlyYesRemovesTheResumeEntry) {
    EndWatch watch;
    // A null window is enough here because no run is started; only the cancel question and the
    // session state are checked.
    InstallRun run(nullptr, watch);
    run.Session().Apply(RunEvent::Go);
    int removed = 0;
    run.Actions().removeResume = [&] { ++removed; };
    std::string asked;
    // Answering no leaves the session Installing and removeResume uncalled. Answering yes calls
    // removeResume once and moves the session to Finishing.
    EXPECT_FALSE(run.ConfirmCancel([&](const std::string& q) {
        asked = q;
        return false;
    }));
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(asked, "There are uninstalled items, are you sure to cancel?");
    EXPECT_EQ(run.Session().State(), RunState::Installing);
    EXPECT_TRUE(run.ConfirmCancel([&](const std::string&) {
        // The question counts as open while the callback is still answering it.
        EXPECT_TRUE(run.Session().QuestionOpen());
        return true;
    }));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(run.Session().State(), RunState::Finishing);
}

} // namespace

namespace {

// A run that stopped by itself (its restart was refused, or the progress could not be saved)
// returns the window to item selection; the stop that follows a confirmed Cancel is the cancel
// wait's to handle.
TEST(FormRunViewEnd, ARunThatStoppedByItselfReturnsToSelection) {
    std::vector<std::string> boxes; // none expected; a box must never wait for a click here
    // Message boxes go to this sink, which answers IDOK at once, so none can block the test.
    const MessageBoxSink previous =
        SetMessageBoxSink([&](HWND, const std::string& text, const std::string&, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
    TFormOB form;
    ASSERT_TRUE(form.Create(GetModuleHandleA(nullptr)));
    ItemList items(2);
    for (ITEM& item : items)
        item.Dependency = "0xff";
    form.FillItemList(items, 0);
    RunSession session;
    // Attaching the session makes form.State() follow the session's state.
    form.AttachSession(session);
    FormRunView view(form, items);
    int stopped = 0;
    view.onStoppedByItself = [&] { ++stopped; };

    session.Apply(RunEvent::Go);
    // A Stopped end with no confirmed cancel returns the form to Selecting and calls
    // onStoppedByItself once.
    view.RunEnded(RunPhase::Stopped);
    EXPECT_EQ(form.State(), RunState::Selecting);
    EXPECT_EQ(stopped, 1);

    session.Apply(RunEvent::Go);
    session.Apply(RunEvent::CancelConfirmed);
    // After CancelConfirmed, the same Stopped end leaves Finishing for the cancel wait and does
    // not call onStoppedByItself, so the count stays 1.
    view.RunEnded(RunPhase::Stopped);
    EXPECT_EQ(form.State(), RunState::Finishing);
    EXPECT_EQ(stopped, 1);

    // RunClosed ends the cancelled run so that Go can start another.
    session.Apply(RunEvent::RunClosed);
    session.Apply(RunEvent::Go);
    view.RunEnded(RunPhase::Running); // handed over to a restart: the window stays as it is
    EXPECT_EQ(form.State(), RunState::Installing);
    // Puts back the sink that was in place before this test.
    SetMessageBoxSink(previous);
}

} // namespace
