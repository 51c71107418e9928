// Looks into (and seeds) Wine's Task Scheduler from a test, independently of the library under
// test. The calling thread must have initialised COM.
#pragma once

#include <string>
#include <vector>

namespace task_store {

// What a registered task's definition says, as read back from the service. Wine stores a
// task without its triggers and actions, so only these survive the registration there.
struct TaskReadBack {
    bool found = false;
    std::wstring author;
    bool startWhenAvailable = false;
};

bool FolderExists(const wchar_t* folderPath);
// Wine cannot count or list a folder's tasks, so tasks are looked up by path.
bool TaskExists(const wchar_t* taskPath);
TaskReadBack ReadTask(const wchar_t* taskPath);
// Registers a task without triggers that runs notepad, creating the folder when missing.
bool AddPlainTask(const wchar_t* folderPath, const wchar_t* taskName);
// Deletes the named tasks of the folder and the folder itself.
void RemoveFolder(const wchar_t* folderPath, const std::vector<std::wstring>& taskNames);

} // namespace task_store
