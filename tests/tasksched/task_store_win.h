// Looks into (and seeds) Wine's Task Scheduler from a test, independently of the library under
// test. The calling thread must have initialised COM.
#pragma once

#include "tasksched/task_scheduler_ids_win.h"

#include <string>
#include <vector>

namespace task_store {

// What a registered task's definition says, as read back from the service.
struct TaskReadBack {
    bool found = false;
    std::wstring author;
    std::wstring path;
    std::wstring arguments;
    bool startWhenAvailable = false;
    long triggerCount = -1;
    long actionCount = -1;
    std::wstring xml;
};

// Reads a definition object (one from the service, or one about to be registered).
TaskReadBack ReadDefinition(ITaskDefinition* definition);

bool FolderExists(const wchar_t* folderPath);
// Wine cannot count or list a folder's tasks, so tasks are looked up by path.
bool TaskExists(const wchar_t* taskPath);
TaskReadBack ReadTask(const wchar_t* taskPath);
// Registers a task without triggers that runs notepad, creating the folder when missing.
bool AddPlainTask(const wchar_t* folderPath, const wchar_t* taskName);
// Deletes the named tasks of the folder and the folder itself.
void RemoveFolder(const wchar_t* folderPath, const std::vector<std::wstring>& taskNames);

} // namespace task_store
