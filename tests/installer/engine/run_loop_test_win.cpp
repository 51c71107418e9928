// The run loop on its worker thread under Wine, with the OrvoSetup.exe stand-in as each item's
// installer and a hidden message-only window standing in for the main window: the updates
// arrive as posted messages and are applied on this (the window's) thread.
#include "installer/engine/run_loop_win.h"
#include "installer/engine/run_view_win.h"
#include "tests/installer/engine/call_window_win.h"
#include "tests/installer/engine/orvosetup_fixture_win.h"
#include "tests/support/test_files.h"
#include "tests/support/test_process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using uidriver::TempFolder;
using uidriver::WriteWholeFile;

// Registry root for the finish flags that the item scripts write. TearDown deletes the whole
// OvRunTest tree below it.
constexpr char kRegRoot[] = "HKEY_CURRENT_USER\\Software\\OvRunTest\\";
// Upper bound on waiting for a whole run; the runs normally end far sooner.
constexpr DWORD kRunWaitMs = 60000;

// The main window's side: applies the posted updates and records them.
struct WindowSide : RunView {
    // Captured when the fixture is built, on the test thread that owns the window. Record compares
    // every later update against it.
    DWORD thread = GetCurrentThreadId();
    std::vector<std::string> log;
    std::vector<std::string> status = std::vector<std::string>(4);
    std::vector<std::string> version = std::vector<std::string>(4);
    // Sized when a test copies its item list in before the run. ItemChanged then replaces entries
    // with .at, which throws on an index past the copy.
    ItemList items; // the window's own copy, kept up to date by ItemChanged
    bool ended = false;
    RunPhase endPhase = RunPhase::NotRunning;
    bool offThread = false;
    std::function<void(const std::string&)> onEvent;

    // offThread latches to true once any update arrives on a thread other than the window's.
    // onEvent lets a test react to an update at the moment it is applied.
    void Record(const std::string& event) {
        offThread = offThread || GetCurrentThreadId() != thread;
        log.push_back(event);
        if (onEvent)
            onEvent(event);
    }
    void ShowCurrentItem(size_t index) override { Record("current " + std::to_string(index)); }
    void SetRowStatus(size_t index, const std::string& text) override {
        status.at(index) = text;
        Record("status " + std::to_string(index) + " " + text);
    }
    void SetRowInstalledVersion(size_t index, const std::string& text) override {
        version.at(index) = text;
        Record("version " + std::to_string(index) + " " + text);
    }
    void ItemChanged(size_t index, const ITEM& item) override {
        items.at(index) = item;
        Record("item " + std::to_string(index));
    }
    void ShowProgress(int position, int count) override {
        Record("progress " + std::to_string(position) + "/" + std::to_string(count));
    }
    void ShowMessageText(const std::string& text) override { Record("message " + text); }
    void RepaintList() override { Record("repaint"); }
    void Notice(const std::string& text) override { Record("notice " + text); }
    void RunEnded(RunPhase phase) override {
        Record("ended");
        ended = true;
        endPhase = phase;
    }
};

// Pumps this thread's messages until the run has ended or the time is up.
bool PumpUntilEnded(const WindowSide& side, DWORD timeoutMs) {
    // Dispatches every queued message, then sleeps up to 50 ms or until new input arrives. The
    // unsigned tick difference stays correct across a GetTickCount wrap.
    const DWORD start = GetTickCount();
    while (!side.ended && GetTickCount() - start < timeoutMs) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        if (!side.ended)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return side.ended;
}

// Like PumpUntilEnded, but it always pumps for the full time. Tests use it to let posted updates
// arrive while waiting for an intermediate state.
void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}

// Builds a finish term that watches the value named value under kRegRoot plus key, with the given
// value type and expected value and a 30-second timeout.
FinishTerm RegistryFinish(const std::string& name, const std::string& key, const std::string& value,
                          const std::string& kind, const std::string& expected) {
    FinishTerm term;
    term.Name = name;
    term.FinishType = "0";
    term.FinishRegistryPath = kRegRoot + key;
    term.FinishRegistryValueName = value;
    term.FinishRegistryValueType = kind;
    term.FinishRegistryValue = expected;
    term.FinishTimeOutSecond = "30";
    return term;
}

