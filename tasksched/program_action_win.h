// The task's one action: start the program with its arguments.
#pragma once

#include "tasksched/task_scheduler_ids_win.h"

namespace tasksched {

// Adds the program action to the definition's action collection; 0 or the code of the failed
// step (its message printed). The path is not quoted and the arguments not split.
int AddProgramAction(IActionCollection* actions, const wchar_t* programPath,
                     const wchar_t* arguments);

} // namespace tasksched
