// Windows XP (reported by a WINEARCH=win32 prefix): the library refuses to load, and its
// functions, were they reached anyway, answer -1 without printing or touching COM.
#include "tasksched/logon_trigger_win.h"
#include "tasksched/task_deletion_win.h"
#include "tasksched/task_registration_win.h"
#include "tests/tasksched/stdout_capture_win.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

std::string WinePath(const std::string& unixPath) {
    std::string out = "Z:";
    for (char c : unixPath)
        out += c == '/' ? '\\' : c;
    return out;
}

TEST(TaskSchedOnXp, LibraryRefusesToLoad) {
    SetLastError(0);
    HMODULE library = LoadLibraryA(WinePath(TASKSCHED_DLL).c_str());
    const DWORD error = GetLastError();
    EXPECT_EQ(nullptr, library);
    EXPECT_EQ(static_cast<DWORD>(ERROR_DLL_INIT_FAILED), error);
}

TEST(TaskSchedOnXp, FunctionsAnswerMinusOneSilently) {
    StdoutCapture capture;
    EXPECT_EQ(-1, tasksched::RegisterTask(L"OrvoDrovane", L"C:\\x.exe", L"10",
                                          tasksched::AddLogonTrigger));
    EXPECT_EQ(-1, tasksched::DeleteTask(L"OrvoDrovane"));
    EXPECT_EQ("", capture.Take());
}

} // namespace
