// The two entry points of OvTaskSched.dll, bound by name after a load by file name. The
// library stays loaded until the process ends.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

constexpr char kTaskLibraryName[] = "OvTaskSched.dll";

// Shows a message box: owner, text, caption, MB_ flags. The program shows real boxes; tests
// record them.
using MessageBoxFn =
    std::function<void(HWND owner, const std::string& text, const std::string& caption, UINT)>;
void ShowSystemBox(HWND owner, const std::string& text, const std::string& caption, UINT flags);

class TaskSchedBinding {
public:
    TaskSchedBinding(std::string title, MessageBoxFn showBox)
        : title_(std::move(title)), showBox_(std::move(showBox)) {}
    // An empty path is OvTaskSched.dll beside the running program. False, after its message
    // box, when the library or one of its two functions is missing.
    bool Load(const std::string& path);
    // The library's own result codes (0 success); -1 when not loaded.
    int DeleteTask(const std::string& name) const;
    int RegisterTask(const std::string& name, const std::string& programPath,
                     const std::string& arguments) const;

private:
    using DeleteFn = int(WINAPI*)(LPCWSTR);
    using RegisterFn = int(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR);
    void LoadFailed(const std::string& what) const;

    std::string title_;
    MessageBoxFn showBox_;
    DeleteFn delete_ = nullptr;
    RegisterFn register_ = nullptr;
};
