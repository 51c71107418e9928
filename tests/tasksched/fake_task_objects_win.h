// Task Scheduler objects that record what the library does with them and refuse the calls a
// case names, for the steps whose objects Wine lacks (the log-on trigger) or cannot read back
// (the actions of a definition).
#pragma once

#include "tasksched/task_scheduler_ids_win.h"

#include <map>
#include <string>

// Sets how the fakes answer. The test fills it in before building the first fake, and each fake
// copies it, including the objects a collection makes.
struct FakeScript {
    HRESULT create = S_OK;          // answer of the collection's Create
    bool answersInterface = true;   // whether the new object answers ILogonTrigger/IExecAction
    const char* failingSetter = ""; // a setter that fails with E_INVALIDARG
};

// Records what the fakes were asked to do. A collection and every object it creates share one
// record by reference, so the record must outlive them all, and all their setters write into the
// same map.
struct FakeRecord {
    // Stays -1 until a Create is called, and is set even when that Create then fails.
    int createdType = -1;
    std::map<std::string, std::wstring> properties; // setter name -> value
};

// IUnknown and IDispatch of a fake: counted references; Answers() names its own interface.
template <typename Interface> class FakeDispatch : public Interface {
public:
    FakeDispatch(const FakeScript& script, FakeRecord& record) : script_(script), record_(record) {}
    virtual ~FakeDispatch() = default;

    // Hands out the same pointer for IUnknown, IDispatch and whatever Answers accepts. Any other
    // interface, including a base interface such as ITrigger or IAction, gives E_NOINTERFACE with
    // *out cleared.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        *out = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDispatch) && !Answers(iid))
            return E_NOINTERFACE;
        *out = static_cast<Interface*>(this);
        // The caller owns the reference added here.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    // The last Release deletes the fake, so only fakes made with new, as Make makes them, may be
    // released down to zero.
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }
    // No late binding is offered: each IDispatch method returns E_NOTIMPL, so only the typed
    // vtable methods do anything.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

protected:
    // FakeLogonTrigger and FakeExecAction override this to answer their own interface, and only
    // while script_.answersInterface holds.
    virtual bool Answers(REFIID) const { return false; }
    HRESULT Put(const std::string& name, BSTR value) {
        // A refused setter returns before recording, so its name stays out of the record; a later
        // call to an accepted setter of the same name replaces the earlier value.
        if (name == script_.failingSetter)
            return E_INVALIDARG;
        // The setters for arguments that are not text pass null, which is kept as an empty string:
        // the map then shows only that the setter was called.
        record_.properties[name] = value ? value : L"";
        return S_OK;
    }
    // Create of a collection: records the type and hands out a new fake (or the scripted error).
    template <typename Made, typename Out> HRESULT Make(int type, Out** out) {
        // The type is stored before the scripted answer is checked, so a refused Create still
        // shows which type was asked for.
        record_.createdType = type;
        *out = nullptr;
        if (FAILED(script_.create))
            return script_.create;
        *out = new Made(script_, record_);
        return S_OK;
    }

    // Held by value, so changing the test's FakeScript after a fake is built does not reach that
    // fake.
    FakeScript script_;
    FakeRecord& record_;

private:
    // Starts at 1 for the reference held by whoever created the object.
    ULONG references_ = 1;
};

