#include "common/file_system_win.h"

#include "common/path_text.h"
#include "common/trace_win.h"

#include <windows.h>

#include <vector>

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ProgramFolder() {
    // Long enough for any path a CD or a copied folder can have; the result is cut, not grown.
    std::vector<char> buffer(32768, '\0');
    DWORD n = GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0 || n >= buffer.size()) {
        TraceFailure("GetModuleFileNameA");
        return {};
    }
    return ParentFolder(std::string(buffer.data(), n));
}

std::string WindowsFolder(std::size_t bufferChars) {
    std::vector<char> buffer(bufferChars + 1, '\0');
    UINT n = GetWindowsDirectoryA(buffer.data(), static_cast<UINT>(bufferChars));
    if (n == 0 || n >= bufferChars) {
        TraceFailure("GetWindowsDirectoryA");
        return {};
    }
    return std::string(buffer.data(), n);
}
