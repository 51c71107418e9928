/*
 * Copies the DMI library's kernel driver from the launcher folder into the DRIVERS directory of
 * the given or looked-up system folder.
 */
#include "launcher/dmi/dmi_driver_win.h"

#include "common/trace_win.h"

#include <windows.h>

void InstallDmiDriver(const std::string& launcherFolder, const std::string& systemFolder) {
    std::string system = systemFolder;
    if (system.empty()) {
        char buffer[MAX_PATH] = {};
        UINT length = GetSystemDirectoryA(buffer, MAX_PATH);
        // Zero means the call failed, a value at or above MAX_PATH that the buffer was too small;
        // both end without copying.
        if (length == 0 || length >= MAX_PATH) {
            TraceFailure("GetSystemDirectoryA");
            return;
        }
        system.assign(buffer, length);
    }
    // One trailing backslash is dropped so the joined paths have no doubled separator.
    if (!system.empty() && system.back() == '\\')
        system.pop_back();
    const std::string source = launcherFolder + "\\" + kDmiDriverName;
    const std::string target = system + "\\DRIVERS\\" + kDmiDriverName;
    // An earlier copy stays: the driver may be in use.
    if (!CopyFileA(source.c_str(), target.c_str(), TRUE))
        TraceFailure("CopyFileA ORVOHWIO.SYS");
    // Runs even after a failed copy, so an earlier copy's attributes are reset too.
    SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_ARCHIVE);
}