class FakeLogonTrigger : public FakeDispatch<ILogonTrigger> {
public:
    using FakeDispatch::FakeDispatch;
    HRESULT STDMETHODCALLTYPE get_Type(TASK_TRIGGER_TYPE2*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Id(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Id(BSTR value) override { return Put("Id", value); }
    HRESULT STDMETHODCALLTYPE get_Repetition(IRepetitionPattern**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Repetition(IRepetitionPattern*) override {
        // The pattern itself is not kept; Put records only that the setter ran, with an empty
        // value.
        return Put("Repetition", nullptr);
    }
    HRESULT STDMETHODCALLTYPE get_ExecutionTimeLimit(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_ExecutionTimeLimit(BSTR value) override {
        return Put("ExecutionTimeLimit", value);
    }
    HRESULT STDMETHODCALLTYPE get_StartBoundary(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_StartBoundary(BSTR value) override {
        return Put("StartBoundary", value);
    }
    HRESULT STDMETHODCALLTYPE get_EndBoundary(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_EndBoundary(BSTR value) override {
        return Put("EndBoundary", value);
    }
    HRESULT STDMETHODCALLTYPE get_Enabled(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Enabled(VARIANT_BOOL) override { return Put("Enabled", nullptr); }
    HRESULT STDMETHODCALLTYPE get_Delay(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Delay(BSTR value) override { return Put("Delay", value); }
    HRESULT STDMETHODCALLTYPE get_UserId(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_UserId(BSTR value) override { return Put("UserId", value); }

protected:
    bool Answers(REFIID iid) const override {
        // With answersInterface false, Create in FakeTriggerCollection still succeeds, but its
        // result cannot be turned into an ILogonTrigger.
        return script_.answersInterface && IsEqualIID(iid, IID_ILogonTrigger);
    }
};

class FakeTriggerCollection : public FakeDispatch<ITriggerCollection> {
public:
    using FakeDispatch::FakeDispatch;
    HRESULT STDMETHODCALLTYPE get_Count(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Item(LONG, ITrigger**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
    // Makes a log-on trigger whatever type is asked for; the type only goes into
    // record_.createdType.
    HRESULT STDMETHODCALLTYPE Create(TASK_TRIGGER_TYPE2 type, ITrigger** trigger) override {
        return Make<FakeLogonTrigger>(type, trigger);
    }
    HRESULT STDMETHODCALLTYPE Remove(VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clear() override { return E_NOTIMPL; }
};

class FakeExecAction : public FakeDispatch<IExecAction> {
public:
    using FakeDispatch::FakeDispatch;
    HRESULT STDMETHODCALLTYPE get_Id(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Id(BSTR value) override { return Put("Id", value); }
    HRESULT STDMETHODCALLTYPE get_Type(TASK_ACTION_TYPE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Path(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Path(BSTR value) override { return Put("Path", value); }
    HRESULT STDMETHODCALLTYPE get_Arguments(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Arguments(BSTR value) override { return Put("Arguments", value); }
    HRESULT STDMETHODCALLTYPE get_WorkingDirectory(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_WorkingDirectory(BSTR value) override {
        return Put("WorkingDirectory", value);
    }

protected:
    bool Answers(REFIID iid) const override {
        return script_.answersInterface && IsEqualIID(iid, IID_IExecAction);
    }
};

class FakeActionCollection : public FakeDispatch<IActionCollection> {
public:
    using FakeDispatch::FakeDispatch;
    HRESULT STDMETHODCALLTYPE get_Count(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Item(LONG, IAction**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_XmlText(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_XmlText(BSTR) override { return E_NOTIMPL; }
    // Every action made is an exec action; the type is recorded, not checked.
    HRESULT STDMETHODCALLTYPE Create(TASK_ACTION_TYPE type, IAction** action) override {
        return Make<FakeExecAction>(type, action);
    }
    HRESULT STDMETHODCALLTYPE Remove(VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clear() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Context(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Context(BSTR) override { return E_NOTIMPL; }
};

class FakePrincipal : public FakeDispatch<IPrincipal> {
public:
    using FakeDispatch::FakeDispatch;
    HRESULT STDMETHODCALLTYPE get_Id(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Id(BSTR value) override { return Put("Id", value); }
    HRESULT STDMETHODCALLTYPE get_DisplayName(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_DisplayName(BSTR value) override {
        return Put("DisplayName", value);
    }
    HRESULT STDMETHODCALLTYPE get_UserId(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_UserId(BSTR value) override { return Put("UserId", value); }
    HRESULT STDMETHODCALLTYPE get_LogonType(TASK_LOGON_TYPE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_LogonType(TASK_LOGON_TYPE) override {
        // Only the fact that the logon type was set is kept, not its value.
        return Put("LogonType", nullptr);
    }
    HRESULT STDMETHODCALLTYPE get_GroupId(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_GroupId(BSTR value) override { return Put("GroupId", value); }
    HRESULT STDMETHODCALLTYPE get_RunLevel(TASK_RUNLEVEL_TYPE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_RunLevel(TASK_RUNLEVEL_TYPE level) override {
        std::wstring text = level == TASK_RUNLEVEL_HIGHEST ? L"highest" : L"other";
        // Put reads &text[0] only as a zero-terminated wide string and copies it into the record
        // before text goes out of scope.
        return Put("RunLevel", &text[0]);
    }
};
