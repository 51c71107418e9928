#include "tasksched/task_folder_session_win.h"

#include "tasksched/com_text_win.h"
#include "tasksched/security_once_win.h"

namespace tasksched {

const wchar_t kTaskFolderName[] = L"Orvo";

namespace {

const StepFailure kSecurityFailure = {1, "\nCoInitializeSecurity failed: %x"};

HRESULT InitialiseSecurity() {
    return CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_PKT_PRIVACY,
                                RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
}

// Process-wide: CoInitializeSecurity may succeed only once per process, so a later call (also
// after a failure past this step) must not repeat it.
SecurityOnce security(InitialiseSecurity);

int InitialiseSecurityOnce() {
    const HRESULT hr = security.Ensure();
    if (FAILED(hr))
        return ReportFailure(kSecurityFailure, hr);
    return 0;
}

// The local machine as the current user: four empty variants.
HRESULT Connect(ITaskService* service) {
    const ComVariant server, user, domain, password;
    return service->Connect(server.get(), user.get(), domain.get(), password.get());
}

HRESULT GetFolder(ITaskFolder* parent, const wchar_t* path, ComPtr<ITaskFolder>& folder) {
    return PutText(path, [&](BSTR text) { return parent->GetFolder(text, folder.put()); });
}

HRESULT GetRootFolder(ITaskService* service, ComPtr<ITaskFolder>& root) {
    return PutText(L"\\", [&](BSTR text) { return service->GetFolder(text, root.put()); });
}

// Opens "Orvo" below the root, creating it (empty security descriptor text) when missing.
HRESULT OpenOrCreateTaskFolder(ITaskFolder* root, ComPtr<ITaskFolder>& folder) {
    if (SUCCEEDED(GetFolder(root, kTaskFolderName, folder)))
        return S_OK;
    const ComVariant sddl = ComVariant::Text(L"");
    if (!sddl.ok())
        return E_OUTOFMEMORY;
    return PutText(kTaskFolderName,
                   [&](BSTR name) { return root->CreateFolder(name, sddl.get(), folder.put()); });
}

} // namespace

int OpenTaskFolder(const StartFailures& failures, TaskFolderSession& session) {
    if (const int code = InitialiseSecurityOnce())
        return code;
    HRESULT hr = CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_ITaskService, session.service.put_void());
    if (FAILED(hr))
        return ReportFailure(failures.createService, hr);
    if (FAILED(hr = Connect(session.service.get())))
        return ReportFailure(failures.connect, hr);
    if (FAILED(hr = GetRootFolder(session.service.get(), session.root)))
        return ReportFailure(failures.rootFolder, hr);
    if (FAILED(hr = OpenOrCreateTaskFolder(session.root.get(), session.folder)))
        return ReportFailure(failures.taskFolder, hr);
    return 0;
}

} // namespace tasksched
