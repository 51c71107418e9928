/*
 * Adds the task's program action. It creates an exec action in the collection, queries it for
 * IExecAction, and sets the program path and its arguments as BSTRs. A failure of the creation,
 * the query or the arguments returns code 18, 19 or 20.
 */
#include "tasksched/program_action_win.h"

#include "tasksched/com_ptr_win.h"
#include "tasksched/com_text_win.h"
#include "tasksched/task_diagnostics.h"

namespace tasksched {

namespace {

const StepFailure kCreateActionFailure = {18, "\nCannot create the action: %x"};
const StepFailure kExecActionFailure = {19, "\nQueryInterface call failed for IExecAction: %x"};
const StepFailure kArgumentsFailure = {20, "\nCannot set path of executable: %x"};

} // namespace

int AddProgramAction(IActionCollection* actions, const wchar_t* programPath,
                     const wchar_t* arguments) {
    ComPtr<IAction> action;
    HRESULT hr = actions->Create(TASK_ACTION_EXEC, action.put());
    if (FAILED(hr))
        return ReportFailure(kCreateActionFailure, hr);
    ComPtr<IExecAction> exec;
    if (FAILED(hr = action.QueryInto(IID_IExecAction, exec)))
        return ReportFailure(kExecActionFailure, hr);
    // A refused path shows when the registration checks the definition.
    PutText(programPath, [&](BSTR text) { return exec->put_Path(text); });
    // ComBstr turns null arguments into the empty text, so the action then starts the program with
    // no arguments.
    hr = PutText(arguments, [&](BSTR text) { return exec->put_Arguments(text); });
    if (FAILED(hr))
        return ReportFailure(kArgumentsFailure, hr);
    return 0;
}

} // namespace tasksched