// A CD with one folder per item below "Bin", each holding the stand-in and its script.
class StandInItems : public ::testing::Test {
protected:
    // A 100 ms poll interval keeps each finish check short, so the runs end quickly.
    void SetUp() override {
        SetEnvironmentVariableA("ORVOSETUP_INI", nullptr); // each copy reads its own INI
        CreateDirectoryA(cd_.c_str(), nullptr);
        CreateDirectoryA((cd_ + "\\Bin").c_str(), nullptr);
        ASSERT_NE(window_, nullptr);
        actions_.pollIntervalMs = 100;
    }
    // Destroys the call window and deletes every key the item scripts or the tests wrote under
    // Software\OvRunTest.
    void TearDown() override {
        DestroyWindow(window_);
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_ALL_ACCESS, &key) == 0) {
            RegDeleteTreeA(key, "OvRunTest");
            RegCloseKey(key);
        }
    }
    // An item in Bin\<folder>\; without steps the folder has no installer at all.
    ITEM AddItem(const std::string& number, const std::string& folder,
                 const std::vector<std::string>& install,
                 const std::vector<std::string>& uninstall = {}) {
        // The INI written below lists the log file, the Install steps, an extra last step that
        // sets the folder's Finished DWORD to 1, and then the Uninstall steps. For example,
        // AddItem("2", "Second", {"sleep|0"}) gives Step1=sleep|0 and
        // Step2=setdword|HKEY_CURRENT_USER\Software\OvRunTest\Second|Finished|1.
        ITEM item;
        item.Number = number;
        item.Title = folder;
        item.Path = folder + "\\";
        item.Version = "2.0";
        item.Dependency = "0xff";
        item.Selected = "1";
        item.Done = "0";
        item.isUninstalled = "0";
        item.Install.Name = "Install";
        item.Uninstall.Name = "Uninstall";
        // By default the installer's last step raises its finish flag.
        item.Install = RegistryFinish("Install", folder, "Finished", "0", "1");
        item.Install.FinishType = "1";
        item.Uninstall.FinishType = "-1";
        const std::string dir = cd_ + "\\Bin\\" + folder;
        CreateDirectoryA(dir.c_str(), nullptr);
        if (install.empty())
            return item;
        EXPECT_TRUE(CopyFileA(uidriver::UnixToWinePath(ORVOSETUP_EXE_UNIX).c_str(),
                              (dir + "\\OrvoSetup.exe").c_str(), FALSE));
        std::string ini = "[StandIn]\r\nLogFile=" + log_ + "\r\n[Install]\r\n";
        for (size_t i = 0; i < install.size(); ++i)
            ini += "Step" + std::to_string(i + 1) + "=" + install[i] + "\r\n";
        ini += "Step" + std::to_string(install.size() + 1) + "=setdword|" + kRegRoot + folder +
               "|Finished|1\r\n";
        ini += "[Uninstall]\r\n";
        for (size_t i = 0; i < uninstall.size(); ++i)
            ini += "Step" + std::to_string(i + 1) + "=" + uninstall[i] + "\r\n";
        EXPECT_TRUE(WriteWholeFile(dir + "\\OrvoSetup.ini", ini));
        return item;
    }
    // "<switch> <item folder>" of every installer start, in order.
    std::vector<std::string> Starts() const {
        // Keeps only lines containing " start switch=" (14 characters). It takes the switch up to
        // the next blank, and the text between " folder=" (8 characters) and " cwd=" as the
        // folder, keeping only its last component. A start of Bin\First with "-s" becomes "-s
        // First".
        std::vector<std::string> starts;
        for (const std::string& line : enginetest::ReadLines(log_)) {
            const size_t at = line.find(" start switch=");
            if (at == std::string::npos)
                continue;
            const size_t sw = at + 14;
            const std::string switchText = line.substr(sw, line.find(' ', sw) - sw);
            const size_t folder = line.find(" folder=") + 8;
            const std::string path = line.substr(folder, line.find(" cwd=") - folder);
            starts.push_back(switchText + " " + path.substr(path.rfind('\\') + 1));
        }
        return starts;
    }
    // Gives the window its copy of the items, starts the worker and pumps until RunEnded has been
    // applied here. It then allows the worker thread 5 s to finish.
    bool Run(const ItemList& items) {
        side_.items = items;
        session_.Apply(RunEvent::Go);
        if (!loop_.Start(items, cd_ + "\\"))
            return false;
        return PumpUntilEnded(side_, kRunWaitMs) && loop_.WaitForEnd(5000);
    }

    TempFolder folder_{"ov_run"};
    const std::string cd_ = folder_ / "CD";
    const std::string log_ = folder_ / "starts.log";
    WindowSide side_;
    // Members are built in declaration order, so the window exists before thread_ and view_ use
    // it. loop_ is built last and destroyed first, before the objects its worker uses.
    HWND window_ = CreateCallWindow();
    WindowThread thread_{window_};
    SystemRunActions actions_;
    RunSession session_;
    PostingRunView view_{thread_, side_};
    RunLoop loop_{session_, actions_, view_};
};

