// The run loop against a fake machine and view: order of the actions, item outcomes, what the
// window is told and in which order, Pause, Cancel and the hand-over to the restart path.
#include "installer/engine/run_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The loop builds each command as the CD root, then "Bin\", then the item's Path, then
// "OrvoSetup.exe". It appends "-s" to install and "-su" to uninstall, so item "1" installs with
// "E:\Bin\1\OrvoSetup.exe -s".
constexpr char kCd[] = "E:\\";

// Builds a ticked item that is neither done nor uninstalled, unless selected is "0". Its Version
// is "2.0", the same as FakeActions::installedAfterRun by default, so redetection finds the new
// version installed.
ITEM MakeItem(const std::string& number, const std::string& selected = "1") {
    ITEM item;
    item.Number = number;
    item.Title = "Item " + number;
    item.Path = number + "\\";
    item.Version = "2.0";
    item.Dependency = "0xff";
    item.Selected = selected;
    item.Done = "0";
    item.isUninstalled = "0";
    item.Install.Name = "Install";
    item.Uninstall.Name = "Uninstall";
    return item;
}

// Joins every item's Done flag into one string. In these tests "0" means not run, "1" done and "2"
// failed, so three items give a string such as "120".
std::string Dones(const ItemList& items) {
    std::string text;
    for (const ITEM& item : items)
        text += item.Done;
    return text;
}

// A fake machine: each call is appended to log, and a launch fails only when its exact command is
// listed in failingCommands. onWait and onPauseWait let a test apply session events at the two
// points where the loop blocks.
struct FakeActions : RunActions {
    Log log;
    std::vector<std::string> failingCommands;
    std::string installedAfterRun = "2.0";
    bool restartAccepted = true;
    ItemList restartItems;
    // size_t(-1) means PrepareRestart was never called; tests compare against it to tell whether a
    // restart was handed over.
    size_t restartIndex = size_t(-1);
    std::function<void(const std::string&)> onWait;
    int pauseWaits = 0;
    std::function<void(int)> onPauseWait;
    std::vector<std::string> savedDones; // the items' Done, at each progress save
    std::vector<std::string> changes;    // the restore point's begin (after N actions) and end
    const RunSession* session = nullptr;
    // Records the session's phase at the moment RemoveResume runs. It stays NotRunning if the
    // entry is never removed.
    RunPhase phaseAtRemoval = RunPhase::NotRunning;

    bool Launch(const std::string& command) override {
        log.push_back("launch " + command);
        for (const std::string& failing : failingCommands) {
            if (command == failing)
                return false;
        }
        return true;
    }
    void WaitForFinish(const FinishTerm& action) override {
        log.push_back("wait " + action.Name);
        if (onWait)
            onWait(action.Name);
    }
    void RedetectInstalledVersion(ITEM& item) override {
        log.push_back("detect " + item.Number);
        item.OldVersion = installedAfterRun;
    }
    // Keeps a copy of the list, so tests can see which Done and isUninstalled flags the restart
    // would carry. The return value decides whether the restart is accepted.
    bool PrepareRestart(const ItemList& items, size_t index) override {
        log.push_back("restart " + items[index].Number);
        restartItems = items;
        restartIndex = index;
        return restartAccepted;
    }
    void RemoveResume() override {
        log.push_back("remove resume");
        phaseAtRemoval = session ? session->Phase() : RunPhase::NotRunning;
    }
    void SaveProgress(const ItemList& items) override { savedDones.push_back(Dones(items)); }
    // Records how many actions were logged when the change began; "begin after 0" means before the
    // first launch.
    void BeginChange() override { changes.push_back("begin after " + std::to_string(log.size())); }
    void EndChange(bool nothingInstalled) override {
        changes.push_back(nothingInstalled ? "cancel" : "end");
    }
    void PauseWait() override {
        ++pauseWaits;
        if (onPauseWait)
            onPauseWait(pauseWaits);
    }
};

// A fake window that logs every update in call order. rowStatus has eight slots, and .at throws if
// the loop addresses a row beyond them.
struct FakeView : RunView {
    Log log;
    std::vector<std::string> rowStatus = std::vector<std::string>(8);
    std::string progress;
    RunPhase ended = RunPhase::NotRunning;
    int endedCalls = 0;

