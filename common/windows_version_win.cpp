/*
 * Decides Vista or later from the major version that GetVersionExA reports, using the extended
 * structure.
 */
#include "common/windows_version_win.h"

#include "common/trace_win.h"

#include <windows.h>

bool IsVistaOrLater() {
    OSVERSIONINFOEXA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) {
        TraceFailure("GetVersionExA");
        return false;
    }
    return info.dwMajorVersion >= 6;
}
