#include "tasksched/task_registration_win.h"

#include "tasksched/com_text_win.h"
#include "tasksched/task_definition_win.h"
#include "tasksched/task_folder_session_win.h"
#include "tasksched/task_principal_win.h"
#include "tasksched/windows_version_win.h"

namespace tasksched {

namespace {

const StartFailures kStartFailures = {
    {1, "Failed to create an instance of ITaskService: %x"},
    {2, "ITaskService::Connect failed: %x"},
    {3, "Cannot get Root Folder pointer: %x"},
    {4, "Cannot create Orvo Folder pointer: %x"},
};
const StepFailure kNewTaskFailure = {5, "Failed to create a task definition: %x"};
const StepFailure kSaveFailure = {22, "\nError saving the Task : %x"};
const char kSuccess[] = "\n Success! Task successfully registered. ";

// The old task usually does not exist; whether it did is of no interest.
void DeleteOldTask(ITaskFolder* folder, const wchar_t* taskName) {
    PutText(taskName, [&](BSTR name) { return folder->DeleteTask(name, 0); });
}

// Any user of the group Users may run it, with no password stored. The group is the
// definition's principal's when that took its SID; no user named here then, since a name given
// here would take priority over it.
int SaveTask(ITaskFolder* folder, const wchar_t* taskName, ITaskDefinition* definition,
             bool groupInPrincipal) {
    const ComVariant user = groupInPrincipal ? ComVariant() : ComVariant::Text(kUsersGroupName);
    const ComVariant password;
    const ComVariant sddl = ComVariant::Text(L"");
    HRESULT hr = user.ok() && sddl.ok() ? S_OK : E_OUTOFMEMORY;
    ComPtr<IRegisteredTask> registered;
    if (SUCCEEDED(hr)) {
        hr = PutText(taskName, [&](BSTR name) {
            return folder->RegisterTaskDefinition(name, definition, TASK_CREATE_OR_UPDATE,
                                                  user.get(), password.get(), TASK_LOGON_GROUP,
                                                  sddl.get(), registered.put());
        });
    }
    if (FAILED(hr))
        return ReportFailure(kSaveFailure, hr);
    return 0;
}

} // namespace

int RegisterTask(const wchar_t* taskName, const wchar_t* programPath, const wchar_t* arguments,
                 AddTriggerFn addTrigger) {
    if (!IsVistaOrLater())
        return -1;
    TaskFolderSession session;
    if (const int code = OpenTaskFolder(kStartFailures, session))
        return code;
    DeleteOldTask(session.folder.get(), taskName);
    ComPtr<ITaskDefinition> definition;
    const HRESULT hr = session.service->NewTask(0, definition.put());
    session.service.reset();
    if (FAILED(hr))
        return ReportFailure(kNewTaskFailure, hr);
    bool groupInPrincipal = false;
    if (const int code =
            DescribeTask(definition.get(), programPath, arguments, addTrigger, groupInPrincipal))
        return code;
    if (const int code =
            SaveTask(session.folder.get(), taskName, definition.get(), groupInPrincipal))
        return code;
    ReportText(kSuccess);
    return 0;
}

} // namespace tasksched
