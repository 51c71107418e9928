// Fills a new task definition: author, settings, the trigger, the program to run, and the
// principal (the Users group, the run level).
#pragma once

#include "tasksched/logon_trigger_win.h"
#include "tasksched/task_scheduler_ids_win.h"

namespace tasksched {

// 0, or the code of the failed step (its message printed). The program path and the
// arguments are passed as they stand: the path is not quoted, the arguments not split.
// groupInPrincipal: the principal names the Users group by its SID (PutUsersGroup).
int DescribeTask(ITaskDefinition* definition, const wchar_t* programPath, const wchar_t* arguments,
                 AddTriggerFn addTrigger, bool& groupInPrincipal);

} // namespace tasksched
