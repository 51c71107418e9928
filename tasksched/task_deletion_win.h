// Deletes a task from the folder "Orvo", and the folder when no task is left in it.
#pragma once

namespace tasksched {

// -1 before Vista, 0 when done (also when there was no such task), otherwise the code of the
// failed step (its message printed).
int DeleteTask(const wchar_t* taskName);

} // namespace tasksched