// Three ticked items: an upgrade whose old version is removed first, one whose installer is
// missing, one whose finish is a registry text value.
TEST_F(StandInItems, RunsTheTickedItemsInOrderWithTheirOutcomes) {
    ItemList items;
    items.push_back(AddItem("1", "Upgrade",
                            {"sleep|200", "setsz|" + std::string(kRegRoot) + "Upgrade|Version|2.0",
                             "setdword|" + std::string(kRegRoot) + "Upgrade|Finished|1"},
                            {"sleep|200", "delkey|" + std::string(kRegRoot) + "UpgradeOld"}));
    items[0].UpgradeType = "1";
    items[0].OldVersion = "1.0";
    // Install finishes when the script's last step sets Finished; a version rule reading
    // Upgrade\Version lets redetection find "2.0" afterwards.
    items[0].Install = RegistryFinish("Install", "Upgrade", "Finished", "0", "1");
    items[0].Install.FinishType = "1";
    items[0].Uninstall = RegistryFinish("Uninstall", "UpgradeOld", "", "0", "");
    TVersionInfo rule;
    rule.Type = 0;
    rule.RegistryPath = std::string(kRegRoot) + "Upgrade";
    rule.RegistryValueName = "Version";
    items[0].Rules.VersionRules.push_back(rule);
    // The uninstaller's script deletes this key, so it has to exist before the run starts.
    HKEY old = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\OvRunTest\\UpgradeOld", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &old, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(old);
    // No steps means no OrvoSetup.exe in Bin\Missing, so this item's launch fails and its row
    // shows Failed.
    items.push_back(AddItem("2", "Missing", {}));
    items.push_back(AddItem(
        "3", "Registry", {"sleep|300", "setsz|" + std::string(kRegRoot) + "Registry|State|done"}));
    items[2].Install = RegistryFinish("Install", "Registry", "State", "1", "done");
    items.push_back(AddItem("4", "Unticked", {"sleep|0"}));
    items[3].Selected = "0";

    ASSERT_TRUE(Run(items));
    EXPECT_EQ(Starts(), (std::vector<std::string>{"-su Upgrade", "-s Upgrade", "-s Registry"}));
    const ItemList done = loop_.Items();
    EXPECT_EQ(done[0].Done, "1");
    EXPECT_EQ(done[0].isUninstalled, "1");
    EXPECT_EQ(done[0].OldVersion, "2.0");
    EXPECT_EQ(done[1].Done, "2");
    EXPECT_EQ(done[2].Done, "1");
    EXPECT_EQ(done[3].Done, "0");
    EXPECT_EQ(side_.status, (std::vector<std::string>{"Completed", "Failed", "Completed", ""}));
    EXPECT_EQ(side_.version[0], "2.0");
    for (size_t i = 0; i < done.size(); ++i)
        EXPECT_EQ(side_.items[i].Done, done[i].Done) << "window copy of item " << i;
    EXPECT_EQ(side_.endPhase, RunPhase::Completed);
    EXPECT_EQ(session_.Phase(), RunPhase::Completed);
    // offThread false proves every update was applied on this thread through posted messages,
    // while the loop itself ran on another thread.
    EXPECT_FALSE(side_.offThread);
    EXPECT_NE(loop_.ThreadId(), GetCurrentThreadId());
}

TEST_F(StandInItems, PauseHoldsTheNextItemUntilContinue) {
    ItemList items = {AddItem("1", "First", {"sleep|300"}), AddItem("2", "Second", {"sleep|0"})};
    // Pause is applied once, when the window applies item 0's Installing status, while the first
    // installer sleeps.
    bool paused = false;
    side_.onEvent = [&](const std::string& event) {
        if (event == "status 0 Installing" && !paused) {
            session_.Apply(RunEvent::Pause);
            paused = true;
        }
    };
    side_.items = items;
    session_.Apply(RunEvent::Go);
    ASSERT_TRUE(loop_.Start(items, cd_ + "\\"));
    const DWORD start = GetTickCount();
    while (side_.status[0] != "Completed" && GetTickCount() - start < kRunWaitMs)
        PumpFor(50);
    ASSERT_EQ(side_.status[0], "Completed");
    // After item 0 completes, the test pumps 1.5 s more to show that the second installer does not
    // start while paused.
    PumpFor(1500);
    EXPECT_EQ(Starts(), std::vector<std::string>{"-s First"}) << "started while paused";
    EXPECT_EQ(session_.Phase(), RunPhase::Running);
    session_.Apply(RunEvent::Continue);
    ASSERT_TRUE(PumpUntilEnded(side_, kRunWaitMs));
    EXPECT_EQ(Starts(), (std::vector<std::string>{"-s First", "-s Second"}));
    EXPECT_EQ(side_.endPhase, RunPhase::Completed);
}

