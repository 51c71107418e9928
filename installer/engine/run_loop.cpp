#include "installer/engine/run_loop.h"

#include "common/language_service.h"
#include "installer/catalogue/item_progress.h"
#include "installer/catalogue/prerequisites.h"
#include "installer/engine/item_status.h"
#include "installer/engine/launch_command.h"
#include "installer/engine/number_text.h"

#include <vector>

namespace {

int CountSelected(const ItemList& items) {
    int count = 0;
    for (const ITEM& item : items)
        count += TickOf(item) == ItemTick::Ticked ? 1 : 0;
    return count;
}

// An upgrade of type 1 (when a version is installed) or 3 (always) removes the old version
// first, once.
bool NeedsUninstallStep(const ITEM& item) {
    int32_t type = -1;
    if (!TextToInteger(item.UpgradeType, type))
        return false;
    if (type == 1 && (item.OldVersion.empty() || item.OldVersion == "None"))
        return false;
    if (type != 1 && type != 3)
        return false;
    return UninstallStepOf(item) == UninstallStep::NotRun;
}

// Ends the worker for a restart. A refused restart (Windows said no, or the progress could not
// be saved first) ends the run as stopped and takes the resume entry away, so that nothing
// starts after a later log-on that the user did not ask for.
RunPhase HandOverRestart(ItemList& items, size_t i, RunSession& session, RunActions& actions,
                         RunView& view) {
    if (actions.PrepareRestart(items, i))
        return RunPhase::Running;
    actions.RemoveResume();
    view.ShowMessageText(Translate(kRestartRefusedMessage));
    session.SetPhase(RunPhase::Stopped);
    return RunPhase::Stopped;
}

// The uninstall step; true when a restart was handed over (the loop then ends).
bool UninstallOlderVersion(ItemList& items, size_t i, const std::string& initialDir,
                           RunActions& actions, RunView& view) {
    ITEM& item = items[i];
    if (!NeedsUninstallStep(item))
        return false;
    if (!actions.Launch(BuildItemCommand(initialDir, item, kUninstallSwitch))) {
        SetUninstallStep(item, UninstallStep::NotStarted);
        view.ItemChanged(i, item);
        return false;
    }
    actions.WaitForFinish(item.Uninstall);
    SetUninstallStep(item, UninstallStep::Ran);
    view.ItemChanged(i, item);
    return NeedsRestart(item.Uninstall);
}

void MarkCompleted(ItemList& items, size_t i, int checkedCount, RunActions& actions,
                   RunView& view) {
    ITEM& item = items[i];
    SetDone(item, ItemDone::Completed);
    actions.RedetectInstalledVersion(item);
    view.ItemChanged(i, item);
    view.SetRowInstalledVersion(i, item.OldVersion);
    view.SetRowStatus(i, Translate(kStatusCompleted));
    view.ShowProgress(RefreshRunStatus(items, view), checkedCount);
}

// Pause and Cancel take effect between steps: true when the run must stop here.
bool WaitWhilePaused(RunSession& session, RunActions& actions) {
    while (session.State() == RunState::Paused)
        actions.PauseWait();
    return session.StopRequested();
}

RunPhase Stop(RunSession& session) {
    session.SetPhase(RunPhase::Stopped);
    return RunPhase::Stopped;
}

enum class ItemOutcome { Next, Restart, Ended };

// Prerequisites, the uninstall step and the installer; true when the installer was started.
// A restart that the uninstaller needs waits for a pause and yields to Cancel like any other.
bool StartItem(ItemList& items, size_t i, const std::string& initialDir, RunSession& session,
               RunActions& actions, RunView& view, ItemOutcome& outcome, RunPhase& ended) {
    std::vector<std::string> numbers;
    const int pending =
        CollectPrerequisites(items, i, true, numbers, ItemNeedsInstallation,
                             [&view](const std::string& text) { view.Notice(text); });
    if (pending > 0)
        return false;
    if (UninstallOlderVersion(items, i, initialDir, actions, view)) {
        outcome = ItemOutcome::Ended;
        ended = WaitWhilePaused(session, actions)
                    ? Stop(session)
                    : HandOverRestart(items, i, session, actions, view);
        return false;
    }
    return actions.Launch(BuildItemCommand(initialDir, items[i], kInstallSwitch));
}

ItemOutcome RunItem(ItemList& items, size_t i, const std::string& initialDir, int checkedCount,
                    RunSession& session, RunActions& actions, RunView& view, RunPhase& ended) {
    view.ShowCurrentItem(i);
    view.SetRowStatus(i, Translate(kStatusInstalling));
    ItemOutcome outcome = ItemOutcome::Next;
    const bool started = StartItem(items, i, initialDir, session, actions, view, outcome, ended);
    if (outcome == ItemOutcome::Ended)
        return outcome;
    if (!started) {
        SetDone(items[i], ItemDone::Failed);
        view.ItemChanged(i, items[i]);
        view.SetRowStatus(i, Translate(kStatusFailed));
    } else {
        actions.WaitForFinish(items[i].Install);
        MarkCompleted(items, i, checkedCount, actions, view);
    }
    actions.SaveProgress(items);
    if (WaitWhilePaused(session, actions)) {
        ended = Stop(session);
        return ItemOutcome::Ended;
    }
    if (started && NeedsRestart(items[i].Install))
        return ItemOutcome::Restart;
    return ItemOutcome::Next;
}

bool NothingInstalled(const ItemList& items) {
    for (const ITEM& item : items) {
        if (TickOf(item) == ItemTick::Ticked && DoneOf(item) == ItemDone::Completed)
            return false;
    }
    return true;
}

} // namespace

