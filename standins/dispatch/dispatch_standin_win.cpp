// Stand-in for the CD's dispatch module. It records how it was started and what the launcher
// reported, then ends. One block per start is appended to the log file named by the
// environment variable OV_DISPATCH_LOG, else "OvDispatch.log" beside this program:
//
//   CommandLine=<the whole command line>
//   Folder=<current folder>
//   ResultAtStart=<HKCU Software\Orvo\Autorun Result, or "none">
//   ResultAtEnd=<with -WAITING: the value once it is no longer 0, or after 10 s>
//   End
#include <windows.h>

#include <string>

namespace {

constexpr char kResultKey[] = "Software\\Orvo\\Autorun\\";
constexpr DWORD kWaitLimitMs = 10000;
constexpr DWORD kPollMs = 50;

std::string ReadResult() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kResultKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return "none";
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    LONG rc =
        RegQueryValueExA(key, "Result", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_DWORD)
        return "none";
    return std::to_string(value);
}

std::string LogPath() {
    char buffer[MAX_PATH] = {};
    DWORD n = GetEnvironmentVariableA("OV_DISPATCH_LOG", buffer, MAX_PATH);
    if (n > 0 && n < MAX_PATH)
        return std::string(buffer, n);
    n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    std::string path(buffer, n < MAX_PATH ? n : 0);
    return path.substr(0, path.rfind('\\') + 1) + "OvDispatch.log";
}

void Append(const std::string& path, const std::string& text) {
    // Several starts may race for the file; retry while another holds it.
    for (int attempt = 0; attempt < 100; ++attempt) {
        HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
            CloseHandle(file);
            return;
        }
        Sleep(20);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    std::string commandLine = GetCommandLineA();
    char folder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, folder);
    std::string atStart = ReadResult();
    std::string atEnd = atStart;
    if (commandLine.find("-WAITING") != std::string::npos) {
        DWORD waited = 0;
        while ((atEnd == "0" || atEnd == "none") && waited < kWaitLimitMs) {
            Sleep(kPollMs);
            waited += kPollMs;
            atEnd = ReadResult();
        }
    }
    Append(LogPath(), "CommandLine=" + commandLine + "\r\nFolder=" + folder + "\r\nResultAtStart=" +
                          atStart + "\r\nResultAtEnd=" + atEnd + "\r\nEnd\r\n");
    return 0;
}
