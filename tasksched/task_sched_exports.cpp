// Exports of OvTaskSched.dll. Until the Task Scheduler code lands, both functions report
// failure (-1) so that a caller never believes a task was registered or deleted.
#include <windows.h>

extern "C" __declspec(dllexport) int WINAPI RegisterScheduledTask(LPCWSTR /*taskName*/,
                                                                  LPCWSTR /*programPath*/,
                                                                  LPCWSTR /*arguments*/) {
    return -1;
}

extern "C" __declspec(dllexport) int WINAPI DeleteScheduleTask(LPCWSTR /*taskName*/) {
    return -1;
}
