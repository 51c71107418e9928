// The task's one trigger: any user's log-on.
#pragma once

#include "tasksched/task_scheduler_ids_win.h"

namespace tasksched {

// Adds a trigger to the definition's trigger collection; 0 or the code of the failed step.
using AddTriggerFn = int (*)(ITriggerCollection* triggers);

// Adds the log-on trigger (no user named, so any user's log-on fires it). It gets no end
// boundary: the task must keep firing until the installer deletes it.
int AddLogonTrigger(ITriggerCollection* triggers);

} // namespace tasksched
