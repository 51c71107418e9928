// Drovane process entry. Every path ends with exit code 0, unless "/quiet" asks for the
// unattended codes.
#include "common/last_resort_win.h"
#include "common/log_win.h"
#include "common/message_box_win.h"
#include "installer/core/app_start_win.h"
#include "installer/core/command_line.h"

#include <windows.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr char kErrorCaption[] = "Orvo Drovane";
constexpr char kLogFileName[] = "Drovane.log";

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Exceptions of window procedures and the worker thread never reach the handlers below.
    InstallLastResort(kErrorCaption, 0);
    StartLog(kLogFileName, "window");
    try {
        std::vector<std::string> args;
        for (int index = 1; index < __argc; ++index)
            args.emplace_back(__argv[index]);
        // "/log=PATH": the lines of this run go to that file as well.
        const std::string logCopy = LogCopyPath(args);
        if (!logCopy.empty())
            AddLogCopy(logCopy);
        LogEvent(std::string("Drovane started: ") + GetCommandLineA());
        return RunDrovane(instance, args);
    } catch (const std::exception& error) {
        ShowMessageBox(nullptr, error.what(), kErrorCaption, MB_OK | MB_ICONSTOP);
    } catch (...) {
        ShowMessageBox(nullptr, "Unexpected error.", kErrorCaption, MB_OK | MB_ICONSTOP);
    }
    return 0;
}
