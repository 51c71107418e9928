// The library needs Task Scheduler 2.0: before Windows Vista it refuses to load, so a host
// gets a load failure instead of functions that cannot work.
#include <windows.h>

#include "tasksched/windows_version_win.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD reason, LPVOID /*reserved*/) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
    case DLL_THREAD_ATTACH:
        return tasksched::IsVistaOrLater() ? TRUE : FALSE;
    default:
        return TRUE;
    }
}
