// Waiting for the end of an item action by its finish rule: a registry value or key, the
// windows of the installer and their processes, a registered window message, or the time-out.
// Runs on the calling thread (the run loop's worker thread) and blocks it.
#pragma once

#include "installer/catalogue/item.h"
#include "common/owned_handle_win.h"

#include <windows.h>

#include <atomic>
#include <string>

constexpr DWORD kFinishPollIntervalMs = 1000;

struct FinishWaitOptions {
    // Pause after each check of the rule; the installer keeps one second.
    DWORD PollIntervalMs = kFinishPollIntervalMs;
    // When set and true, the wait gives up within a few tens of milliseconds.
    const std::atomic<bool>* Stop = nullptr;
};

enum class FinishWaitResult {
    NotWaited, // finish type -1
    RuleHeld,  // the finish rule was met
    TimedOut,  // the time-out passed first; still a normal end of the action
    Stopped,   // the stop flag ended the wait
};

FinishWaitResult WaitForFinishResult(const FinishTerm& action,
                                     const FinishWaitOptions& options = {});

// False only for finish type -1; true when the rule held, the time-out passed or the wait
// was stopped.
bool WaitForFinish(const FinishTerm& action, const FinishWaitOptions& options = {});

// The process of the first top-level window (hidden ones included, in Z order) whose class is
// className and whose text contains caption; an empty name matches anything, but not both.
ScopedHandle FindInstallerProcess(const std::string& className, const std::string& caption);
