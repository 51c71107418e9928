#include "tasksched/security_once_win.h"

namespace tasksched {

namespace {

constexpr LONG kNotSet = 0;
constexpr LONG kSetting = 1;
constexpr LONG kSet = 2;

} // namespace

HRESULT SecurityOnce::Ensure() {
    for (;;) {
        const LONG seen = InterlockedCompareExchange(&state_, kSetting, kNotSet);
        if (seen == kSet)
            return S_OK;
        if (seen == kNotSet)
            break;
        Sleep(1); // another thread is making the call
    }
    HRESULT hr = init_();
    // Security was set before us, by the host or another library: what we asked for is moot.
    if (hr == RPC_E_TOO_LATE)
        hr = S_OK;
    InterlockedExchange(&state_, SUCCEEDED(hr) ? kSet : kNotSet);
    return hr;
}

} // namespace tasksched
