// The static winpthreads runtime imports GetTickCount64, which Windows before Vista lacks; a
// program importing it would not even load on XP or 2000. Defining the import slot here makes
// the linker take this function instead of the kernel32 import: it calls the real function
// where there is one and otherwise widens the 32-bit tick counter, counting its wraps.
#include <windows.h>

namespace {

using TickCount64Fn = ULONGLONG(WINAPI*)();

ULONGLONG WINAPI TickCount64Compat() {
    static const TickCount64Fn native = reinterpret_cast<TickCount64Fn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount64")));
    if (native)
        return native();
    static volatile LONG busy = 0;
    static DWORD last = 0;
    static ULONGLONG wraps = 0;
    while (InterlockedExchange(&busy, 1))
        Sleep(0);
    const DWORD now = GetTickCount();
    if (now < last)
        wraps += 0x100000000ULL;
    last = now;
    const ULONGLONG result = wraps + now;
    InterlockedExchange(&busy, 0);
    return result;
}

} // namespace

extern "C" {
extern void* ImportSlotGetTickCount64 __asm__("__imp__GetTickCount64@0");
void* ImportSlotGetTickCount64 = reinterpret_cast<void*>(&TickCount64Compat);
}
