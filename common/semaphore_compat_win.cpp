// The -win32 thread-model runtime creates the semaphore behind each of its locks (static
// initialisation guards, the exception and unwinder tables) with CreateSemaphoreW. Windows 98 and
// ME only have a stub of it that fails, which leaves a lock without a semaphore: harmless until
// two threads meet at it, when the waiting one would fail. Defining the import slot here makes
// the linker take this function instead: it calls the real one and, where that is a stub, makes
// the same semaphore with CreateSemaphoreA.
#include "common/semaphore_compat_win.h"

namespace {

using CreateSemaphoreWFn = HANDLE(WINAPI*)(LPSECURITY_ATTRIBUTES, LONG, LONG, LPCWSTR);

// No function-local statics here: their guard takes one of the runtime's locks, whose
// semaphore comes from this function.
HANDLE WINAPI CreateSemaphoreWCompat(LPSECURITY_ATTRIBUTES attributes, LONG initial, LONG maximum,
                                     LPCWSTR name) {
    const CreateSemaphoreWFn native = reinterpret_cast<CreateSemaphoreWFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "CreateSemaphoreW")));
    if (native) {
        HANDLE semaphore = native(attributes, initial, maximum, name);
        if (semaphore || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
            return semaphore;
    }
    return CreateSemaphoreAnsi(attributes, initial, maximum, name);
}

} // namespace

HANDLE CreateSemaphoreAnsi(LPSECURITY_ATTRIBUTES attributes, LONG initial, LONG maximum,
                           LPCWSTR name) {
    if (!name)
        return CreateSemaphoreA(attributes, initial, maximum, nullptr);
    char ansiName[MAX_PATH] = {};
    if (!WideCharToMultiByte(CP_ACP, 0, name, -1, ansiName, sizeof ansiName, nullptr, nullptr)) {
        SetLastError(ERROR_INVALID_NAME);
        return nullptr;
    }
    return CreateSemaphoreA(attributes, initial, maximum, ansiName);
}

extern "C" {
extern void* ImportSlotCreateSemaphoreW __asm__("__imp__CreateSemaphoreW@16");
void* ImportSlotCreateSemaphoreW = reinterpret_cast<void*>(&CreateSemaphoreWCompat);
}
