#include "installer/engine/resume_win.h"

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

bool CopyInstallerFolder(const std::string& sourceFolder, const std::string& targetFolder) {
    const std::size_t cut = sourceFolder.find_last_of('\\');
    const std::string name = cut == std::string::npos ? sourceFolder : sourceFolder.substr(cut + 1);
    if (targetFolder + "\\" + name == sourceFolder)
        return true; // running from the copy already
    const std::string from = DoubleZeroList(sourceFolder);
    const std::string to = DoubleZeroList(targetFolder);
    SHFILEOPSTRUCTA operation = {};
    operation.wFunc = FO_COPY;
    operation.pFrom = from.c_str();
    operation.pTo = to.c_str();
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION;
    const int result = SHFileOperationA(&operation);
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
    RegKey key = OpenRunOnce(HKEY_LOCAL_MACHINE, false, KEY_ALL_ACCESS);
    return key && RegQueryValueExA(key.get(), kRestartRequestValue, nullptr, nullptr, nullptr,
                                   nullptr) == ERROR_SUCCESS;
}