int RefreshRunStatus(const ItemList& items, RunView& view) {
    int position = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const ITEM& item = items[i];
        const ItemDone done = DoneOf(item);
        if (done == ItemDone::Completed || done == ItemDone::Failed) {
            view.SetRowStatus(
                i, Translate(done == ItemDone::Completed ? kStatusCompleted : kStatusFailed));
            ++position;
        } else if (TickOf(item) == ItemTick::Ticked) {
            view.SetRowStatus(i, Translate(kStatusPreparing));
        }
    }
    return position;
}

RunPhase RunInstallLoop(ItemList& items, const std::string& initialDir, RunSession& session,
                        RunActions& actions, RunView& view) {
    session.SetPhase(RunPhase::Running);
    const int checkedCount = CountSelected(items);
    view.ShowProgress(RefreshRunStatus(items, view), checkedCount);
    bool changeBegun = false;
    for (size_t i = 0; i < items.size(); ++i) {
        if (TickOf(items[i]) != ItemTick::Ticked || DoneOf(items[i]) != ItemDone::NotRun)
            continue;
        if (!changeBegun)
            actions.BeginChange();
        changeBegun = true;
        RunPhase ended = RunPhase::Running;
        switch (RunItem(items, i, initialDir, checkedCount, session, actions, view, ended)) {
        case ItemOutcome::Next:
            continue;
        case ItemOutcome::Restart:
            view.ShowMessageText(Translate(kRebootingMessage));
            ended = HandOverRestart(items, i, session, actions, view);
            break;
        case ItemOutcome::Ended:
            break;
        }
        // A restart handed over leaves the change open for the copy that resumes.
        if (ended == RunPhase::Stopped)
            actions.EndChange(NothingInstalled(items));
        view.RunEnded(ended);
        return ended;
    }
    actions.EndChange(NothingInstalled(items));
    view.RepaintList();
    // The entry goes before the run is reported completed, so the end-of-run handling that the
    // phase starts never overtakes the removal.
    actions.RemoveResume();
    session.SetPhase(RunPhase::Completed);
    view.RunEnded(RunPhase::Completed);
    return RunPhase::Completed;
}

std::string FinishedRunText(const ItemList& items) {
    std::string failed;
    for (const ITEM& item : items) {
        if (TickOf(item) == ItemTick::Ticked && DoneOf(item) == ItemDone::Failed)
            failed += "\n" + item.Title;
    }
    return failed.empty() ? Translate(kAllCompletedMessage)
                          : Translate(kSomeFailedMessage) + failed;
}
