// The install run as the main window starts and steers it. It owns the run's session (RunState,
// phase, the ticks taken at Go), the one way the worker reaches the window (WindowThread), the
// machine's actions and the worker. The window shows the session's state and reports clicks;
// the worker reads the state between items and posts what it shows to the window's RunView.
#pragma once

#include "common/notice.h"
#include "installer/catalogue/item.h"
#include "installer/catalogue/run_mode.h"
#include "installer/engine/run_loop_win.h"
#include "installer/engine/run_session.h"
#include "installer/engine/run_view_win.h"
#include "installer/engine/window_thread_win.h"

#include <windows.h>

#include <functional>
#include <string>

class InstallRun {
public:
    // window: the main window, which runs the worker's posted calls; formView: the window's
    // view of the run, used on the window thread only.
    InstallRun(HWND window, RunView& formView);
    // Shutdown, if the program has not done it.
    ~InstallRun();
    InstallRun(const InstallRun&) = delete;
    InstallRun& operator=(const InstallRun&) = delete;

    RunSession& Session() { return session_; }
    const WindowThread& Window() const { return window_; }

    // Go in the Selecting state, once the session is Installing: SaveItemStates (askOk shows the
    // failure to create the state file) and the worker started. items' Selected hold the ticks.
    // A failed save does not stop the run. False when the worker could not be started.
    bool PrepareAndStart(const ItemList& items, const RunSettings& settings, const NoticeFn& askOk);
    // The resumed start: the session goes Installing and the worker starts without saving.
    bool StartRunThread(const ItemList& items, const RunSettings& settings);

    // The Cancel question, reported to the session; on Yes the resume entry is removed.
    // askYesNo is AskQuestion in Yes/No mode.
    bool ConfirmCancel(const std::function<bool(const std::string&)>& askYesNo);

    RunPhase Phase() const { return session_.Phase(); }
    // The end-of-run handler, once it has closed the run.
    void ResetPhase() { session_.SetPhase(RunPhase::NotRunning); }
    // Hooks of the restart path (prepareRestart, removeResume, saveProgress).
    SystemRunActions& Actions() { return actions_; }

    // The program is ending: questions of the worker are answered for it, a finish wait gives
    // up, and the window thread keeps pumping until the worker has ended.
    void Shutdown();

private:
    RunSession session_;
    WindowThread window_;
    SystemRunActions actions_;
    PostingRunView view_;
    RunLoop loop_;
};
