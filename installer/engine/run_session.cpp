/*
 * Keeps the run's state machine as plain functions, plus the session that applies events to it.
 * NextRunState picks a handler by the current state. Apply records whether the Cancel question is
 * open, stores the next state and reports the step to onEvent. TakeTicks writes the ticks into the
 * items and counts both the ticked items and the restarts they need, which RebootQuestion turns
 * into text.
 */
#include "installer/engine/run_session.h"

#include "common/language_service.h"
#include "installer/catalogue/item_progress.h"
#include "installer/engine/run_loop.h"

namespace {

RunState FromSelecting(RunEvent event) {
    return event == RunEvent::Go ? RunState::Installing : RunState::Selecting;
}

// Installing and Paused differ only in Pause and Continue.
RunState FromRunning(RunState state, RunEvent event) {
    // For example, Paused with Continue gives Installing, and Paused with Pause stays Paused.
    // ItemDone, RestartNeeded and the Cancel question events leave either state unchanged.
    switch (event) {
    case RunEvent::Pause:
        return RunState::Paused;
    case RunEvent::Continue:
        return RunState::Installing;
    case RunEvent::CancelConfirmed:
    case RunEvent::WindowClosed:
        return RunState::Finishing;
    case RunEvent::RestartRefused:
    case RunEvent::RunStopped:
        return RunState::Selecting;
    case RunEvent::RunCompleted:
        return RunState::Finished;
    default:
        return state;
    }
}

RunState FromFinishing(RunEvent event) {
    // While stopping, only an end of the run or RunClosed returns to Selecting; Go, Pause and
    // Continue cannot resume the run.
    switch (event) {
    case RunEvent::RestartRefused:
    case RunEvent::RunStopped:
    case RunEvent::RunCompleted:
    case RunEvent::RunClosed:
        return RunState::Selecting;
    default:
        return RunState::Finishing;
    }
}

} // namespace

RunState NextRunState(RunState state, RunEvent event) {
    switch (state) {
    case RunState::Selecting:
        return FromSelecting(event);
    case RunState::Installing:
    case RunState::Paused:
        return FromRunning(state, event);
    case RunState::Finishing:
        return FromFinishing(event);
    case RunState::Finished:
        // Finished waits only for the end-of-run handler's RunClosed; every other event leaves it
        // as it is.
        return event == RunEvent::RunClosed ? RunState::Selecting : RunState::Finished;
    }
    return state;
}

const char* RunStateName(RunState state) {
    switch (state) {
    case RunState::Selecting:
        return "Selecting";
    case RunState::Installing:
        return "Installing";
    case RunState::Finishing:
        return "Finishing";
    case RunState::Paused:
        return "Paused";
    case RunState::Finished:
        return "Finished";
    }
    return "?";
}

const char* RunEventName(RunEvent event) {
    static const char* const kNames[] = {"Go",          "Pause",           "Continue",
                                         "CancelAsked", "CancelConfirmed", "CancelRefused",
                                         "ItemDone",    "RestartNeeded",   "RestartRefused",
                                         "RunStopped",  "RunCompleted",    "RunClosed",
                                         "WindowClosed"};
    // The enum's value indexes the names, which follow the enum's declared order; a value past the
    // table gives "?".
    const auto index = static_cast<size_t>(event);
    return index < sizeof kNames / sizeof kNames[0] ? kNames[index] : "?";
}

RunState RunSession::Apply(RunEvent event) {
    // The question flag changes before the state does, so it is already current when onEvent runs.
    if (event == RunEvent::CancelAsked)
        questionOpen_.store(true);
    else if (event == RunEvent::CancelConfirmed || event == RunEvent::CancelRefused)
        questionOpen_.store(false);
    const RunState from = State();
    const RunState next = NextRunState(from, event);
    state_.store(int(next));
    if (onEvent)
        onEvent(from, event, next);
    return next;
}

int RunSession::TakeTicks(ItemList& items, const std::vector<bool>& ticks) {
    checkedCount_ = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // Items past the end of ticks are unticked: 3 items with ticks {true, false} leave item 2
        // unticked and return 1.
        const bool ticked = i < ticks.size() && ticks[i];
        SetTick(items[i], ticked);
        checkedCount_ += ticked ? 1 : 0;
    }
    reboots_ = CountReboots(items);
    return checkedCount_;
}

std::string RunSession::RebootQuestion() const {
    return RebootQuestionText(reboots_);
}

bool RunSession::StopRequested() const {
    // Paused returns false here. Only Finishing, reached through a confirmed Cancel or a window
    // close, asks the worker to stop.
    return State() == RunState::Finishing;
}

int CountReboots(const ItemList& items) {
    int reboots = 0;
    for (const ITEM& item : items) {
        if (TickOf(item) != ItemTick::Ticked)
            continue;
        // Take a ticked item whose install and uninstall both need a restart: it counts 2 with
        // UpgradeType "1", but 1 with "0" or "2".
        if (NeedsRestart(item.Install))
            ++reboots;
        // An upgrade that runs the uninstaller first may restart once more.
        if (NeedsRestart(item.Uninstall) && item.UpgradeType != "0" && item.UpgradeType != "2")
            ++reboots;
    }
    return reboots;
}

std::string RebootQuestionText(int reboots) {
    // The count sits between the two translated texts, followed by three spaces and a line break.
    return Translate(kRebootCountText) + std::to_string(reboots) + "   \n" +
           Translate(kInstallNowText);
}
