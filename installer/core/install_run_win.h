// The install run as the main window starts and steers it: PrepareRun (the state file saved)
// and StartRunThread, the run state followed by the worker, ConfirmCancel, and the phase the
// window's cancel wait and end-of-run timer read. The window procedure hands the message
// RunUpdateMessage() to ApplyRunUpdate with the window's own RunView.
#pragma once

#include "common/notice.h"
#include "installer/catalogue/item.h"
#include "installer/catalogue/run_mode.h"
#include "installer/engine/run_loop_win.h"
#include "installer/engine/run_view_win.h"

#include <windows.h>

#include <functional>
#include <string>

class InstallRun {
public:
    // window: the main window, which receives the run's updates as posted messages.
    explicit InstallRun(HWND window);
    // The window is going away: a finish wait in progress is given up, and the worker ends
    // after the current step (the item's installer itself goes on).
    ~InstallRun();
    InstallRun(const InstallRun&) = delete;
    InstallRun& operator=(const InstallRun&) = delete;

    // Go in the Selecting state, once RunState is Installing: SaveItemStates (askOk shows the
    // copy failure) and the worker started. items' Selected must hold the ticks
    // (CountCheckedItems). A failed save does not stop the run. False when the worker could
    // not be started.
    bool PrepareAndStart(const ItemList& items, const RunSettings& settings, const NoticeFn& askOk);
    // The resumed start: the worker started without saving.
    bool StartRunThread(const ItemList& items, const RunSettings& settings);

    // After every change of the window's RunState (Installing, Finishing, Paused; others are
    // ignored): the worker reads it between items.
    void FollowRunState(int runState);
    // The Cancel question; on Yes the resume entry is removed. askYesNo is AskQuestion in
    // Yes/No mode.
    bool ConfirmCancel(const std::function<bool(const std::string&)>& askYesNo);

    RunPhase Phase() const { return loop_.Phase(); }
    bool PhaseRunning() const { return loop_.Phase() == RunPhase::Running; }
    // The end-of-run handler, once it has closed the run.
    void ResetPhase() { loop_.ResetPhase(); }
    // Hooks of the restart path (prepareRestart, removeResume).
    SystemRunActions& Actions() { return actions_; }

private:
    SystemRunActions actions_;
    PostingRunView view_;
    RunLoop loop_;
};