TEST_F(StandInItems, CancelLeavesOnlyFinishedItemsDone) {
    ItemList items = {AddItem("1", "First", {"sleep|300"}), AddItem("2", "Second", {"sleep|0"}),
                      AddItem("3", "Third", {"sleep|0"})};
    // The first installer still finishes and is marked done. The cancel then stops the run before
    // items 2 and 3 start.
    side_.onEvent = [&](const std::string& event) {
        if (event == "status 0 Installing")
            session_.Apply(RunEvent::CancelConfirmed); // as after ConfirmCancel, while the first
                                                       // installer runs
    };
    ASSERT_TRUE(Run(items));
    EXPECT_EQ(Starts(), std::vector<std::string>{"-s First"});
    const ItemList done = loop_.Items();
    EXPECT_EQ(done[0].Done, "1");
    EXPECT_EQ(done[1].Done, "0");
    EXPECT_EQ(done[2].Done, "0");
    EXPECT_EQ(side_.endPhase, RunPhase::Stopped);
    EXPECT_EQ(session_.Phase(), RunPhase::Stopped);
}

TEST_F(StandInItems, AnItemThatNeedsARestartReachesTheHandOver) {
    ItemList items = {AddItem("1", "First", {"sleep|0"}), AddItem("2", "Reboots", {"sleep|0"}),
                      AddItem("3", "Later", {"sleep|0"})};
    items[1].Install.Reboot = "1";
    std::vector<std::string> handedOver;
    // Replaces the real restart preparation, recording the item and its Done flag, and accepts.
    // The run therefore ends Running, with the rebooting message shown just before "ended".
    actions_.prepareRestart = [&](const ItemList& progress, size_t index) {
        handedOver.push_back(progress[index].Title + " done=" + progress[index].Done);
        return true;
    };
    ASSERT_TRUE(Run(items));
    EXPECT_EQ(handedOver, std::vector<std::string>{"Reboots done=1"});
    EXPECT_EQ(Starts(), (std::vector<std::string>{"-s First", "-s Reboots"}));
    EXPECT_EQ(side_.endPhase, RunPhase::Running);
    EXPECT_EQ(side_.log.at(side_.log.size() - 2), "message The system is now rebooting...");
}

// A step that takes longer than any grace period (a folder copy from a slow CD, say) and does
// not look at the stop request: closing the program waits for it, answering its messages, and
// frees nothing the worker is still using.
struct SlowActions : RunActions {
    DWORD stepMs = 6500;
    // Both flags are atomic because the worker thread writes them while the test thread reads
    // them.
    std::atomic<bool> inStep{false};
    std::atomic<bool> stepEnded{false};
    bool Launch(const std::string&) override { return true; }
    void WaitForFinish(const FinishTerm&) override {
        inStep = true;
        Sleep(stepMs);
        stepEnded = true;
    }
    void RedetectInstalledVersion(ITEM& item) override { item.OldVersion = "2.0"; }
    bool PrepareRestart(const ItemList&, size_t) override { return false; }
    void RemoveResume() override {}
    void PauseWait() override { Sleep(10); }
    void SaveProgress(const ItemList&) override {}
};

// Counts timer ticks; it is only incremented when this thread dispatches WM_TIMER.
int gTicks = 0;
void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD) {
    ++gTicks;
}

// Destroying the RunLoop in the middle of a 6.5 s step must block until the step returns. It must
// keep dispatching this thread's messages while it waits, and must not start the second item.
TEST(RunLoopShutdown, WaitsForABusyWorkerWhileAnsweringMessages) {
    WindowSide side;
    HWND window = CreateCallWindow();
    ASSERT_NE(window, nullptr);
    WindowThread thread(window);
    SlowActions actions;
    RunSession session;
    PostingRunView view(thread, side);
    ITEM item;
    item.Number = "1";
    item.Path = "1\\";
    item.Dependency = "0xff";
    item.Selected = "1";
    item.Done = "0";
    item.isUninstalled = "0";
    side.items = {item, item};
    auto loop = std::make_unique<RunLoop>(session, actions, view);
    session.Apply(RunEvent::Go);
    ASSERT_TRUE(loop->Start({item, item}, "E:\\"));
    // Waits until the worker is inside its step, so that the reset below lands in the middle of
    // the step.
    while (!actions.inStep)
        Sleep(10);
    // A timer of this thread counts how often the window thread got to its messages.
    gTicks = 0;
    // A 100 ms thread timer with no window. Its callback runs only when the waiting thread
    // dispatches messages, so over a wait of at least 5 s, reaching 20 ticks shows that the thread
    // kept answering.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, CountTick);
    const DWORD start = GetTickCount();
    loop.reset(); // as when the program ends during the run
    const DWORD waited = GetTickCount() - start;
    KillTimer(nullptr, timer);
    EXPECT_TRUE(actions.stepEnded) << "returned while the worker was still in its step";
    EXPECT_GE(waited, 5000u) << "the step itself takes 6.5 s";
    EXPECT_GE(gTicks, 20) << "the window thread stopped answering while it waited";
    EXPECT_EQ(session.Phase(), RunPhase::Stopped) << "the second item must not start";
    DestroyWindow(window);
}

} // namespace
