/*
 * Reads the OS version through GetVersionExW; a failed query counts as an older Windows.
 */
#include "tasksched/windows_version_win.h"

#include <windows.h>

namespace tasksched {

bool IsVistaOrLater() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info; // 276 bytes
    if (!GetVersionExW(&info))
        return false;
    return info.dwMajorVersion > 5;
}

} // namespace tasksched
