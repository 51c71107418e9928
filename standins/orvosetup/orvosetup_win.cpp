// OrvoSetup.exe stand-in: the installer program of one support-CD item. It installs nothing;
// it records how it was started and gives the finish signals that the installer waits for, in
// the order and with the delays that an INI file names.
//
// The INI file: the path in the environment variable ORVOSETUP_INI when that is set, else
// "OrvoSetup.ini" beside the program. Its keys:
//
//   [StandIn]
//   LogFile=<path>   file to which a line is appended for the start, each step and the end;
//                    relative to the INI's folder; no log when empty
//
//   The section that runs depends on the command line:
//     -s -> [Install]    -su -> [Uninstall]    -a -> [Direct]    (switches matched ignoring case)
//     -child <Section> -> [<Section>]   (the program's own children, see "spawn")
//   Any other command line is logged and ends the program with exit code 1.
//
//   In that section Step1, Step2, ... up to the first missing number; a step is a verb and its
//   fields separated by "|":
//     sleep|<ms>
//     setdword|<registry path>|<value name>|<number>   creates the key when needed
//     setsz|<registry path>|<value name>|<text>
//     delvalue|<registry path>|<value name>
//     delkey|<registry path>                           the key with all its subkeys
//     window|<class>|<caption>|<ms>     shows a top-level window for ms, then destroys it
//     post|<message name>|<target>      posts the registered window message; target "parent"
//                                       (every thread of the process that started this one),
//                                       "broadcast" (HWND_BROADCAST) or a thread id
//     spawn|<section>                   starts "OrvoSetup.exe -child <section>" and goes on
//     restart                           leaves the value "VDRP_UPDATE" under HKEY_LOCAL_MACHINE
//                                       "SOFTWARE\Microsoft\Windows\CurrentVersion\RunOnce"
//     hang                              never goes on (until the process is killed)
//     exit|<code>                       ends at once with that exit code
//     onwindows|<major>[+]|<step>       the step only on that Windows major version (5: 2000
//                                       and XP, 6: Vista), or from it on with "+"; else nothing
//   After the last step the program ends with exit code 0.
//
// Registry paths are "[\]ROOT\subkey" with ROOT one of HKLM, HKEY_LOCAL_MACHINE, HKCU,
// HKEY_CURRENT_USER, HKU, HKEY_USERS. Values and keys are written in the 64-bit view on 64-bit
// Windows, where the installer's finish check reads them.
//
// Log lines: "<tick> <pid> <event> <details>", tick from GetTickCount (shared by all
// processes of the machine, so a test can compare it with its own):
//   <tick> <pid> start switch=<switch> folder=<program folder> cwd=<current folder> cmdline=<...>
//   <tick> <pid> window-shown <class>|<caption>
//   <tick> <pid> step <n> ok|failed <step text>
//   <tick> <pid> exit <code>
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kIniFileName = "OrvoSetup.ini";
const char* const kIniEnvironmentVariable = "ORVOSETUP_INI";
const char* const kStandInSection = "StandIn";
const char* const kRunOnceKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
const char* const kRestartValue = "VDRP_UPDATE";
const char* const kChildSwitch = "-child";

std::string g_logFile;
std::string g_programPath;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool IsAbsolute(const std::string& path) {
    return (path.size() > 1 && path[1] == ':') || (!path.empty() && path[0] == '\\');
}

std::string ReadIni(const std::string& ini, const std::string& section, const std::string& key) {
    char buffer[2048] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, sizeof(buffer), ini.c_str());
    return buffer;
}

void Log(const std::string& text) {
    if (g_logFile.empty())
        return;
    char prefix[64];
    std::snprintf(prefix, sizeof(prefix), "%lu %lu ", (unsigned long)GetTickCount(),
                  (unsigned long)GetCurrentProcessId());
    const std::string line = prefix + text + "\r\n";
    HANDLE file =
        CreateFileA(g_logFile.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

[[noreturn]] void Finish(int code) {
    Log("exit " + std::to_string(code));
    ExitProcess(static_cast<UINT>(code));
}

std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar - start));
        if (bar == std::string::npos)
            return fields;
        start = bar + 1;
    }
}

