/*
 * Begins and ends a driver-install system change through SRSetRestorePointA, found at run time in
 * srclient.dll in the system folder. Begin reads the state file first: a kept sequence number
 * means a change from before the restart is still open, so nothing is asked. Otherwise it begins a
 * change and writes down the number the system returned. End reads that number, clears it at once,
 * then ends or cancels the change with it. Every failure becomes a log line and an outcome value,
 * never an error for the caller.
 */
#include "installer/engine/restore_point_win.h"

#include "common/log_win.h"
#include "common/module_export_win.h"
#include "common/private_profile_win.h"
#include "common/trace_win.h"
#include "installer/engine/restore_point.h"

#include <windows.h>

#include <srrestoreptapi.h>

#include <cstring>

namespace {

using SetRestorePointFn = BOOL(WINAPI*)(PRESTOREPOINTINFOA, PSTATEMGRSTATUS);

constexpr char kLibraryName[] = "srclient.dll";
constexpr char kFunctionName[] = "SRSetRestorePointA";
// The most characters read for the kept number; ParseSequenceNumber refuses any text longer than
// 19 digits anyway.
constexpr std::size_t kSequenceChars = 32;

bool WindowsHasSystemRestore() {
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info)) {
        TraceFailure("GetVersionExA");
        return false;
    }
    return HasSystemRestore(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
}

// The system's own copy by its full path: a library of that name beside the installer or in
// the current folder must not stand in for it.
std::string SystemLibraryPath() {
    char folder[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryA(folder, MAX_PATH);
    // A result of MAX_PATH or more is the size the folder would need, so the buffer holds no
    // usable path.
    if (n == 0 || n >= MAX_PATH) {
        TraceFailure("GetSystemDirectoryA");
        return {};
    }
    return std::string(folder) + "\\" + kLibraryName;
}

// Looked up only where System Restore exists; the library stays loaded, like the other outside
// libraries. Null (after its log line) when there is none to call.
SetRestorePointFn FindSetRestorePoint(const std::string& library) {
    if (!WindowsHasSystemRestore()) {
        LogEvent("Restore point: this Windows has no System Restore");
        return nullptr;
    }
    HMODULE module = library.empty() ? nullptr : LoadLibraryA(library.c_str());
    if (!module) {
        LogEvent("Restore point: " + library + " not loaded: " + ErrorDescription(GetLastError()));
        return nullptr;
    }
    const auto function = ModuleExport<SetRestorePointFn>(module, kFunctionName);
    if (!function)
        LogEvent("Restore point: " + library + " has no " + kFunctionName);
    return function;
}

// The empty default fails to parse, so a missing key, an empty value or a damaged text all count
// as no open change and leave number alone.
bool ReadOpenSequence(const std::string& stateFile, INT64& number) {
    std::int64_t read = 0;
    const std::string text = SystemProfile().ReadString(
        stateFile, kRestorePointSection, kRestorePointSequenceKey, "", kSequenceChars);
    if (!ParseSequenceNumber(text, read))
        return false;
    number = read;
    return true;
}

void KeepSequence(const std::string& stateFile, const std::string& text) {
    SystemPrivateProfile profile;
    if (!profile.WriteString(stateFile, kRestorePointSection, kRestorePointSequenceKey, text))
        LogEvent("Restore point: the sequence number could not be kept in " + stateFile);
}

// One call of the system's function; the system's status and its text go to the log on a no.
bool SetRestorePoint(SetRestorePointFn function, DWORD event, DWORD type, INT64 sequence,
                     STATEMGRSTATUS& status) {
    RESTOREPOINTINFOA point = {};
    point.dwEventType = event;
    point.dwRestorePtType = type;
    point.llSequenceNumber = sequence;
    // The zeroed struct keeps the last description byte zero, since strncpy writes at most
    // MAX_DESC - 1 characters.
    std::strncpy(point.szDescription, kRestorePointDescription, MAX_DESC - 1);
    status = {};
    if (function(&point, &status))
        return true;
    LogEvent("Restore point: the system refused: status " + ErrorDescription(status.nStatus));
    return false;
}

} // namespace

RestorePointOutcome BeginDriverRestorePointWith(const std::string& stateFile,
                                                const std::string& library) {
    INT64 open = 0;
    // Checked before the library is looked up, so the copy resumed after a restart never begins a
    // second change over the open one.
    if (ReadOpenSequence(stateFile, open)) {
        LogEvent("Restore point: the change begun before the restart stays open (sequence " +
                 SequenceNumberText(open) + ")");
        return RestorePointOutcome::AlreadyOpen;
    }
    const SetRestorePointFn function = FindSetRestorePoint(library);
    if (!function)
        return RestorePointOutcome::NoSystemRestore;
    STATEMGRSTATUS status;
    // A begin passes sequence 0; the system's answer in status carries the new change's number,
    // which End later passes back.
    if (!SetRestorePoint(function, BEGIN_SYSTEM_CHANGE, DEVICE_DRIVER_INSTALL, 0, status))
        return RestorePointOutcome::Refused;
    // A negative number would be kept as empty text, which the next read takes as no open change.
    KeepSequence(stateFile, SequenceNumberText(status.llSequenceNumber));
    LogEvent("Restore point \"" + std::string(kRestorePointDescription) + "\" begun (sequence " +
             SequenceNumberText(status.llSequenceNumber) + ")");
    return RestorePointOutcome::Begun;
}

RestorePointOutcome EndDriverRestorePointWith(const std::string& stateFile, bool nothingInstalled,
                                              const std::string& library) {
    INT64 open = 0;
    if (!ReadOpenSequence(stateFile, open))
        return RestorePointOutcome::NothingOpen;
    // Cleared first: a change that cannot be ended is not tried again by every later run.
    KeepSequence(stateFile, "");
    const SetRestorePointFn function = FindSetRestorePoint(library);
    if (!function)
        return RestorePointOutcome::NoSystemRestore;
    STATEMGRSTATUS status;
    // With nothingInstalled the change is cancelled rather than ended, so the system keeps no
    // point for a run that installed nothing.
    const DWORD type = nothingInstalled ? CANCELLED_OPERATION : DEVICE_DRIVER_INSTALL;
    if (!SetRestorePoint(function, END_SYSTEM_CHANGE, type, open, status))
        return RestorePointOutcome::Refused;
    LogEvent(std::string("Restore point ") +
             (nothingInstalled ? "cancelled: nothing was installed" : "ended") + " (sequence " +
             SequenceNumberText(open) + ")");
    return RestorePointOutcome::Ended;
}

RestorePointOutcome BeginDriverRestorePoint(const std::string& stateFile) {
    // The library is always named by the system folder's full path; an empty path, when that
    // folder cannot be read, ends as NoSystemRestore.
    return BeginDriverRestorePointWith(stateFile, SystemLibraryPath());
}

RestorePointOutcome EndDriverRestorePoint(const std::string& stateFile, bool nothingInstalled) {
    return EndDriverRestorePointWith(stateFile, nothingInstalled, SystemLibraryPath());
}
