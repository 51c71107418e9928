// The launcher's floor: only what its run cannot do without. It asks the version and the system
// metric that the OS tag needs, writes `Result` = 0, starts the dispatch module beside it with
// -WAITING without waiting for it, and writes `Result` = 2. No window, no C++ library, no
// configuration read: the launcher's run can only come near this, never under it.
#include <windows.h>

namespace {

constexpr char kResultKey[] = "Software\\Orvo\\Autorun\\";
constexpr char kDispatch[] = "OvDispatch.exe";

void WriteResult(HKEY key, DWORD value) {
    RegSetValueExA(key, "Result", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof value);
}

// "<own folder>\OvDispatch.exe" -WAITING, as the launcher builds it for a CD of that module.
bool StartDispatch() {
    char line[MAX_PATH + 40] = "\"";
    DWORD n = GetModuleFileNameA(nullptr, line + 1, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return false;
    char* cut = line + 1 + n;
    while (cut > line + 1 && cut[-1] != '\\')
        --cut;
    lstrcpyA(cut, kDispatch);
    lstrcatA(line, "\" -WAITING");
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return false;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    OSVERSIONINFOEXA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&version));
    GetSystemMetrics(SM_MEDIACENTER);
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kResultKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return 1;
    WriteResult(key, 0);
    const bool started = StartDispatch();
    WriteResult(key, 2);
    RegCloseKey(key);
    return started ? 0 : 1;
}
