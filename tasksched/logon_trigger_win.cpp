/*
 * Adds the task's log-on trigger. It creates a generic trigger in the collection, asks it for its
 * ILogonTrigger interface, sets the cosmetic identifier and start boundary, and then sets a zero
 * delay. Each required step that fails returns its own code (11, 12 or 16) through ReportFailure.
 * The ComPtr holders release both interfaces on every path.
 */
#include "tasksched/logon_trigger_win.h"

#include "tasksched/com_ptr_win.h"
#include "tasksched/com_text_win.h"
#include "tasksched/task_diagnostics.h"

namespace tasksched {

namespace {

const wchar_t kTriggerId[] = L"Orvo Trigger 1";
const wchar_t kStartBoundary[] = L"2005-01-01T12:05:00";
// An ISO 8601 duration of zero seconds: the task starts as soon as the log-on fires it.
const wchar_t kNoDelay[] = L"PT0S";

const StepFailure kCreateFailure = {11, "\nCannot create the trigger: %x"};
const StepFailure kQueryFailure = {12, "\nQueryInterface call failed for ILogonTrigger: %x"};
const StepFailure kDelayFailure = {16, "\nCannot put delay for boot trigger: %x"};
const char kIdNote[] = "\nCannot put the trigger ID: %x";
const char kStartBoundaryNote[] = "\nCannot put the start boundary: %x";

// The identifier and start boundary are cosmetic: a failure is printed and the work goes on.
void DescribeTrigger(ILogonTrigger* trigger) {
    HRESULT hr = PutText(kTriggerId, [&](BSTR text) { return trigger->put_Id(text); });
    if (FAILED(hr))
        ReportNote(kIdNote, hr);
    hr = PutText(kStartBoundary, [&](BSTR text) { return trigger->put_StartBoundary(text); });
    if (FAILED(hr))
        ReportNote(kStartBoundaryNote, hr);
}

} // namespace

int AddLogonTrigger(ITriggerCollection* triggers) {
    ComPtr<ITrigger> trigger;
    HRESULT hr = triggers->Create(TASK_TRIGGER_LOGON, trigger.put());
    if (FAILED(hr))
        return ReportFailure(kCreateFailure, hr);
    ComPtr<ILogonTrigger> logon;
    if (FAILED(hr = trigger.QueryInto(IID_ILogonTrigger, logon)))
        return ReportFailure(kQueryFailure, hr);
    DescribeTrigger(logon.get());
    // Of the trigger's settings, only the delay is required; its failure ends the step with code
    // 16.
    hr = PutText(kNoDelay, [&](BSTR text) { return logon->put_Delay(text); });
    if (FAILED(hr))
        return ReportFailure(kDelayFailure, hr);
    return 0;
}

} // namespace tasksched
