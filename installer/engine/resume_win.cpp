#include "installer/engine/resume_win.h"

#include "common/ascii_text.h"
#include "common/module_export_win.h"
#include "common/owned_handle_win.h"
#include "common/trace_win.h"

#include <objbase.h>
#include <shellapi.h>

namespace {

constexpr char kRunOnceKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

RegKey OpenRunOnce(HKEY root, bool create, REGSAM access) {
    HKEY key = nullptr;
    LONG status =
        create ? RegCreateKeyExA(root, kRunOnceKey, 0, nullptr, 0, access, nullptr, &key, nullptr)
               : RegOpenKeyExA(root, kRunOnceKey, 0, access, &key);
    if (status != ERROR_SUCCESS) {
        TraceFailureCode("RunOnce key", static_cast<unsigned long>(status));
        return RegKey();
    }
    return RegKey(key);
}

// Each thread that touches the task initialises COM for itself and never uninitialises it.
bool StartCom(const ResumeContext& context) {
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(hr))
        return true;
    if (context.showBox)
        context.showBox(context.owner, kCoInitializeFailedText, context.title,
                        MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// The list of one path that SHFileOperation takes: ended by two zero characters.
std::string DoubleZeroList(const std::string& path) {
    return path + std::string(2, '\0');
}

using GetLongPathNameFn = DWORD(WINAPI*)(LPCSTR, LPSTR, DWORD);

// The long form of a path (a short 8.3 name such as DROVAN~1 spelled out); the path as it
// stands where the system cannot say, and on Windows 95 and NT 4, which lack the function.
std::string LongPath(const std::string& path) {
    const auto getLongPathName =
        ModuleExport<GetLongPathNameFn>(GetModuleHandleA("kernel32.dll"), "GetLongPathNameA");
    if (!getLongPathName)
        return path;
    char buffer[MAX_PATH] = {};
    const DWORD length = getLongPathName(path.c_str(), buffer, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string(buffer, length) : path;
}

bool SetShutdownPrivilege(HANDLE token, bool enable) {
    TOKEN_PRIVILEGES privileges = {};
    if (!LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid))
        return false;
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : 0;
    AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    return GetLastError() == ERROR_SUCCESS;
}

} // namespace

bool IsCopyFolder(const std::string& sourceFolder, const std::string& targetFolder) {
    const std::size_t cut = sourceFolder.find_last_of('\\');
    const std::string name = cut == std::string::npos ? sourceFolder : sourceFolder.substr(cut + 1);
    const std::string copy = targetFolder + "\\" + name;
    // Folder names compare as the file system does: without regard to case, and a short name
    // equal to its long form.
    return EqualsNoCase(copy, sourceFolder) || EqualsNoCase(LongPath(copy), LongPath(sourceFolder));
}

bool CopyInstallerFolder(const std::string& sourceFolder, const std::string& targetFolder) {
    if (IsCopyFolder(sourceFolder, targetFolder))
        return true; // running from the copy already
    const std::string from = DoubleZeroList(sourceFolder);
    const std::string to = DoubleZeroList(targetFolder);
    SHFILEOPSTRUCTA operation = {};
    operation.wFunc = FO_COPY;
    operation.pFrom = from.c_str();
    operation.pTo = to.c_str();
    // The shell's own error boxes, and the system's "no disk" box for a CD taken out, could
    // hide under the topmost main window and leave the copy waiting: the caller tells the user.
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
    const UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    const int result = SHFileOperationA(&operation);
    SetErrorMode(previousMode);
    if (result != 0)
        TraceFailureCode("SHFileOperationA", static_cast<unsigned long>(result));
    return result == 0;
}

bool RegisterResume(const ResumeContext& context, const ResumeCommand& command) {
    if (!context.vistaOrLater) {
        RegKey key = OpenRunOnce(HKEY_CURRENT_USER, true, KEY_ALL_ACCESS);
        const std::string line = command.Line();
        return key && RegSetValueExA(key.get(), kResumeEntryName, 0, REG_SZ,
                                     reinterpret_cast<const BYTE*>(line.c_str()),
                                     static_cast<DWORD>(line.size() + 1)) == ERROR_SUCCESS;
    }
    if (!StartCom(context))
        return false;
    TaskSchedBinding library(context.title, context.showBox);
    if (!library.Load(context.libraryPath))
        return false;
    return library.RegisterTask(kResumeEntryName, command.programPath, command.arguments) == 0;
}

bool RemoveResume(const ResumeContext& context) {
    if (!context.vistaOrLater) {
        RegKey key = OpenRunOnce(HKEY_CURRENT_USER, true, KEY_ALL_ACCESS);
        if (!key)
            return false;
        const LONG status = RegDeleteValueA(key.get(), kResumeEntryName);
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    if (!StartCom(context))
        return false;
    TaskSchedBinding library(context.title, context.showBox);
    return library.Load(context.libraryPath) && library.DeleteTask(kResumeEntryName) == 0;
}

bool RestartMachine(const std::string& platformName) {
    const UINT flags = EWX_REBOOT | EWX_FORCE;
    if (platformName.find("NT") == std::string::npos)
        return ExitWindowsEx(flags, 0) != FALSE;
    HANDLE raw = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &raw)) {
        TraceFailure("OpenProcessToken");
        return false;
    }
    ScopedHandle token(raw);
    bool restarted = false;
    if (SetShutdownPrivilege(token.get(), true))
        restarted = ExitWindowsEx(flags, 0) != FALSE;
    SetShutdownPrivilege(token.get(), false);
    return restarted;
}

bool IsRestartRequested() {
    // A 64-bit installer leaves its request in the 64-bit view, a 32-bit one in ours; reading
    // needs no more than read access. The last try names no view: Windows before XP refuses
    // the view flags.
    const REGSAM views[] = {KEY_WOW64_64KEY, KEY_WOW64_32KEY, 0};
    for (REGSAM view : views) {
        RegKey key = OpenRunOnce(HKEY_LOCAL_MACHINE, false, KEY_QUERY_VALUE | view);
        if (key && RegQueryValueExA(key.get(), kRestartRequestValue, nullptr, nullptr, nullptr,
                                    nullptr) == ERROR_SUCCESS)
            return true;
    }
    return false;
}
