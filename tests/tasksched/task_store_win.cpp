/*
 * Reaches the Task Scheduler service directly for the tests. Each public function connects anew,
 * opens folders by path, and then reports on, reads back or changes tasks, with no state kept
 * between calls. Failures come back as false or an unfound result, or are ignored; no function
 * returns an error code.
 */
#include "tests/tasksched/task_store_win.h"

#include "tasksched/com_ptr_win.h"
#include "tasksched/com_text_win.h"
#include "tasksched/task_scheduler_ids_win.h"

namespace task_store {

namespace {

ComPtr<ITaskService> Connect() {
    ComPtr<ITaskService> service;
    if (FAILED(CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER,
                                IID_ITaskService, service.put_void())))
        return {};
    // Empty VARIANTs ask Connect for the local machine and the current user.
    const ComVariant empty;
    if (FAILED(service->Connect(empty.get(), empty.get(), empty.get(), empty.get())))
        return {};
    return service;
}

// "\\Orvo" -> "Orvo": the name below the root folder.
const wchar_t* NameBelowRoot(const wchar_t* folderPath) {
    return folderPath[0] == L'\\' ? folderPath + 1 : folderPath;
}

ComPtr<ITaskFolder> OpenFolder(ITaskService* service, const wchar_t* path) {
    ComPtr<ITaskFolder> folder;
    ComBstr name(path);
    // A null service, from a failed Connect, also gives an empty folder, so callers need to check
    // only the folder.
    if (!service || FAILED(service->GetFolder(name.get(), folder.put())))
        return {};
    return folder;
}

void ReadInto(ITaskDefinition* definition, TaskReadBack& task) {
    ComPtr<IRegistrationInfo> info;
    ComBstr author;
    // A part that cannot be fetched is skipped: start stays VARIANT_FALSE and reads back as false.
    if (SUCCEEDED(definition->get_RegistrationInfo(info.put())))
        info->get_Author(author.put());
    task.author = author.text();
    ComPtr<ITaskSettings> settings;
    VARIANT_BOOL start = VARIANT_FALSE;
    if (SUCCEEDED(definition->get_Settings(settings.put())))
        settings->get_StartWhenAvailable(&start);
    task.startWhenAvailable = start != VARIANT_FALSE;
}

} // namespace

bool FolderExists(const wchar_t* folderPath) {
    ComPtr<ITaskService> service = Connect();
    return static_cast<bool>(OpenFolder(service.get(), folderPath));
}

bool TaskExists(const wchar_t* taskPath) {
    ComPtr<ITaskService> service = Connect();
    // The task path is resolved from the root folder, so it must name the folder too, as in
    // L"\\Orvo\\OrvoDrovane".
    ComPtr<ITaskFolder> root = OpenFolder(service.get(), L"\\");
    ComPtr<IRegisteredTask> task;
    ComBstr path(taskPath);
    return root && SUCCEEDED(root->GetTask(path.get(), task.put()));
}

TaskReadBack ReadTask(const wchar_t* taskPath) {
    TaskReadBack task;
    ComPtr<ITaskService> service = Connect();
    ComPtr<ITaskFolder> root = OpenFolder(service.get(), L"\\");
    ComPtr<IRegisteredTask> registered;
    ComPtr<ITaskDefinition> definition;
    ComBstr path(taskPath);
    if (!root || FAILED(root->GetTask(path.get(), registered.put())) ||
        FAILED(registered->get_Definition(definition.put())))
        return task;
    // found is set only once the definition itself has been read.
    task.found = true;
    ReadInto(definition.get(), task);
    return task;
}

bool AddPlainTask(const wchar_t* folderPath, const wchar_t* taskName) {
    ComPtr<ITaskService> service = Connect();
    ComPtr<ITaskFolder> root = OpenFolder(service.get(), L"\\");
    ComPtr<ITaskFolder> folder = OpenFolder(service.get(), folderPath);
    const ComVariant empty;
    ComBstr folderName(NameBelowRoot(folderPath));
    // A failed Connect leaves both root and folder empty, so this returns false before service is
    // used.
    if (!folder &&
        (!root || FAILED(root->CreateFolder(folderName.get(), empty.get(), folder.put()))))
        return false;
    ComPtr<ITaskDefinition> definition;
    ComPtr<IActionCollection> actions;
    ComPtr<IAction> action;
    ComPtr<IExecAction> exec;
    ComBstr program(L"C:\\windows\\notepad.exe"), name(taskName);
    ComPtr<IRegisteredTask> registered;
    // Stops at the first failing step. TASK_CREATE_OR_UPDATE replaces a task of the same name, and
    // the empty user and password with TASK_LOGON_NONE register the task without credentials.
    return SUCCEEDED(service->NewTask(0, definition.put())) &&
           SUCCEEDED(definition->get_Actions(actions.put())) &&
           SUCCEEDED(actions->Create(TASK_ACTION_EXEC, action.put())) &&
           SUCCEEDED(action.QueryInto(IID_IExecAction, exec)) &&
           SUCCEEDED(exec->put_Path(program.get())) &&
           SUCCEEDED(folder->RegisterTaskDefinition(
               name.get(), definition.get(), TASK_CREATE_OR_UPDATE, empty.get(), empty.get(),
               TASK_LOGON_NONE, empty.get(), registered.put()));
}

void RemoveFolder(const wchar_t* folderPath, const std::vector<std::wstring>& taskNames) {
    ComPtr<ITaskService> service = Connect();
    ComPtr<ITaskFolder> root = OpenFolder(service.get(), L"\\");
    ComPtr<ITaskFolder> folder = OpenFolder(service.get(), folderPath);
    if (!root || !folder)
        return;
    // Names that are not there simply fail; no result is checked, and the folder goes last, after
    // its tasks.
    for (const std::wstring& name : taskNames) {
        ComBstr task(name.c_str());
        folder->DeleteTask(task.get(), 0);
    }
    ComBstr path(NameBelowRoot(folderPath));
    root->DeleteFolder(path.get(), 0);
}

} // namespace task_store
