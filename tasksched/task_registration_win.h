// Registers (creates or replaces) a task in the folder "Orvo" that runs a program.
#pragma once

#include "tasksched/logon_trigger_win.h"

namespace tasksched {

// -1 before Vista, 0 on success, otherwise the code of the failed step (its message printed).
// addTrigger is AddLogonTrigger for the exported function; tests pass a trigger that Wine
// implements, to reach the steps after it.
int RegisterTask(const wchar_t* taskName, const wchar_t* programPath, const wchar_t* arguments,
                 AddTriggerFn addTrigger);

} // namespace tasksched
