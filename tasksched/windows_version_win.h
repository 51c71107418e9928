// The library works only on Windows Vista and later (Task Scheduler 2.0).
#pragma once

namespace tasksched {

// True when GetVersionEx reports a major version above 5; false when it fails.
bool IsVistaOrLater();

} // namespace tasksched
