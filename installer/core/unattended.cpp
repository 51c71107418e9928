/*
 * Computes a finished run's exit code, the automatic answer to boxes in unattended runs, and the
 * arguments a resumed copy keeps, reading the switches through the command-line helpers.
 */
#include "installer/core/unattended.h"

#include "installer/catalogue/item_progress.h"
#include "installer/core/command_line.h"

namespace {

constexpr int kResultOk = 1;  // IDOK
constexpr int kResultYes = 6; // IDYES

// The "-i" argument as typed, found as the start-up finds it.
std::string ItemArgument(const std::vector<std::string>& args) {
    int number = 0;
    std::string found;
    ScanItemOption(args, number, found);
    return found;
}

void Append(std::string& text, const std::string& argument) {
    if (argument.empty())
        return;
    if (!text.empty())
        text += ' ';
    // An argument holding a blank is quoted whole: /log=C:\My Logs\a.txt becomes "/log=C:\My
    // Logs\a.txt".
    text += argument.find(' ') == std::string::npos ? argument : '"' + argument + '"';
}

} // namespace

int RunExitCode(const ItemList& items, bool restartRequested) {
    for (const ITEM& item : items) {
        // One ticked item that failed makes the run fail, whatever the restart request. Unticked
        // items are not counted.
        if (TickOf(item) == ItemTick::Ticked && DoneOf(item) == ItemDone::Failed)
            return kExitFailed;
    }
    return restartRequested ? kExitRestartNeeded : kExitSuccess;
}

int UnattendedQuestionAnswer(bool yesNo) {
    return yesNo ? kResultYes : kResultOk;
}

std::string ResumeExtraArguments(const std::vector<std::string>& args) {
    // The item argument comes first. Each switch found is appended after a blank, and an empty
    // item argument adds nothing.
    std::string extra = ItemArgument(args);
    if (HasQuietSwitch(args))
        Append(extra, kQuietSwitch);
    if (HasNoRestorePointSwitch(args))
        Append(extra, kNoRestorePointSwitch);
    const std::string log = LogCopyPath(args);
    if (!log.empty())
        Append(extra, kLogCopySwitch + log);
    return extra;
}