bool SplitRegistryPath(std::string path, HKEY& root, std::string& subkey) {
    if (!path.empty() && path[0] == '\\')
        path.erase(0, 1);
    const size_t slash = path.find('\\');
    if (slash == std::string::npos)
        return false;
    const std::string name = path.substr(0, slash);
    subkey = path.substr(slash + 1);
    struct Root {
        const char* longName;
        const char* shortName;
        HKEY key;
    };
    const Root roots[] = {{"HKEY_LOCAL_MACHINE", "HKLM", HKEY_LOCAL_MACHINE},
                          {"HKEY_CURRENT_USER", "HKCU", HKEY_CURRENT_USER},
                          {"HKEY_USERS", "HKU", HKEY_USERS}};
    for (const Root& r : roots) {
        if (lstrcmpiA(name.c_str(), r.longName) == 0 || lstrcmpiA(name.c_str(), r.shortName) == 0) {
            root = r.key;
            return true;
        }
    }
    return false;
}

// Opens (or creates) a key in the 64-bit view; Windows 2000 does not know that flag, so a
// refused try is repeated without it.
bool OpenKey(HKEY parent, const std::string& subkey, REGSAM access, bool create, HKEY& key) {
    for (REGSAM view : {REGSAM(KEY_WOW64_64KEY), REGSAM(0)}) {
        const LONG result = create ? RegCreateKeyExA(parent, subkey.c_str(), 0, nullptr, 0,
                                                     access | view, nullptr, &key, nullptr)
                                   : RegOpenKeyExA(parent, subkey.c_str(), 0, access | view, &key);
        if (result == ERROR_SUCCESS)
            return true;
        if (result == ERROR_FILE_NOT_FOUND)
            return false;
    }
    return false;
}

bool SetValue(const std::string& path, const std::string& name, DWORD type, const BYTE* data,
              DWORD size) {
    HKEY root;
    std::string subkey;
    if (!SplitRegistryPath(path, root, subkey))
        return false;
    HKEY key = nullptr;
    if (!OpenKey(root, subkey, KEY_SET_VALUE, true, key))
        return false;
    const bool ok = RegSetValueExA(key, name.c_str(), 0, type, data, size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

bool DeleteValue(const std::string& path, const std::string& name) {
    HKEY root;
    std::string subkey;
    if (!SplitRegistryPath(path, root, subkey))
        return false;
    HKEY key = nullptr;
    if (!OpenKey(root, subkey, KEY_SET_VALUE, false, key))
        return false;
    const bool ok = RegDeleteValueA(key, name.c_str()) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

// Deletes the subkey "name" of parent with everything below it.
bool DeleteTree(HKEY parent, const std::string& name) {
    HKEY key = nullptr;
    if (!OpenKey(parent, name, KEY_ALL_ACCESS, false, key))
        return false;
    for (;;) {
        char child[256];
        DWORD length = sizeof(child);
        if (RegEnumKeyExA(key, 0, child, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        if (!DeleteTree(key, child))
            break;
    }
    RegCloseKey(key);
    return RegDeleteKeyA(parent, name.c_str()) == ERROR_SUCCESS;
}

bool DeleteKey(const std::string& path) {
    HKEY root;
    std::string subkey;
    if (!SplitRegistryPath(path, root, subkey) || subkey.empty())
        return false;
    const size_t slash = subkey.rfind('\\');
    if (slash == std::string::npos)
        return DeleteTree(root, subkey);
    HKEY parent = nullptr;
    if (!OpenKey(root, subkey.substr(0, slash), KEY_ALL_ACCESS, false, parent))
        return false;
    const bool ok = DeleteTree(parent, subkey.substr(slash + 1));
    RegCloseKey(parent);
    return ok;
}

// Pumps this thread's messages until ms have passed.
void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        const DWORD passed = GetTickCount() - start;
        if (passed >= ms)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - passed, QS_ALLINPUT);
    }
}

bool ShowWindowFor(const std::string& className, const std::string& caption, DWORD ms) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className.c_str();
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&wc); // a second window of the same class finds it registered
    HWND window =
        CreateWindowExA(0, className.c_str(), caption.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 320, 200, nullptr, nullptr, wc.hInstance, nullptr);
    if (!window)
        return false;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    Log("window-shown " + className + "|" + caption);
    PumpFor(ms);
    DestroyWindow(window);
    return true;
}

DWORD ParentProcessId() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    DWORD parent = 0;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        if (entry.th32ProcessID == GetCurrentProcessId()) {
            parent = entry.th32ParentProcessID;
            break;
        }
    }
    CloseHandle(snapshot);
    return parent;
}

int PostToProcessThreads(DWORD processId, UINT message) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    int posted = 0;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == processId &&
            PostThreadMessageA(entry.th32ThreadID, message, 0, 0))
            ++posted;
    }
    CloseHandle(snapshot);
    return posted;
}