    void ShowCurrentItem(size_t index) override {
        log.push_back("current " + std::to_string(index));
    }
    void SetRowStatus(size_t index, const std::string& status) override {
        rowStatus.at(index) = status;
        log.push_back("status " + std::to_string(index) + " " + status);
    }
    void SetRowInstalledVersion(size_t index, const std::string& version) override {
        log.push_back("version " + std::to_string(index) + " " + version);
    }
    void ItemChanged(size_t index, const ITEM& item) override {
        log.push_back("item " + std::to_string(index) + " done=" + item.Done +
                      " uninstalled=" + item.isUninstalled);
    }
    void ShowProgress(int position, int count) override {
        progress = std::to_string(position) + "/" + std::to_string(count);
        log.push_back("progress " + progress);
    }
    void ShowMessageText(const std::string& text) override { log.push_back("message " + text); }
    void RepaintList() override { log.push_back("repaint"); }
    void Notice(const std::string& text) override { log.push_back("notice " + text); }
    void RunEnded(RunPhase phase) override {
        ended = phase;
        ++endedCalls;
    }
};

// Go applies RunEvent::Go before running the loop, as the window does. It also gives the fake
// actions the session, so RemoveResume can read the phase.
struct RunHarness {
    ItemList items;
    RunSession session;
    FakeActions actions;
    FakeView view;
    RunPhase Go() {
        actions.session = &session;
        session.Apply(RunEvent::Go);
        return RunInstallLoop(items, kCd, session, actions, view);
    }
};

// Trace: item 1 is an upgrade of type 1 with "1.0" installed, so its uninstaller runs before its
// installer. Item 2 cannot be started, gets no wait and ends "2". Item 3 is unticked and stays
// "0". Item 4 is already "1" and is skipped. Only item 5 runs normally, giving "12011". Progress
// counts the four ticked items.
TEST(RunLoop, WalksTheTickedItemsInListOrder) {
    RunHarness run;
    run.items = {MakeItem("1"), MakeItem("2"), MakeItem("3", "0"), MakeItem("4"), MakeItem("5")};
    run.items[0].UpgradeType = "1";
    run.items[0].OldVersion = "1.0"; // an upgrade: the old version goes first
    run.actions.failingCommands = {"E:\\Bin\\2\\OrvoSetup.exe -s"}; // cannot be started
    run.items[3].Done = "1";                                        // done before a restart
    EXPECT_EQ(run.Go(), RunPhase::Completed);
    EXPECT_EQ(run.actions.log,
              (Log{"launch E:\\Bin\\1\\OrvoSetup.exe -su", "wait Uninstall",
                   "launch E:\\Bin\\1\\OrvoSetup.exe -s", "wait Install", "detect 1",
                   "launch E:\\Bin\\2\\OrvoSetup.exe -s", "launch E:\\Bin\\5\\OrvoSetup.exe -s",
                   "wait Install", "detect 5", "remove resume"}));
    EXPECT_EQ(Dones(run.items), "12011");
    EXPECT_EQ(run.items[0].isUninstalled, "1");
    EXPECT_EQ(run.items[0].OldVersion, "2.0");
    EXPECT_EQ(run.session.Phase(), RunPhase::Completed);
    EXPECT_EQ(run.view.ended, RunPhase::Completed);
    EXPECT_EQ(run.view.endedCalls, 1);
    EXPECT_EQ(run.view.rowStatus[0], "Completed");
    EXPECT_EQ(run.view.rowStatus[1], "Failed");
    EXPECT_EQ(run.view.rowStatus[2], "");
    EXPECT_EQ(run.view.progress, "4/4");
}

// For one item the view sees preparation, then installing, then the item change, the redetected
// version, the Completed status twice, progress and a final repaint. The version is empty because
// installedAfterRun is "".
TEST(RunLoop, ShowsOneItemInTheVisibleOrder) {
    RunHarness run;
    run.items = {MakeItem("1")};
    run.actions.installedAfterRun = "";
    run.Go();
    EXPECT_EQ(run.view.log,
              (Log{"status 0 Preparing for setup", "progress 0/1", "current 0",
                   "status 0 Installing", "item 0 done=1 uninstalled=0", "version 0 ",
                   "status 0 Completed", "status 0 Completed", "progress 1/1", "repaint"}));
}

