// Stand-in for the system's srclient.dll (System Restore), whose copy in Wine is a stub: its
// SRSetRestorePointA records each call as one line of "srclient_calls.txt" beside the library
//   BEGIN type=10 sequence=0 description=Drovane driver installation
// and answers a begin with the next sequence number (101, 102, ...). With "srclient_refuse.txt"
// beside the library, every call fails with ERROR_SERVICE_DISABLED, as when System Restore is off.
#include <windows.h>

#include <srrestoreptapi.h>

#include <string>

namespace {

HINSTANCE g_instance = nullptr;
constexpr INT64 kFirstSequence = 101;

std::string Beside(const char* name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(g_instance, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

// The begins recorded so far, which give the next sequence number.
INT64 CountBegins(const std::string& calls) {
    HANDLE file = CreateFileA(calls.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    std::string text(65536, '\0');
    DWORD read = 0;
    ReadFile(file, &text[0], static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(file);
    text.resize(read);
    INT64 count = 0;
    for (std::size_t at = 0; (at = text.find("BEGIN ", at)) != std::string::npos; ++at)
        ++count;
    return count;
}

void Record(const std::string& calls, const std::string& line) {
    HANDLE file = CreateFileA(calls.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    SetFilePointer(file, 0, nullptr, FILE_END);
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        g_instance = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) BOOL WINAPI
    SRSetRestorePointA(PRESTOREPOINTINFOA point, PSTATEMGRSTATUS status) {
    const std::string calls = Beside("srclient_calls.txt");
    const bool begin = point->dwEventType == BEGIN_SYSTEM_CHANGE;
    const INT64 sequence = begin ? kFirstSequence + CountBegins(calls) : point->llSequenceNumber;
    std::string description(point->szDescription, strnlen(point->szDescription, MAX_DESC));
    Record(calls, std::string(begin                                     ? "BEGIN"
                              : point->dwEventType == END_SYSTEM_CHANGE ? "END"
                                                                        : "OTHER") +
                      " type=" + std::to_string(point->dwRestorePtType) +
                      " sequence=" + std::to_string(point->llSequenceNumber) +
                      " description=" + description + "\r\n");
    if (GetFileAttributesA(Beside("srclient_refuse.txt").c_str()) != INVALID_FILE_ATTRIBUTES) {
        status->nStatus = ERROR_SERVICE_DISABLED;
        status->llSequenceNumber = 0;
        return FALSE;
    }
    status->nStatus = ERROR_SUCCESS;
    status->llSequenceNumber = sequence;
    return TRUE;
}
