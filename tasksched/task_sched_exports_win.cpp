// Exports of OvTaskSched.dll, bound by their plain names (stdcall, undecorated). The calling
// thread must have initialised COM; the library leaves the thread's COM as it found it.
#include <windows.h>

#include "tasksched/logon_trigger_win.h"
#include "tasksched/task_deletion_win.h"
#include "tasksched/task_registration_win.h"

extern "C" __declspec(dllexport) int WINAPI
    RegisterScheduledTask(LPCWSTR taskName, LPCWSTR programPath, LPCWSTR arguments) {
    return tasksched::RegisterTask(taskName, programPath, arguments, tasksched::AddLogonTrigger);
}

extern "C" __declspec(dllexport) int WINAPI DeleteScheduleTask(LPCWSTR taskName) {
    return tasksched::DeleteTask(taskName);
}
