// The SetupAPI device functions, looked up by name in setupapi.dll at their first call: they
// exist from Windows 2000 on, and a program importing them would not start on 98 or ME. Defining
// the import slots here makes the linker take these functions instead of setupapi.dll's imports.
// Without the real functions there are no devices: the enumeration fails as an empty one does, so
// that detection reports every driver as not found.
#include <windows.h>

#include <setupapi.h>

namespace {

FARPROC SetupApiFunction(const char* name) {
    static const HMODULE library = LoadLibraryA("setupapi.dll");
    return library ? GetProcAddress(library, name) : nullptr;
}

template <typename Fn> Fn Lookup(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(SetupApiFunction(name)));
}

using GetClassDevsFn = HDEVINFO(WINAPI*)(const GUID*, PCSTR, HWND, DWORD);
using EnumDeviceInfoFn = BOOL(WINAPI*)(HDEVINFO, DWORD, PSP_DEVINFO_DATA);
using GetDevicePropertyFn = BOOL(WINAPI*)(HDEVINFO, PSP_DEVINFO_DATA, DWORD, PDWORD, PBYTE, DWORD,
                                          PDWORD);
using DestroyInfoListFn = BOOL(WINAPI*)(HDEVINFO);

HDEVINFO WINAPI GetClassDevsCompat(const GUID* classGuid, PCSTR enumerator, HWND parent,
                                   DWORD flags) {
    static const GetClassDevsFn native = Lookup<GetClassDevsFn>("SetupDiGetClassDevsA");
    if (native)
        return native(classGuid, enumerator, parent, flags);
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return INVALID_HANDLE_VALUE;
}

BOOL WINAPI EnumDeviceInfoCompat(HDEVINFO set, DWORD index, PSP_DEVINFO_DATA device) {
    static const EnumDeviceInfoFn native = Lookup<EnumDeviceInfoFn>("SetupDiEnumDeviceInfo");
    if (native)
        return native(set, index, device);
    SetLastError(ERROR_NO_MORE_ITEMS);
    return FALSE;
}

BOOL WINAPI GetDevicePropertyCompat(HDEVINFO set, PSP_DEVINFO_DATA device, DWORD property,
                                    PDWORD type, PBYTE buffer, DWORD size, PDWORD required) {
    static const GetDevicePropertyFn native =
        Lookup<GetDevicePropertyFn>("SetupDiGetDeviceRegistryPropertyA");
    if (native)
        return native(set, device, property, type, buffer, size, required);
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
}

BOOL WINAPI DestroyInfoListCompat(HDEVINFO set) {
    static const DestroyInfoListFn native =
        Lookup<DestroyInfoListFn>("SetupDiDestroyDeviceInfoList");
    return native ? native(set) : TRUE;
}

} // namespace

extern "C" {
extern void* ImportSlotGetClassDevs __asm__("__imp__SetupDiGetClassDevsA@16");
extern void* ImportSlotEnumDeviceInfo __asm__("__imp__SetupDiEnumDeviceInfo@12");
extern void* ImportSlotGetDeviceProperty __asm__("__imp__SetupDiGetDeviceRegistryPropertyA@28");
extern void* ImportSlotDestroyInfoList __asm__("__imp__SetupDiDestroyDeviceInfoList@4");
void* ImportSlotGetClassDevs = reinterpret_cast<void*>(&GetClassDevsCompat);
void* ImportSlotEnumDeviceInfo = reinterpret_cast<void*>(&EnumDeviceInfoCompat);
void* ImportSlotGetDeviceProperty = reinterpret_cast<void*>(&GetDevicePropertyCompat);
void* ImportSlotDestroyInfoList = reinterpret_cast<void*>(&DestroyInfoListCompat);
}