// Item 1 fails without a wait. Cancel is confirmed during item 2's wait, so item 2 is the last to
// end. Its completion shows 2/5, which counts the earlier failure too, and nothing after it runs.
TEST(RunLoop, ProgressCountsFailuresAtTheNextCompletion) {
    RunHarness run;
    run.items = {MakeItem("1"), MakeItem("2"), MakeItem("3"), MakeItem("4"), MakeItem("5")};
    run.actions.failingCommands = {"E:\\Bin\\1\\OrvoSetup.exe -s"};
    run.actions.onWait = [&](const std::string&) { run.session.Apply(RunEvent::CancelConfirmed); };
    run.Go();
    EXPECT_EQ(run.view.progress, "2/5");
    EXPECT_EQ(run.session.Phase(), RunPhase::Stopped);
}

struct UninstallCase {
    const char* name;
    const char* upgradeType;
    const char* oldVersion;
    const char* isUninstalled;
    bool uninstallFails;
    bool uninstallRuns;
    const char* isUninstalledAfter;
};

// Type 1 uninstalls only when an old version other than "" or "None" is installed. Type 3 always
// uninstalls, type 2 and the default never do. An isUninstalled of "1" or "2" skips the step. An
// uninstaller that cannot start sets "2", yet the installer still runs and ends "1".
const UninstallCase kUninstallCases[] = {
    {"type 1 with a version installed", "1", "1.0", "0", false, true, "1"},
    {"type 1 with None", "1", "None", "0", false, false, "0"},
    {"type 1 with nothing installed", "1", "", "0", false, false, "0"},
    {"type 3 even with nothing installed", "3", "", "0", false, true, "1"},
    {"type 2 never", "2", "1.0", "0", false, false, "0"},
    {"default never", "", "1.0", "0", false, false, "0"},
    {"ran before a restart", "3", "1.0", "1", false, false, "1"},
    {"could not start before", "3", "1.0", "2", false, false, "2"},
    {"uninstaller cannot be started", "3", "1.0", "0", true, true, "2"},
};

class UninstallStep : public ::testing::TestWithParam<UninstallCase> {};

// Whether the uninstaller ran is judged only from the first logged action being its launch.
TEST_P(UninstallStep, RunsOnceForUpgradesAndTheInstallerFollows) {
    const UninstallCase& c = GetParam();
    RunHarness run;
    run.items = {MakeItem("1")};
    run.items[0].UpgradeType = c.upgradeType;
    run.items[0].OldVersion = c.oldVersion;
    run.items[0].isUninstalled = c.isUninstalled;
    if (c.uninstallFails)
        run.actions.failingCommands = {"E:\\Bin\\1\\OrvoSetup.exe -su"};
    run.Go();
    const bool ran =
        !run.actions.log.empty() && run.actions.log[0] == "launch E:\\Bin\\1\\OrvoSetup.exe -su";
    EXPECT_EQ(ran, c.uninstallRuns);
    EXPECT_EQ(run.items[0].isUninstalled, c.isUninstalledAfter);
    EXPECT_EQ(run.items[0].Done, "1");
}

