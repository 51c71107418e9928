/*
 * Turns the session's events, the ticked items at Go, each item's outcome and the final phase into
 * one log line each. Local helpers name the phases and the item outcomes.
 */
#include "installer/core/run_log_win.h"

#include "common/log_win.h"
#include "installer/catalogue/item_progress.h"

namespace {

const char* PhaseName(RunPhase phase) {
    switch (phase) {
    case RunPhase::NotRunning:
        return "not running";
    case RunPhase::Running:
        // A run still in the Running phase when it ends is logged as handed to a restart.
        return "handed over to a restart";
    case RunPhase::Stopped:
        return "stopped";
    case RunPhase::Completed:
        return "completed";
    }
    // A value that matches no case is logged as "?".
    return "?";
}

const char* DoneName(const ITEM& item) {
    switch (DoneOf(item)) {
    case ItemDone::NotRun:
        return "not run";
    case ItemDone::Completed:
        return "completed";
    case ItemDone::Failed:
        return "failed";
    case ItemDone::Unknown:
        // Unknown and any value that matches no case are both logged as "unknown".
        break;
    }
    return "unknown";
}

} // namespace

void LogRunEvent(RunState from, RunEvent event, RunState to) {
    LogEvent(LogText() << "Run: " << RunEventName(event) << " (" << RunStateName(from) << " -> "
                       << RunStateName(to) << ")");
}

void LogRunStart(const ItemList& items, int reboots, const char* how) {
    LogText line;
    line << how << ": ticked";
    for (const ITEM& item : items) {
        // Only Ticked items are listed. Undecided and unticked items are left out.
        if (TickOf(item) == ItemTick::Ticked)
            line << " (" << item.Number << ") " << item.Title << ";";
    }
    // A negative count, such as -1, leaves the restart figure out of the line.
    if (reboots >= 0)
        line << " restarts needed: " << reboots;
    LogEvent(line);
}

void LogItemProgress(const ITEM& item) {
    LogEvent(LogText() << "Item (" << item.Number << ") " << item.Title << ": " << DoneName(item)
                       << ", uninstall step " << item.isUninstalled << ", installed version '"
                       << item.OldVersion << "'");
}

void LogRunEnded(RunPhase phase) {
    LogEvent(LogText() << "Run ended: " << PhaseName(phase));
}
