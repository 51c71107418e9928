#include "tasksched/task_principal_win.h"

#include "tasksched/com_text_win.h"

namespace tasksched {

const wchar_t kUsersGroupSid[] = L"S-1-5-32-545";
const wchar_t kUsersGroupName[] = L"Users";

bool PutUsersGroup(IPrincipal* principal) {
    // A principal that refuses the SID is no failure: the group is then named by the
    // registration, as it always was.
    const HRESULT hr =
        PutText(kUsersGroupSid, [&](BSTR sid) { return principal->put_GroupId(sid); });
    // The installer needs administrator rights; a refused run level is left to the registration.
    principal->put_RunLevel(TASK_RUNLEVEL_HIGHEST);
    return SUCCEEDED(hr);
}

} // namespace tasksched
