// Who the task runs for: the Users group, at the highest run level. The group is named by its
// well-known SID, which every Windows knows whatever its language; its name "Users" is
// translated on a Windows that is not English.
#pragma once

#include "tasksched/task_scheduler_ids_win.h"

namespace tasksched {

extern const wchar_t kUsersGroupSid[];  // "S-1-5-32-545"
extern const wchar_t kUsersGroupName[]; // "Users": only where the principal refuses the SID

// Puts the group's SID and the highest run level on the principal. True when the principal
// took the SID; false when the registration has to name the group itself.
bool PutUsersGroup(IPrincipal* principal);

} // namespace tasksched
