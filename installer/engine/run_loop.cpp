#include "installer/engine/run_loop.h"

#include "common/language_service.h"
#include "installer/catalogue/prerequisites.h"
#include "installer/engine/item_status.h"
#include "installer/engine/launch_command.h"
#include "installer/engine/number_text.h"

#include <vector>

namespace {

constexpr char kSelectedYes[] = "1";
constexpr char kNotRun[] = "0";
constexpr char kCompleted[] = "1";
constexpr char kFailed[] = "2";
constexpr char kUninstallRan[] = "1";
constexpr char kUninstallNotStarted[] = "2";

int CountSelected(const ItemList& items) {
    int count = 0;
    for (const ITEM& item : items)
        count += item.Selected == kSelectedYes ? 1 : 0;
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
    return item.isUninstalled == kNotRun;
}

// Ends the worker for a restart; a refused restart ends the run as stopped, so that the window
// is not left waiting for a thread that is gone.
RunPhase HandOverRestart(ItemList& items, size_t i, RunControl& control, RunActions& actions,
                         RunView& view) {
    if (actions.PrepareRestart(items, i))
        return RunPhase::Running;
    view.ShowMessageText(Translate(kRestartRefusedMessage));
    control.SetPhase(RunPhase::Stopped);
    return RunPhase::Stopped;
}

// The uninstall step; true when a restart was handed over (the loop then ends).
bool UninstallOlderVersion(ItemList& items, size_t i, const std::string& initialDir,
                           RunActions& actions, RunView& view) {
    ITEM& item = items[i];
    if (!NeedsUninstallStep(item))
        return false;
    if (!actions.Launch(BuildItemCommand(initialDir, item, kUninstallSwitch))) {
        item.isUninstalled = kUninstallNotStarted;
        view.ItemChanged(i, item);
        return false;
    }
    actions.WaitForFinish(item.Uninstall);
    item.isUninstalled = kUninstallRan;
    view.ItemChanged(i, item);
    return item.Uninstall.Reboot == "1";
}

void MarkCompleted(ItemList& items, size_t i, int checkedCount, RunActions& actions,
                   RunView& view) {
    ITEM& item = items[i];
    item.Done = kCompleted;
    actions.RedetectInstalledVersion(item);
    view.ItemChanged(i, item);
    view.SetRowInstalledVersion(i, item.OldVersion);
    view.SetRowStatus(i, Translate(kStatusCompleted));
    view.ShowProgress(RefreshRunStatus(items, view), checkedCount);
}

bool WaitWhilePaused(RunControl& control, RunActions& actions) {
    while (control.Requested() == RunRequest::Pause)
        actions.PauseWait();
    return control.Requested() == RunRequest::Finish;
}

enum class ItemOutcome { Next, Restart, Ended };

ItemOutcome RunItem(ItemList& items, size_t i, const std::string& initialDir, int checkedCount,
                    RunControl& control, RunActions& actions, RunView& view, RunPhase& ended) {
    view.ShowCurrentItem(i);
    view.SetRowStatus(i, Translate(kStatusInstalling));
    std::vector<std::string> numbers;
    const int pending =
        CollectPrerequisites(items, i, true, numbers, ItemNeedsInstallation,
                             [&view](const std::string& text) { view.Notice(text); });
    bool started = false;
    if (pending == 0) {
        if (UninstallOlderVersion(items, i, initialDir, actions, view)) {
            ended = HandOverRestart(items, i, control, actions, view);
            return ItemOutcome::Ended;
        }
        started = actions.Launch(BuildItemCommand(initialDir, items[i], kInstallSwitch));
    }
    if (!started) {
        items[i].Done = kFailed;
        view.ItemChanged(i, items[i]);
        view.SetRowStatus(i, Translate(kStatusFailed));
    } else {
        actions.WaitForFinish(items[i].Install);
        MarkCompleted(items, i, checkedCount, actions, view);
    }
    if (WaitWhilePaused(control, actions)) {
        control.SetPhase(RunPhase::Stopped);
        ended = RunPhase::Stopped;
        return ItemOutcome::Ended;
    }
    if (started && items[i].Install.Reboot == "1")
        return ItemOutcome::Restart;
    return ItemOutcome::Next;
}

} // namespace

int RefreshRunStatus(const ItemList& items, RunView& view) {
    int position = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const ITEM& item = items[i];
        if (item.Done == kCompleted || item.Done == kFailed) {
            view.SetRowStatus(
                i, Translate(item.Done == kCompleted ? kStatusCompleted : kStatusFailed));
            ++position;
        } else if (item.Selected == kSelectedYes) {
            view.SetRowStatus(i, Translate(kStatusPreparing));
        }
    }
    return position;
}

RunPhase RunInstallLoop(ItemList& items, const std::string& initialDir, RunControl& control,
                        RunActions& actions, RunView& view) {
    control.SetPhase(RunPhase::Running);
    const int checkedCount = CountSelected(items);
    view.ShowProgress(RefreshRunStatus(items, view), checkedCount);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].Selected != kSelectedYes || items[i].Done != kNotRun)
            continue;
        RunPhase ended = RunPhase::Running;
        switch (RunItem(items, i, initialDir, checkedCount, control, actions, view, ended)) {
        case ItemOutcome::Next:
            continue;
        case ItemOutcome::Restart:
            view.ShowMessageText(Translate(kRebootingMessage));
            ended = HandOverRestart(items, i, control, actions, view);
            break;
        case ItemOutcome::Ended:
            break;
        }
        view.RunEnded(ended);
        return ended;
    }
    view.RepaintList();
    control.SetPhase(RunPhase::Completed);
    actions.RemoveResume();
    view.RunEnded(RunPhase::Completed);
    return RunPhase::Completed;
}

int CountReboots(const ItemList& items) {
    int reboots = 0;
    for (const ITEM& item : items) {
        if (item.Selected != kSelectedYes)
            continue;
        if (item.Install.Reboot == "1")
            ++reboots;
        if (item.Uninstall.Reboot == "1" && item.UpgradeType != "0" && item.UpgradeType != "2")
            ++reboots;
    }
    return reboots;
}

std::string RebootQuestionText(int reboots) {
    return Translate(kRebootCountText) + std::to_string(reboots) + "   \n" +
           Translate(kInstallNowText);
}

std::string FinishedRunText(const ItemList& items) {
    std::string failed;
    for (const ITEM& item : items) {
        if (item.Selected == kSelectedYes && item.Done == kFailed)
            failed += "\n" + item.Title;
    }
    return failed.empty() ? Translate(kAllCompletedMessage)
                          : Translate(kSomeFailedMessage) + failed;
}
