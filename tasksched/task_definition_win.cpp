/*
 * Fills a new task definition step by step: the author in the registration info,
 * start-when-available in the settings, one trigger through the passed function, the program
 * action and the users-group principal. DescribeTask runs the steps in that order and stops at the
 * first one that returns a non-zero code, which it hands back. Each step fetches its sub-object
 * into a ComPtr that releases it on return.
 */
#include "tasksched/task_definition_win.h"

#include "tasksched/com_ptr_win.h"
#include "tasksched/com_text_win.h"
#include "tasksched/program_action_win.h"
#include "tasksched/task_diagnostics.h"
#include "tasksched/task_principal_win.h"

namespace tasksched {

namespace {

const wchar_t kAuthor[] = L"Kelmarn";

const StepFailure kRegistrationInfoFailure = {6, "\nCannot get identification pointer: %x"};
const StepFailure kAuthorFailure = {7, "\nCannot put identification info: %x"};
const StepFailure kSettingsFailure = {8, "\nCannot get settings pointer: %x"};
const StepFailure kStartWhenAvailableFailure = {9, "\nCannot put setting info: %x"};
const StepFailure kTriggersFailure = {10, "\nCannot get trigger collection: %x"};
const StepFailure kActionsFailure = {17, "\nCannot get Task collection pointer: %x"};
const StepFailure kPrincipalFailure = {21, "\nCannot get Principal: %x"};

// Writes the fixed author name; code 6 when the registration info cannot be fetched, 7 when the
// name is refused.
int SetAuthor(ITaskDefinition* definition) {
    ComPtr<IRegistrationInfo> info;
    HRESULT hr = definition->get_RegistrationInfo(info.put());
    if (FAILED(hr))
        return ReportFailure(kRegistrationInfoFailure, hr);
    hr = PutText(kAuthor, [&](BSTR text) { return info->put_Author(text); });
    if (FAILED(hr))
        return ReportFailure(kAuthorFailure, hr);
    return 0;
}

// A log-on missed while the service was not ready still starts the task.
int SetStartWhenAvailable(ITaskDefinition* definition) {
    ComPtr<ITaskSettings> settings;
    HRESULT hr = definition->get_Settings(settings.put());
    if (FAILED(hr))
        return ReportFailure(kSettingsFailure, hr);
    if (FAILED(hr = settings->put_StartWhenAvailable(VARIANT_TRUE)))
        return ReportFailure(kStartWhenAvailableFailure, hr);
    return 0;
}

// The trigger is added by the caller's function, so its result, 0 or that function's own step
// code, is returned as it is.
int AddTrigger(ITaskDefinition* definition, AddTriggerFn addTrigger) {
    ComPtr<ITriggerCollection> triggers;
    const HRESULT hr = definition->get_Triggers(triggers.put());
    if (FAILED(hr))
        return ReportFailure(kTriggersFailure, hr);
    return addTrigger(triggers.get());
}

int AddAction(ITaskDefinition* definition, const wchar_t* programPath, const wchar_t* arguments) {
    ComPtr<IActionCollection> actions;
    const HRESULT hr = definition->get_Actions(actions.put());
    if (FAILED(hr))
        return ReportFailure(kActionsFailure, hr);
    return AddProgramAction(actions.get(), programPath, arguments);
}

// Fetching the principal is the only failure here (code 21). Whether the users group was accepted
// goes out through groupInPrincipal, not as a failure, so DescribeTask still returns 0.
int SetPrincipal(ITaskDefinition* definition, bool& groupInPrincipal) {
    ComPtr<IPrincipal> principal;
    const HRESULT hr = definition->get_Principal(principal.put());
    if (FAILED(hr))
        return ReportFailure(kPrincipalFailure, hr);
    groupInPrincipal = PutUsersGroup(principal.get());
    return 0;
}

} // namespace

int DescribeTask(ITaskDefinition* definition, const wchar_t* programPath, const wchar_t* arguments,
                 AddTriggerFn addTrigger, bool& groupInPrincipal) {
    // Cleared first, so that a stop before SetPrincipal runs leaves false rather than whatever the
    // caller passed in.
    groupInPrincipal = false;
    int code = SetAuthor(definition);
    if (!code)
        code = SetStartWhenAvailable(definition);
    if (!code)
        code = AddTrigger(definition, addTrigger);
    if (!code)
        code = AddAction(definition, programPath, arguments);
    if (!code)
        code = SetPrincipal(definition, groupInPrincipal);
    return code;
}

} // namespace tasksched
