// OvTaskSched.dll against Wine's Task Scheduler service, loaded by file name and called by its
// export names from a probe program (as the installer does), whose standard output holds the
// library's diagnostics and each call's result in order. Wine does not implement the log-on
// trigger, so registration ends at that step here; tasksched_steps_test reaches the steps after it.
#include "tests/tasksched/captured_run_win.h"
#include "tests/tasksched/task_store_win.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

#include <string>
#include <vector>

namespace {

// Holds one escaped backslash, so the folder path is \Orvo, just below the root.
const wchar_t kFolder[] = L"\\Orvo";
// Every task name the cases use; Wine cannot list a folder's tasks.
const std::vector<std::wstring> kTaskNames = {L"OrvoDrovane", L"Other"};

// Looks up each known name by path and keeps kTaskNames order, which the expected tasksAfter lists
// must follow.
std::vector<std::wstring> TasksInFolder() {
    std::vector<std::wstring> found;
    for (const std::wstring& name : kTaskNames)
        if (task_store::TaskExists((std::wstring(kFolder) + L"\\" + name).c_str()))
            found.push_back(name);
    return found;
}

// Output of the probe with the text-mode line ends made plain.
std::string Plain(std::string text) {
    // Same reduction as in StdoutCapture::Take: "a\r\nb" becomes "a\nb".
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    return text;
}

// Reaches a Unix path through Wine's Z: drive: "/tmp/probe" becomes Z:\tmp\probe.
std::string WinePath(const std::string& unixPath) {
    std::string out = "Z:";
    for (char c : unixPath)
        out += c == '/' ? '\\' : c;
    return out;
}

CapturedRun RunProbe(const std::string& steps) {
    // The command line is the probe, the library it loads and then the steps, joined by single
    // spaces without quoting.
    return RunCaptured(WinePath(PROBE_EXE) + " " + WinePath(TASKSCHED_DLL) + " " + steps);
}

// Every test begins and ends with the \Orvo folder and its known tasks removed, and the test
// thread holds COM for the whole run.
class TaskSchedLibrary : public testing::Test {
protected:
    void SetUp() override {
        // The test thread needs COM for task_store, and clearing the folder first removes whatever
        // an earlier run may have left.
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        task_store::RemoveFolder(kFolder, kTaskNames);
    }
    void TearDown() override {
        // Cleans up before CoUninitialize, while task_store can still use COM.
        task_store::RemoveFolder(kFolder, kTaskNames);
        CoUninitialize();
    }
};

// Describes one probe run: the tasks to seed, the steps, and what must follow.
struct ProbeCase {
    const char* name;
    std::vector<const wchar_t*> seeded; // tasks in "Orvo" before the run
    const char* steps;
    // Compared with the probe's output after Plain, so it uses "\n" line ends and starts with one.
    const char* transcript;
    // Names in kTaskNames order, as TasksInFolder returns them.
    std::vector<std::wstring> tasksAfter;
    bool folderAfter;
};

const char kSecurity[] = "\n[CoInitializeSecurity]";
const char kTriggerRefused[] = "\nCannot create the trigger: 80004001";

const std::vector<ProbeCase>& Cases() {
    // Built once on first use and shared by every later call.
    static const std::vector<ProbeCase> cases = {
        {"register stops at the log-on trigger that Wine lacks, after creating the folder",
         {},
         "com register OrvoDrovane C:\\Windows\\Drovane\\Drovane.exe 10",
         "\n[CoInitializeSecurity]\nCannot create the trigger: 80004001"
         "\n= RegisterScheduledTask 11",
         {},
         true},
        {"register deletes an older task of the same name first",
         {L"OrvoDrovane", L"Other"},
         "com register OrvoDrovane C:\\Windows\\Drovane\\Drovane.exe 10",
         "\n[CoInitializeSecurity]\nCannot create the trigger: 80004001"
         "\n= RegisterScheduledTask 11",
         {L"Other"},
         true},
        {"deleting a missing task prints the line and removes the folder it created",
         {},
         "com delete OrvoDrovane",
         "\n[CoInitializeSecurity]\nTask: OrvoDrovane was deleted.\nFolder: Orvo was deleted."
         "\n= DeleteScheduleTask 0",
         {},
         false},
        {"deleting the last task removes the folder",
         {L"OrvoDrovane"},
         "com delete OrvoDrovane",
         "\n[CoInitializeSecurity]\nTask: OrvoDrovane was deleted.\nFolder: Orvo was deleted."
         "\n= DeleteScheduleTask 0",
         {},
         false},
        {"deleting keeps the folder while another task is in it",
         {L"OrvoDrovane", L"Other"},
         "com delete OrvoDrovane",
         "\n[CoInitializeSecurity]\nTask: OrvoDrovane was deleted.\n= DeleteScheduleTask 0",
         {L"Other"},
         true},
        {"COM security is initialised once per process, also after a later failure",
         {},
         "com register OrvoDrovane C:\\x.exe 10 register OrvoDrovane C:\\x.exe 10 "
         "delete OrvoDrovane delete OrvoDrovane",
         "\n[CoInitializeSecurity]"
         "\nCannot create the trigger: 80004001\n= RegisterScheduledTask 11"
         "\nCannot create the trigger: 80004001\n= RegisterScheduledTask 11"
         "\nTask: OrvoDrovane was deleted.\nFolder: Orvo was deleted.\n= DeleteScheduleTask 0"
         "\nTask: OrvoDrovane was deleted.\nFolder: Orvo was deleted.\n= DeleteScheduleTask 0",
         {},
         false},
        {"refused COM security gives 1 to both functions and is tried again by the next call",
         {},
         "com deny-security register OrvoDrovane C:\\x.exe 10 deny-security delete OrvoDrovane "
         "delete OrvoDrovane",
         "\n[CoInitializeSecurity]\nCoInitializeSecurity failed: 80070005"
         "\n= RegisterScheduledTask 1"
         "\n[CoInitializeSecurity]\nCoInitializeSecurity failed: 80070005"
         "\n= DeleteScheduleTask 1"
         "\n[CoInitializeSecurity]"
         "\nTask: OrvoDrovane was deleted.\nFolder: Orvo was deleted.\n= DeleteScheduleTask 0",
         {},
         false},
        {"the caller's COM stays initialised after every failure",
         {},
         "com deny-security register OrvoDrovane C:\\x.exe 10 com-check "
         "register OrvoDrovane C:\\x.exe 10 com-check delete OrvoDrovane com-check",
         "\n[CoInitializeSecurity]\nCoInitializeSecurity failed: 80070005"
         "\n= RegisterScheduledTask 1\n= COM kept"
         "\n[CoInitializeSecurity]\nCannot create the trigger: 80004001"
         "\n= RegisterScheduledTask 11\n= COM kept"
         "\nTask: OrvoDrovane was deleted.\nFolder: Orvo was deleted.\n= DeleteScheduleTask 0"
         "\n= COM kept",
         {},
         false},
        {"without COM on the thread the two functions number the failure differently",
         {},
         "register OrvoDrovane C:\\x.exe 10 delete OrvoDrovane",
         "\n[CoInitializeSecurity]"
         "Failed to create an instance of ITaskService: 800401f0\n= RegisterScheduledTask 1"
         "Failed to create an instance of ITaskService: 800401f0\n= DeleteScheduleTask 2",
         {},
         false},
    };
    return cases;
}

TEST_F(TaskSchedLibrary, TranscriptAndTasksLeft) {
    for (const ProbeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each case starts with no folder at all, so its seeding and expected state do not depend
        // on the case before it.
        task_store::RemoveFolder(kFolder, kTaskNames);
        for (const wchar_t* name : c.seeded)
            ASSERT_TRUE(task_store::AddPlainTask(kFolder, name));
        const CapturedRun run = RunProbe(c.steps);
        ASSERT_TRUE(run.started);
        // Exit code 0 is expected even when a library call fails, because each call's result is
        // checked in the transcript instead.
        EXPECT_EQ(0u, run.exitCode);
        EXPECT_EQ(c.transcript, Plain(run.output));
        EXPECT_EQ(c.tasksAfter, TasksInFolder());
        // folderAfter tells a deleted folder apart from an empty one still in place, which
        // tasksAfter alone cannot do.
        EXPECT_EQ(c.folderAfter, task_store::FolderExists(kFolder));
    }
}

// A task registered by another program (as by an earlier run of the installer) is deleted by
// name, with its folder.
TEST_F(TaskSchedLibrary, DeletesTaskRegisteredElsewhere) {
    // The task is made through task_store, not by the library, so the probe meets it as another
    // program's task.
    ASSERT_TRUE(task_store::AddPlainTask(kFolder, L"OrvoDrovane"));
    // Reading the definition back proves the seeded task is registered before the delete runs.
    ASSERT_TRUE(task_store::ReadTask(L"\\Orvo\\OrvoDrovane").found);
    const CapturedRun run = RunProbe("com delete OrvoDrovane");
    EXPECT_EQ(0u, run.exitCode);
    EXPECT_FALSE(task_store::ReadTask(L"\\Orvo\\OrvoDrovane").found);
    // The folder goes too, since it held only this task.
    EXPECT_FALSE(task_store::FolderExists(kFolder));
}

} // namespace