// Parameter names may hold only letters, digits and underscores, so every other character of the
// case name becomes '_'.
INSTANTIATE_TEST_SUITE_P(Cases, UninstallStep, ::testing::ValuesIn(kUninstallCases),
                         [](const ::testing::TestParamInfo<UninstallCase>& info) {
                             std::string name;
                             for (char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// With these Dependency values, item 1 needs item 2, which is not yet installed when item 1's turn
// comes. Item 1 fails without any launch, and item 2 still runs, giving "21".
TEST(RunLoop, AnItemWithAPendingPrerequisiteFailsWithoutStarting) {
    RunHarness run;
    run.items = {MakeItem("1"), MakeItem("2")};
    run.items[0].Dependency = "0x20";
    run.items[1].Dependency = "0x2F"; // listed after its dependent and not installed
    run.Go();
    EXPECT_EQ(Dones(run.items), "21");
    EXPECT_EQ(run.actions.log.front(), "launch E:\\Bin\\2\\OrvoSetup.exe -s");
}

// The loop returns Running, with item 2 already marked done in the handed-over list and item 3
// untouched. The last thing the window shows is the rebooting message.
TEST(RunLoop, InstallRestartIsHandedOverWithTheItemDone) {
    RunHarness run;
    run.items = {MakeItem("1"), MakeItem("2"), MakeItem("3")};
    run.items[1].Install.Reboot = "1";
    EXPECT_EQ(run.Go(), RunPhase::Running);
    EXPECT_EQ(run.actions.restartIndex, 1u);
    EXPECT_EQ(Dones(run.actions.restartItems), "110");
    EXPECT_EQ(run.actions.log.back(), "restart 2");
    EXPECT_EQ(run.view.log.back(), "message The system is now rebooting...");
    EXPECT_EQ(run.view.ended, RunPhase::Running);
}

// The restart comes straight after the uninstaller, with isUninstalled "1" and Done "0". The
// resumed copy then runs only the installer.
TEST(RunLoop, UninstallRestartComesBeforeTheNewInstaller) {
    RunHarness run;
    run.items = {MakeItem("1")};
    run.items[0].UpgradeType = "3";
    run.items[0].Uninstall.Reboot = "1";
    EXPECT_EQ(run.Go(), RunPhase::Running);
    EXPECT_EQ(run.actions.log,
              (Log{"launch E:\\Bin\\1\\OrvoSetup.exe -su", "wait Uninstall", "restart 1"}));
    EXPECT_EQ(run.actions.restartItems[0].isUninstalled, "1");
    EXPECT_EQ(run.actions.restartItems[0].Done, "0");
}

// When PrepareRestart returns false, the run stops with item 1 done and item 2 not run. The
// refusal message is the last thing shown.
TEST(RunLoop, RefusedRestartEndsTheRunInsteadOfLeavingItRunning) {
    RunHarness run;
    run.items = {MakeItem("1"), MakeItem("2")};
    run.items[0].Install.Reboot = "1";
    run.actions.restartAccepted = false;
    EXPECT_EQ(run.Go(), RunPhase::Stopped);
    EXPECT_EQ(run.session.Phase(), RunPhase::Stopped);
    EXPECT_EQ(run.view.ended, RunPhase::Stopped);
    EXPECT_EQ(Dones(run.items), "10");
    EXPECT_EQ(run.view.log.back(), std::string("message ") + kRestartRefusedMessage);
    // The entry registered for the restart goes, once: nothing starts at a later log-on.
    EXPECT_EQ(run.actions.log, (Log{"launch E:\\Bin\\1\\OrvoSetup.exe -s", "wait Install",
                                    "detect 1", "restart 1", "remove resume"}));
}

// The phase is still Running when RemoveResume is called, so Completed is set only after the entry
// is gone.
TEST(RunLoop, CompletedIsPublishedOnlyAfterTheResumeEntryIsGone) {
    RunHarness run;
    run.items = {MakeItem("1")};
    EXPECT_EQ(run.Go(), RunPhase::Completed);
    EXPECT_EQ(run.actions.phaseAtRemoval, RunPhase::Running);
}

// A save follows each item that ends, whether done or failed: "1000" after item 1 and "1020" after
// item 3's failure. Unticked item 2 causes no save.
TEST(RunLoop, ProgressIsSavedAfterEveryItemThatEnds) {
    RunHarness run;
    run.items = {MakeItem("1"), MakeItem("2", "0"), MakeItem("3"), MakeItem("4")};
    run.actions.failingCommands = {"E:\\Bin\\3\\OrvoSetup.exe -s"};
    run.Go();
    EXPECT_EQ(run.actions.savedDones, (std::vector<std::string>{"1000", "1020", "1021"}));
}

// Cancel or Pause asked while an upgrade's uninstaller runs, when that uninstaller needs a
// restart: the request is honoured before the restart path, as after an installer.
struct UninstallRestartCase {
    const char* name;
    std::vector<RunEvent> duringUninstall;
    std::vector<RunEvent> whilePaused; // one per pause wait
    // The phase Go must return.
    RunPhase ended;
    // Whether PrepareRestart must have been called.
    bool restarted;
};

class UninstallRestartRequests : public ::testing::TestWithParam<UninstallRestartCase> {};

// Events are applied at two points: the whole duringUninstall list at the uninstaller's wait, and
// at the n-th pause wait the n-th whilePaused event, if there is one. isUninstalled is "1" in
// every case, because the uninstaller finished before any request was read.
TEST_P(UninstallRestartRequests, AreReadBeforeTheRestart) {
    const UninstallRestartCase& c = GetParam();
    RunHarness run;
    run.items = {MakeItem("1")};
    run.items[0].UpgradeType = "3";
    run.items[0].Uninstall.Reboot = "1";
    run.actions.onWait = [&](const std::string&) {
        for (RunEvent event : c.duringUninstall)
            run.session.Apply(event);
    };
    run.actions.onPauseWait = [&](int waits) {
        if (size_t(waits) <= c.whilePaused.size())
            run.session.Apply(c.whilePaused[waits - 1]);
    };
    EXPECT_EQ(run.Go(), c.ended);
    const bool restarted = run.actions.restartIndex != size_t(-1);
    EXPECT_EQ(restarted, c.restarted);
    // The window removed the entry on the confirmed Cancel; the worker registers nothing.
    EXPECT_EQ(run.actions.log.back(), c.restarted ? "restart 1" : "wait Uninstall");
    EXPECT_EQ(run.items[0].isUninstalled, "1");
}

// A refused Cancel, or a Continue after Pause, leaves the run going on to the restart. A confirmed
// Cancel or a closed window stops it before the restart.
const UninstallRestartCase kUninstallRestartCases[] = {
    {"cancel confirmed", {RunEvent::CancelConfirmed}, {}, RunPhase::Stopped, false},
    {"pause then cancel", {RunEvent::Pause}, {RunEvent::CancelConfirmed}, RunPhase::Stopped, false},
    {"pause then continue", {RunEvent::Pause}, {RunEvent::Continue}, RunPhase::Running, true},
    {"cancel refused",
     {RunEvent::CancelAsked, RunEvent::CancelRefused},
     {},
     RunPhase::Running,
     true},
    {"window closed", {RunEvent::WindowClosed}, {}, RunPhase::Stopped, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, UninstallRestartRequests,
                         ::testing::ValuesIn(kUninstallRestartCases),
                         [](const ::testing::TestParamInfo<UninstallRestartCase>& info) {
                             std::string name;
                             for (char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// Pause is applied during item 1's wait. Each pause wait sees "10", showing that item 1 finished
// first. Continue comes on the third wait, after which item 2 runs and the run completes.
TEST(RunLoop, PauseHoldsBetweenItemsAndContinueGoesOn) {
    RunHarness run;
    run.items = {MakeItem("1"), MakeItem("2")};
    run.actions.onWait = [&](const std::string&) {
        if (run.actions.pauseWaits == 0)
            run.session.Apply(RunEvent::Pause);
    };
    run.actions.onPauseWait = [&](int waits) {
        EXPECT_EQ(Dones(run.items), "10"); // the item in progress finished first
        if (waits == 3)
            run.session.Apply(RunEvent::Continue);
    };
    EXPECT_EQ(run.Go(), RunPhase::Completed);
    EXPECT_EQ(run.actions.pauseWaits, 3);
    EXPECT_EQ(Dones(run.items), "11");
}

// Cancel is confirmed while paused after item 1. The run stops before item 1's restart, so the
// last action is its redetection and not a restart or a removal.
TEST(RunLoop, CancelWhilePausedStopsAfterTheCurrentItem) {
    RunHarness run;
    run.items = {MakeItem("1"), MakeItem("2"), MakeItem("3")};
    run.items[0].Install.Reboot = "1"; // the cancel check comes before the restart
    run.actions.onWait = [&](const std::string&) { run.session.Apply(RunEvent::Pause); };
    run.actions.onPauseWait = [&](int) { run.session.Apply(RunEvent::CancelConfirmed); };
    EXPECT_EQ(run.Go(), RunPhase::Stopped);
    EXPECT_EQ(Dones(run.items), "100");
    EXPECT_EQ(run.actions.log.back(), "detect 1");
    EXPECT_EQ(run.view.ended, RunPhase::Stopped);
}

// Item 1 is unticked and item 2 already failed, so nothing is launched. The failed row is still
// shown as Failed, and the resume entry is still removed.
TEST(RunLoop, NothingToRunCompletesAtOnce) {
    RunHarness run;
    run.items = {MakeItem("1", "0"), MakeItem("2")};
    run.items[1].Done = "2";
    EXPECT_EQ(run.Go(), RunPhase::Completed);
    EXPECT_EQ(run.actions.log, Log{"remove resume"});
    EXPECT_EQ(run.view.rowStatus[1], "Failed");
}

// Only item 1 adds reboots: its install reboot and its type-1 uninstall reboot, which count here
// even though OldVersion is empty. Item 2 never uninstalls, item 3 is unticked and item 4's type 0
// does not uninstall, giving 2.
TEST(RunLoop, RebootsCountedForTickedItemsAndUpgrades) {
    ItemList items = {MakeItem("1"), MakeItem("2"), MakeItem("3", "0"), MakeItem("4")};
    items[0].Install.Reboot = "1";
    items[0].Uninstall.Reboot = "1";
    items[0].UpgradeType = "1";
    items[1].Uninstall.Reboot = "1";
    items[1].UpgradeType = "2"; // never uninstalls first
    items[2].Install.Reboot = "1";
    items[3].Uninstall.Reboot = "1";
    items[3].UpgradeType = "0";
    EXPECT_EQ(CountReboots(items), 2);
    EXPECT_EQ(RebootQuestionText(2), "Number of Reboots after the installation:2   \nInstall now?");
}

// Only ticked items with Done "2" are named, by Title. Item 3 is unticked, so its "2" is ignored.
TEST(RunLoop, EndOfRunTextNamesFailedItems) {
    ItemList items = {MakeItem("1"), MakeItem("2"), MakeItem("3", "0")};
    items[0].Done = "1";
    items[1].Done = "1";
    items[2].Done = "2"; // not part of this run
    EXPECT_EQ(FinishedRunText(items), "All installations have been completed.");
    items[1].Done = "2";
    EXPECT_EQ(FinishedRunText(items), "The installation has ended. These items failed:\nItem 2");
}

// The system change (a restore point) around the run: begun before the first installer, ended
// when the run ends, left open across a restart for the copy that resumes.
TEST(RunLoop, TheSystemChangeSpansTheRunButNotARestart) {
    // Each case sets up the harness differently and lists the BeginChange and EndChange records it
    // expects.
    struct Case {
        const char* name;
        std::function<void(RunHarness&)> setUp;
        std::vector<std::string> changes;
    };
    // If every installer failed, the change ends with "cancel". A handed-over restart begins the
    // change and never ends it. A resumed run with nothing left ends a change it did not begin.
    const Case cases[] = {
        {"completed", [](RunHarness&) {}, {"begin after 0", "end"}},
        {"every installer failed",
         [](RunHarness& run) { run.actions.failingCommands = {"E:\\Bin\\1\\OrvoSetup.exe -s"}; },
         {"begin after 0", "cancel"}},
        {"restart handed over",
         [](RunHarness& run) { run.items[0].Install.Reboot = "1"; },
         {"begin after 0"}},
        {"cancelled after the item",
         [](RunHarness& run) {
             run.actions.onWait = [&run](const std::string&) {
                 run.session.Apply(RunEvent::CancelConfirmed);
             };
         },
         {"begin after 0", "end"}},
        {"resumed with nothing left", [](RunHarness& run) { run.items[0].Done = "1"; }, {"end"}},
    };
    // Each case gets a fresh harness with a single item, so the records of one case cannot leak
    // into the next.
    for (const Case& c : cases) {
        RunHarness run;
        run.items = {MakeItem("1")};
        c.setUp(run);
        run.Go();
        EXPECT_EQ(run.actions.changes, c.changes) << c.name;
    }
}

} // namespace
