// The install run on its worker thread, with the machine's actions: item installers started
// through the shell, finish waits, version detection. The restart path and the resume entry
// plug in through the hooks of SystemRunActions.
#pragma once

#include "installer/engine/finish_wait_win.h"
#include "installer/engine/run_loop.h"
#include "installer/engine/worker_thread_win.h"

#include <atomic>
#include <functional>

class SystemRunActions : public RunActions {
public:
    // The restart path (copy, resume entry, SaveItemStates, restart); unset: refused.
    std::function<bool(const ItemList& items, size_t index)> prepareRestart;
    // Deletes the resume entry; unset: nothing to delete.
    std::function<void()> removeResume;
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
    // Ends a finish wait early (the window is going away).
    void StopWaits() { stop_.store(true); }

private:
    std::atomic<bool> stop_{false};
};

// The run: Start hands a copy of the items to a new worker thread; Pause, Continue and Cancel
// come from the window thread and never wait. The window's own list follows the run through
// RunView::ItemChanged.
class RunLoop {
public:
    RunLoop(RunActions& actions, RunView& view) : actions_(actions), view_(view) {}
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    // A run still going when the loop is destroyed is cancelled and given a few seconds.
    ~RunLoop();

    // StartRunThread: false when a run is going or the thread cannot be created.
    bool Start(const ItemList& items, const std::string& initialDir);
    // The window's run state as the worker reads it between items.
    void Request(RunRequest request) { control_.Request(request); }
    void Pause() { control_.Request(RunRequest::Pause); }
    void Continue() { control_.Request(RunRequest::Install); }
    // After ConfirmCancel: the run ends after the current item.
    void Cancel() { control_.Request(RunRequest::Finish); }
    RunPhase Phase() const { return control_.Phase(); }
    // The end-of-run handler sets NotRunning after it has closed the run.
    void ResetPhase() { control_.SetPhase(RunPhase::NotRunning); }
    bool ThreadRunning() const { return thread_.Running(); }
    bool WaitForEnd(DWORD timeoutMs) const { return thread_.WaitForEnd(timeoutMs); }
    DWORD ThreadId() const { return thread_.Id(); }
    // The run's items; only meaningful once the thread has ended.
    ItemList Items() const;

private:
    RunActions& actions_;
    RunView& view_;
    RunControl control_;
    ItemList items_;
    std::string initialDir_;
    WorkerThread thread_;
};
