// The start that registering and deleting share: COM security once per process, the Task
// Scheduler service, its root folder and our task folder "Orvo" (created when missing).
#pragma once

#include "tasksched/com_ptr_win.h"
#include "tasksched/task_diagnostics.h"
#include "tasksched/task_scheduler_ids_win.h"

namespace tasksched {

extern const wchar_t kTaskFolderName[]; // "Orvo"

// The two exported functions number and word the failures of this start differently.
struct StartFailures {
    StepFailure createService;
    StepFailure connect;
    StepFailure rootFolder;
    StepFailure taskFolder;
};

struct TaskFolderSession {
    ComPtr<ITaskService> service;
    ComPtr<ITaskFolder> root;
    ComPtr<ITaskFolder> folder; // "Orvo"
};

// Runs the start on a thread that has initialised COM. 0, or the code of the failed step
// (its message printed). Never uninitialises COM: the caller's thread owns its COM.
int OpenTaskFolder(const StartFailures& failures, TaskFolderSession& session);

} // namespace tasksched
