// The install run's one owner: the window's RunState, the run loop's phase, the ticks taken at
// Go with the restarts they need, and whether a question of the run is open. The window thread
// reports clicks as events and shows the state it reads back; the worker reads the state between
// items and writes the phase. Both live in atomics, so either thread may read at any time.
#pragma once

#include "installer/catalogue/item.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

// RunState of the main window.
enum class RunState : int {
    Selecting = 0,
    Installing = 1,
    Finishing = 2,
    Paused = 3,
    Finished = 5,
};

// The run loop's own progress, read by the window's cancel wait and the end-of-run handler.
enum class RunPhase : int { NotRunning = 0, Running = 1, Stopped = 4, Completed = 5 };

// What happens to a run, from the window (clicks, questions, the end-of-run handler) or the
// worker (items, restarts, its end).
enum class RunEvent {
    Go,              // Go while selecting, after the restart question
    Pause,           // Go while installing
    Continue,        // Go while paused
    CancelAsked,     // the Cancel question is shown
    CancelConfirmed, // ... answered Yes
    CancelRefused,   // ... answered No
    ItemDone,        // an item completed or failed
    RestartNeeded,   // an item's action asks for a restart
    RestartRefused,  // Windows would not restart, or the progress could not be saved first
    RunStopped,      // the worker ended on Cancel or a refused restart
    RunCompleted,    // the worker passed the last item
    RunClosed,       // the end-of-run handler returned the window to selection
    WindowClosed,    // the window closes; a worker still going is asked to stop
};

// The state after event in state; an event that does not apply leaves the state as it is.
RunState NextRunState(RunState state, RunEvent event);
const char* RunStateName(RunState state);
const char* RunEventName(RunEvent event);

class RunSession {
public:
    RunState State() const { return RunState(state_.load()); }
    RunPhase Phase() const { return RunPhase(phase_.load()); }
    // Applies event and returns the new state.
    RunState Apply(RunEvent event);
    // Told of every event with the states before and after (the installation log); set before
    // the run starts, called on the thread that applies the event.
    std::function<void(RunState from, RunEvent event, RunState to)> onEvent;
    void SetPhase(RunPhase phase) { phase_.store(int(phase)); }

    // Go: the ticks become the items' Selected ("1"/"0"); returns the ticked count.
    int TakeTicks(ItemList& items, const std::vector<bool>& ticks);
    int CheckedCount() const { return checkedCount_; }
    // The restarts the taken ticks need, and the question asked before Go when there are any.
    int Reboots() const { return reboots_; }
    std::string RebootQuestion() const;

    // A question of the run (Cancel) is open on the window thread.
    bool QuestionOpen() const { return questionOpen_.load(); }
    // The worker, between items: wait while paused; true when it must stop (Cancel, close).
    bool StopRequested() const;

private:
    std::atomic<int> state_{int(RunState::Selecting)};
    std::atomic<int> phase_{int(RunPhase::NotRunning)};
    std::atomic<bool> questionOpen_{false};
    int checkedCount_ = 0;
    int reboots_ = 0;
};

// Restarts the selection will need: one per ticked item whose install asks for it, one more for
// a ticked upgrade (UpgradeType neither "0" nor "2") whose uninstall asks for it.
int CountReboots(const ItemList& items);
// The question asked before Go starts a run that needs restarts (translated parts).
std::string RebootQuestionText(int reboots);
