// The install run: the ticked items in list order, each with the uninstall step of an upgrade
// first, then its installer, its finish wait and a fresh look at the installed version. The
// loop itself has no Windows calls: the machine is reached through RunActions, the window
// through RunView, and Pause and Cancel are read from the RunSession between items.
#pragma once

#include "installer/catalogue/item.h"
#include "installer/engine/run_session.h"

#include <atomic>
#include <cstddef>
#include <string>

// English texts; shown translated.
constexpr char kStatusPreparing[] = "Preparing for setup";
constexpr char kStatusInstalling[] = "Installing";
constexpr char kStatusCompleted[] = "Completed";
constexpr char kStatusFailed[] = "Failed";
constexpr char kRebootingMessage[] = "The system is now rebooting...";
constexpr char kRestartRefusedMessage[] =
    "Windows could not be restarted. Please restart the computer to continue the installation.";
constexpr char kConfirmCancelQuestion[] = "There are uninstalled items, are you sure to cancel?";
constexpr char kRebootCountText[] = "Number of Reboots after the installation:";
constexpr char kInstallNowText[] = "Install now?";
constexpr char kAllCompletedMessage[] = "All installations have been completed.";
constexpr char kSomeFailedMessage[] = "The installation has ended. These items failed:";

// What the run shows, in the order it calls these. Runs on the worker thread: the window's
// implementation hands each call to the window thread (PostingRunView) and never waits.
class RunView {
public:
    virtual ~RunView() = default;
    // CurrentItem = index; its row scrolled fully into view and the list repainted.
    virtual void ShowCurrentItem(size_t index) = 0;
    // Status column of a row; the text is translated already.
    virtual void SetRowStatus(size_t index, const std::string& status) = 0;
    // Installed Version column, as it stands (empty stays empty).
    virtual void SetRowInstalledVersion(size_t index, const std::string& version) = 0;
    // The item's progress members changed (Done, isUninstalled, OldVersion, IsDefaultDriver);
    // the window keeps its own list up to date with them.
    virtual void ItemChanged(size_t index, const ITEM& item) = 0;
    // RunPosition and CheckedCount, shown as position/count.
    virtual void ShowProgress(int position, int count) = 0;
    virtual void ShowMessageText(const std::string& text) = 0;
    virtual void RepaintList() = 0;
    // A notice box (a prerequisite code that does not convert).
    virtual void Notice(const std::string& text) = 0;
    // The worker is about to end, with this phase (Running: a restart has been handed over).
    virtual void RunEnded(RunPhase phase) = 0;
};

// What the run does to the machine.
class RunActions {
public:
    virtual ~RunActions() = default;
    // Starts a command through the shell; false when no process was started.
    virtual bool Launch(const std::string& command) = 0;
    // Waits by the action's finish rule (or its time-out).
    virtual void WaitForFinish(const FinishTerm& action) = 0;
    // OldVersion and IsDefaultDriver from the item's Version rules.
    virtual void RedetectInstalledVersion(ITEM& item) = 0;
    // The restart path: copy, register the resume entry, save the states, restart Windows.
    // items hold the progress to save; index is the item whose action asked for it. True when
    // the restart is under way.
    virtual bool PrepareRestart(const ItemList& items, size_t index) = 0;
    virtual void RemoveResume() = 0;
    // Called while paused, between looks at the run state; paces the wait.
    virtual void PauseWait() = 0;
    // The progress after an item completed or failed, so that a restart or log-off that nobody
    // planned resumes with what is left.
    virtual void SaveProgress(const ItemList& items) = 0;
    // The system change around the run's installers (a restore point): begun before the first
    // item installs, ended when the run completes or stops, left open across a restart.
    // nothingInstalled: no ticked item has completed. By default there is none.
    virtual void BeginChange() {}
    virtual void EndChange(bool /*nothingInstalled*/) {}
};

// The loop; returns the phase it ends in (also set in the session). items' Selected hold the
// ticks.
RunPhase RunInstallLoop(ItemList& items, const std::string& initialDir, RunSession& session,
                        RunActions& actions, RunView& view);

// Statuses of every row from the items' progress; returns RunPosition (items done or failed).
int RefreshRunStatus(const ItemList& items, RunView& view);

// The end-of-run message: all completed, or the titles of the items that failed.
std::string FinishedRunText(const ItemList& items);
