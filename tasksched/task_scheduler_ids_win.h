// Task Scheduler 2.0 declarations that the mingw headers and import libraries lack: the class
// and interface identifiers we use (defined in task_scheduler_ids_win.cpp from their published
// values) and the ILogonTrigger interface.
#pragma once

#include <windows.h>
#include <taskschd.h>

// ILogonTrigger {72DADE38-FAE4-4B3E-BAF4-5D009AF02B1C}: ITrigger plus delay and user.
struct ILogonTrigger : public ITrigger {
    virtual HRESULT STDMETHODCALLTYPE get_Delay(BSTR* delay) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Delay(BSTR delay) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_UserId(BSTR* user) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_UserId(BSTR user) = 0;
};

extern "C" const GUID IID_ILogonTrigger;
// CLSID_TaskScheduler, IID_ITaskService and IID_IExecAction are declared by taskschd.h.
