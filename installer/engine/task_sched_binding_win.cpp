/*
 * Loads the task-scheduling library, binds its delete and register entry points by name, and
 * forwards calls to them with each text argument turned from system code page text into UTF-16.
 * DeleteTask and RegisterTask do nothing and return -1 until a Load has bound their function. A
 * failed Load reports through the injected box function, adding the Windows error code in hex.
 */
#include "installer/engine/task_sched_binding_win.h"
#include "common/message_box_win.h"

#include "common/file_system_win.h"
#include "common/module_export_win.h"

#include <cstdio>
#include <vector>

namespace {

// 8-bit text of the system code page as a UTF-16 string with one terminating zero.
std::wstring Wide(const std::string& text) {
    if (text.empty())
        return std::wstring();
    // A first call with no buffer asks for the size in wide characters; with input length -1 that
    // count includes the terminating zero.
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::vector<wchar_t> buffer(static_cast<size_t>(n));
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, buffer.data(), n);
    // Built from the zero-terminated buffer, so the string itself holds no trailing zero; c_str
    // supplies one.
    return std::wstring(buffer.data());
}

} // namespace

void ShowSystemBox(HWND owner, const std::string& text, const std::string& caption, UINT flags) {
    ShowMessageBox(owner, text, caption, flags);
}

void TaskSchedBinding::LoadFailed(const std::string& what) const {
    char code[16];
    // Formats the last Windows error as eight upper-case hex digits, e.g. 5 becomes 00000005,
    // appended right after "Failed:".
    std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(GetLastError()));
    // With no box function set, the failure is silent and only the false result tells of it.
    if (showBox_)
        showBox_(nullptr, what + " Failed:" + code, title_, MB_OK | MB_ICONERROR);
}

bool TaskSchedBinding::Load(const std::string& path) {
    // An empty path means the library file in the program's own folder.
    const std::string file = path.empty() ? ProgramFolder() + "\\" + kTaskLibraryName : path;
    // Never freed: the entry points stay valid until the process ends.
    HMODULE module = LoadLibraryA(file.c_str());
    if (!module) {
        LoadFailed("Loading " + file);
        return false;
    }
    delete_ = ModuleExport<DeleteFn>(module, "DeleteScheduleTask");
    register_ = ModuleExport<RegisterFn>(module, "RegisterScheduledTask");
    if (!delete_ || !register_) {
        LoadFailed("Loading function of " + file);
        return false;
    }
    return true;
}

int TaskSchedBinding::DeleteTask(const std::string& name) const {
    // Not bound, because Load was never called or did not find this entry point.
    if (!delete_)
        return -1;
    return delete_(Wide(name).c_str());
}

int TaskSchedBinding::RegisterTask(const std::string& name, const std::string& programPath,
                                   const std::string& arguments) const {
    if (!register_)
        return -1;
    // Each Wide temporary lives until the whole expression ends, so the three pointers stay valid
    // through the call.
    return register_(Wide(name).c_str(), Wide(programPath).c_str(), Wide(arguments).c_str());
}
