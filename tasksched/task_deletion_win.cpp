#include "tasksched/task_deletion_win.h"

#include "tasksched/com_text_win.h"
#include "tasksched/task_folder_session_win.h"
#include "tasksched/windows_version_win.h"

namespace tasksched {

namespace {

const StartFailures kStartFailures = {
    {2, "Failed to create an instance of ITaskService: %x"},
    {3, "ITaskService::Connect failed: %x"},
    {4, "\nCannot get Root Folder pointer: %x"},
    {5, "\nCannot create Orvo Folder pointer: %x"},
};
const StepFailure kListFailure = {6, nullptr};
const char kTaskDeleted[] = "\nTask: %S was deleted.";
const char kFolderDeleted[] = "\nFolder: %S was deleted.";

HRESULT DeleteFolder(ITaskFolder* root) {
    return PutText(kTaskFolderName, [&](BSTR name) { return root->DeleteFolder(name, 0); });
}

// Removes the folder when it holds no task. Where the service cannot count its tasks (Wine),
// the deletion is tried anyway: the service refuses to delete a folder that still holds tasks,
// and the line is printed only when the folder went.
void DeleteFolderIfEmpty(ITaskFolder* root, IRegisteredTaskCollection* tasks) {
    LONG count = 0;
    if (FAILED(tasks->get_Count(&count))) {
        if (SUCCEEDED(DeleteFolder(root)))
            ReportName(kFolderDeleted, kTaskFolderName);
        return;
    }
    if (count != 0)
        return;
    DeleteFolder(root);
    ReportName(kFolderDeleted, kTaskFolderName);
}

} // namespace

int DeleteTask(const wchar_t* taskName) {
    if (!IsVistaOrLater())
        return -1;
    TaskFolderSession session;
    if (const int code = OpenTaskFolder(kStartFailures, session))
        return code;
    // A missing task is no failure: the line is printed either way.
    PutText(taskName, [&](BSTR name) { return session.folder->DeleteTask(name, 0); });
    ReportName(kTaskDeleted, taskName);
    ComPtr<IRegisteredTaskCollection> tasks;
    const HRESULT hr = session.folder->GetTasks(0, tasks.put());
    if (FAILED(hr))
        return ReportFailure(kListFailure, hr);
    DeleteFolderIfEmpty(session.root.get(), tasks.get());
    return 0;
}

} // namespace tasksched
