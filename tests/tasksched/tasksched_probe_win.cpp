// Loads OvTaskSched.dll by file name, as the installer does, and calls its exports as the
// command line says, printing each result into the same standard output as the library's
// diagnostics, so a test sees one transcript. Its CoInitializeSecurity import is routed through
// a counter that prints a marker per call and can be told to refuse the next call.
//   tasksched_probe DLL STEP...
//   STEP: com | com-check | deny-security | register NAME PATH ARGS | delete NAME
#include <windows.h>
#include <objbase.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using RegisterFn = int(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR);
using DeleteFn = int(WINAPI*)(LPCWSTR);
using SecurityFn = HRESULT(WINAPI*)(PSECURITY_DESCRIPTOR, LONG, SOLE_AUTHENTICATION_SERVICE*, void*,
                                    DWORD, DWORD, void*, DWORD, void*);

SecurityFn realSecurity = nullptr;
bool denyNextSecurity = false;

void Print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
}

HRESULT WINAPI CountedSecurity(PSECURITY_DESCRIPTOR sd, LONG count,
                               SOLE_AUTHENTICATION_SERVICE* services, void* reserved1, DWORD level,
                               DWORD impersonation, void* authList, DWORD capabilities,
                               void* reserved3) {
    Print("\n[CoInitializeSecurity]");
    if (denyNextSecurity) {
        denyNextSecurity = false;
        return E_ACCESSDENIED;
    }
    return realSecurity(sd, count, services, reserved1, level, impersonation, authList,
                        capabilities, reserved3);
}

// Points one import slot of the module at the hook; false when the module has no such import.
bool HookImport(HMODULE module, const char* library, const char* function, void* hook,
                void** original) {
    auto* base = reinterpret_cast<BYTE*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
    for (; import->Name; ++import) {
        if (lstrcmpiA(reinterpret_cast<char*>(base + import->Name), library) != 0)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<char*>(byName->Name), function) != 0)
                continue;
            DWORD old = 0;
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
            *original = reinterpret_cast<void*>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(hook);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
            return true;
        }
    }
    return false;
}

std::wstring Wide(const char* text) {
    std::wstring out;
    const int size = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (size > 1) {
        out.resize(size - 1);
        MultiByteToWideChar(CP_ACP, 0, text, -1, &out[0], size);
    }
    return out;
}

// A second initialisation of the same apartment answers S_FALSE; S_OK means COM was gone.
void CheckCom() {
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    Print(hr == S_FALSE ? "\n= COM kept" : "\n= COM lost %lx", static_cast<unsigned long>(hr));
    if (SUCCEEDED(hr))
        CoUninitialize();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 1;
    HMODULE library = LoadLibraryA(argv[1]);
    if (!library) {
        Print("\n= LoadLibrary failed %lu", GetLastError());
        return 2;
    }
    auto registerTask = reinterpret_cast<RegisterFn>(
        reinterpret_cast<void*>(GetProcAddress(library, "RegisterScheduledTask")));
    auto deleteTask = reinterpret_cast<DeleteFn>(
        reinterpret_cast<void*>(GetProcAddress(library, "DeleteScheduleTask")));
    void* original = nullptr;
    if (!registerTask || !deleteTask ||
        !HookImport(library, "ole32.dll", "CoInitializeSecurity",
                    reinterpret_cast<void*>(&CountedSecurity), &original))
        return 3;
    realSecurity = reinterpret_cast<SecurityFn>(original);
    for (int i = 2; i < argc; ++i) {
        const std::string step = argv[i];
        if (step == "com") {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        } else if (step == "com-check") {
            CheckCom();
        } else if (step == "deny-security") {
            denyNextSecurity = true;
        } else if (step == "register" && i + 3 < argc) {
            const int code = registerTask(Wide(argv[i + 1]).c_str(), Wide(argv[i + 2]).c_str(),
                                          Wide(argv[i + 3]).c_str());
            Print("\n= RegisterScheduledTask %d", code);
            i += 3;
        } else if (step == "delete" && i + 1 < argc) {
            Print("\n= DeleteScheduleTask %d", deleteTask(Wide(argv[++i]).c_str()));
        } else {
            return 4;
        }
    }
    return 0;
}
