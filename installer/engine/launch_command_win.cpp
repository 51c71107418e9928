#include "installer/engine/launch_command_win.h"

#include "common/log_win.h"
#include "common/trace_win.h"
#include "installer/detection/registry_path_win.h"
#include "installer/engine/launch_command.h"

#include <shellapi.h>

ScopedHandle LaunchCommand(const std::string& command) {
    const LaunchParts parts = SplitLaunchCommand(command);
    const std::string file = NormalizePath(parts.File);
    const std::string what = "Command " + command + ": " + parts.Verb + " '" + file + "' with '" +
                             parts.Parameters + "' in folder '" + parts.Folder + "'";
    if (file.empty()) {
        LogEvent(what + ": not started (no program named)");
        return {};
    }

    // A thread message (finish type 3) posted by a quick installer is lost when the waiting
    // thread has no message queue yet; peeking creates it before the installer runs.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);

    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    // No error box from the shell: the worker thread must not block on a dialog, and the run
    // loop reports the failed start itself.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = nullptr;
    info.lpVerb = parts.Verb.c_str();
    info.lpFile = file.c_str();
    info.lpParameters = parts.Parameters.c_str();
    info.lpDirectory = parts.Folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&info)) {
        LogEvent(what + ": not started: " + ErrorDescription(GetLastError()));
        return {};
    }
    LogEvent(what + (info.hProcess ? ": started" : ": no new process started"));
    return ScopedHandle(info.hProcess);
}
