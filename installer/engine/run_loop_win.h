// The install run on its worker thread, with the machine's actions: item installers started
// through the shell, finish waits, version detection. The restart path and the resume entry
// plug in through the hooks of SystemRunActions.
#pragma once

#include "common/worker_thread_win.h"
#include "installer/engine/finish_wait_win.h"
#include "installer/engine/run_loop.h"

#include <atomic>
#include <functional>

class SystemRunActions : public RunActions {
public:
    // The restart path (copy, resume entry, SaveItemStates, restart); unset: refused.
    std::function<bool(const ItemList& items, size_t index)> prepareRestart;
    // Deletes the resume entry; unset: nothing to delete.
    std::function<void()> removeResume;
    // Saves the items' progress in the state file; unset: nothing saved.
    std::function<void(const ItemList& items)> saveProgress;
    // The restore point around a drivers run; unset: none.
    std::function<void()> beginChange;
    std::function<void(bool nothingInstalled)> endChange;
    // Finish waits poll at this interval (one second in the installer).
    DWORD pollIntervalMs = kFinishPollIntervalMs;
    // Pacing of the pause wait.
    DWORD pauseWaitMs = 50;

    bool Launch(const std::string& command) override;
    void WaitForFinish(const FinishTerm& action) override;
    void RedetectInstalledVersion(ITEM& item) override;
    bool PrepareRestart(const ItemList& items, size_t index) override;
    void RemoveResume() override;
    void PauseWait() override;
    void SaveProgress(const ItemList& items) override;
    void BeginChange() override;
    void EndChange(bool nothingInstalled) override;
    // Ends a finish wait early (the window is going away).
    void StopWaits() { stop_.store(true); }

private:
    std::atomic<bool> stop_{false};
};

// The run's worker: Start hands a copy of the items to a new worker thread, which follows the
// session's state between items. The window's own list follows the run through
// RunView::ItemChanged.
class RunLoop {
public:
    RunLoop(RunSession& session, RunActions& actions, RunView& view)
        : session_(session), actions_(actions), view_(view) {}
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    // Stops a run still going and waits for its worker (StopAndWait).
    ~RunLoop();

    // StartRunThread: false when a run is going or the thread cannot be created.
    bool Start(const ItemList& items, const std::string& initialDir);
    // The program is ending: the worker is asked to stop at its next safe point (between steps;
    // a finish wait gives up at its next poll when the actions allow it), and the calling window
    // thread keeps dispatching its messages until the worker has ended. Nothing the worker uses
    // is freed before that, however long the current step takes.
    void StopAndWait();
    bool ThreadRunning() const { return thread_.Running(); }
    bool WaitForEnd(DWORD timeoutMs) const { return thread_.WaitForEnd(timeoutMs); }
    DWORD ThreadId() const { return thread_.Id(); }
    // The run's items; only meaningful once the thread has ended.
    ItemList Items() const;

private:
    RunSession& session_;
    RunActions& actions_;
    RunView& view_;
    ItemList items_;
    std::string initialDir_;
    WorkerThread thread_;
};