bool PostFinishMessage(const std::string& name, const std::string& target) {
    const UINT message = RegisterWindowMessageA(name.c_str());
    if (message == 0)
        return false;
    if (target == "broadcast")
        return PostMessageA(HWND_BROADCAST, message, 0, 0) != FALSE;
    if (target == "parent") {
        const DWORD parent = ParentProcessId();
        return parent != 0 && PostToProcessThreads(parent, message) > 0;
    }
    const DWORD thread = std::strtoul(target.c_str(), nullptr, 10);
    return thread != 0 && PostThreadMessageA(thread, message, 0, 0) != FALSE;
}

bool SpawnChild(const std::string& section) {
    std::string commandLine = "\"" + g_programPath + "\" " + kChildSwitch + " \"" + section + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(g_programPath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info))
        return false;
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}

bool LeaveRestartRequest() {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kRunOnceKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return false;
    // Harmless when a restart runs it: the stand-in logs the start and ends.
    const std::string command = "\"" + g_programPath + "\" " + kChildSwitch + " Restarted";
    const bool ok = RegSetValueExA(key, kRestartValue, 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(command.c_str()),
                                   static_cast<DWORD>(command.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

bool OnThisWindows(const std::string& wanted) {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    const DWORD major = std::strtoul(wanted.c_str(), nullptr, 10);
    return !wanted.empty() && wanted.back() == '+' ? version.dwMajorVersion >= major
                                                   : version.dwMajorVersion == major;
}

bool RunStep(const std::string& step) {
    const std::vector<std::string> f = SplitFields(step);
    if (f[0] == "onwindows" && f.size() > 2) {
        const size_t rest = step.find('|', step.find('|') + 1) + 1;
        return !OnThisWindows(f[1]) || RunStep(step.substr(rest));
    }
    const std::string& verb = f[0];
    auto field = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    if (verb == "sleep") {
        Sleep(std::strtoul(field(1).c_str(), nullptr, 10));
        return true;
    }
    if (verb == "setdword") {
        const DWORD number = static_cast<DWORD>(std::strtol(field(3).c_str(), nullptr, 0));
        return SetValue(field(1), field(2), REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                        sizeof(number));
    }
    if (verb == "setsz") {
        const std::string text = field(3);
        return SetValue(field(1), field(2), REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1));
    }
    if (verb == "delvalue")
        return DeleteValue(field(1), field(2));
    if (verb == "delkey")
        return DeleteKey(field(1));
    if (verb == "window")
        return ShowWindowFor(field(1), field(2), std::strtoul(field(3).c_str(), nullptr, 10));
    if (verb == "post")
        return PostFinishMessage(field(1), field(2));
    if (verb == "spawn")
        return SpawnChild(field(1));
    if (verb == "restart")
        return LeaveRestartRequest();
    if (verb == "hang") {
        for (;;)
            Sleep(INFINITE);
    }
    if (verb == "exit")
        Finish(std::atoi(field(1).c_str()));
    return false;
}

std::string SectionForSwitch(const std::string& switchText) {
    if (lstrcmpiA(switchText.c_str(), "-s") == 0)
        return "Install";
    if (lstrcmpiA(switchText.c_str(), "-su") == 0)
        return "Uninstall";
    if (lstrcmpiA(switchText.c_str(), "-a") == 0)
        return "Direct";
    return {};
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char buffer[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, buffer, sizeof(buffer));
    g_programPath = buffer;

    std::string ini;
    DWORD length = GetEnvironmentVariableA(kIniEnvironmentVariable, buffer, sizeof(buffer));
    if (length > 0 && length < sizeof(buffer))
        ini = buffer;
    else
        ini = FolderOf(g_programPath) + "\\" + kIniFileName;

    g_logFile = ReadIni(ini, kStandInSection, "LogFile");
    if (!g_logFile.empty() && !IsAbsolute(g_logFile))
        g_logFile = FolderOf(ini) + "\\" + g_logFile;

    std::string switchText = __argc > 1 ? __argv[1] : "";
    std::string section = SectionForSwitch(switchText);
    if (__argc == 3 && switchText == kChildSwitch)
        section = __argv[2];
    if (__argc > 2 && switchText != kChildSwitch)
        section.clear(); // more than the one switch

    GetCurrentDirectoryA(sizeof(buffer), buffer);
    Log("start switch=" + switchText + " folder=" + FolderOf(g_programPath) + " cwd=" + buffer +
        " cmdline=" + GetCommandLineA());
    if (section.empty())
        Finish(1);

    for (int n = 1;; ++n) {
        const std::string step = ReadIni(ini, section, "Step" + std::to_string(n));
        if (step.empty())
            break;
        const bool ok = RunStep(step);
        Log("step " + std::to_string(n) + (ok ? " ok " : " failed ") + step);
    }
    Finish(0);
}
