// COM security is set once per process: CoInitializeSecurity succeeds only the first time, and
// both exported functions may be called from any thread, two of them at the same moment.
#pragma once

#include <objbase.h>
#include <windows.h>

namespace tasksched {

class SecurityOnce {
public:
    using InitFn = HRESULT (*)();
    // Constant-initialised, so that a process-wide object needs no guarded start of its own.
    constexpr explicit SecurityOnce(InitFn init) : init_(init) {}

    // S_OK once security is set for the process: by this object's one successful call, or
    // before it by the host (RPC_E_TOO_LATE). A failure is returned as it is, and a later
    // call tries again. A thread that arrives while another makes the call waits for its end.
    HRESULT Ensure();

private:
    InitFn init_;
    volatile LONG state_ = 0;
};

} // namespace tasksched
