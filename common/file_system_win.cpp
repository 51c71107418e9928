/*
 * Answers existence questions from GetFileAttributesA, finds the program and Windows folders
 * through fixed-size buffers, and reads a whole file in one ReadFile call. Each failure comes back
 * as false or an empty text, and the folder lookups also call TraceFailure.
 */
#include "common/file_system_win.h"

#include "common/owned_handle_win.h"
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
    // A path that does not fit makes GetModuleFileNameA return the buffer size, so n equal to the
    // size means a cut path.
    if (n == 0 || n >= buffer.size()) {
        TraceFailure("GetModuleFileNameA");
        return {};
    }
    return ParentFolder(std::string(buffer.data(), n));
}

std::string WindowsFolder(std::size_t bufferChars) {
    std::vector<char> buffer(bufferChars + 1, '\0');
    UINT n = GetWindowsDirectoryA(buffer.data(), static_cast<UINT>(bufferChars));
    // Too small a buffer makes GetWindowsDirectoryA return the size it needs, so bufferChars 260
    // with a 300-character folder gives 301 and is rejected.
    if (n == 0 || n >= bufferChars) {
        TraceFailure("GetWindowsDirectoryA");
        return {};
    }
    return std::string(buffer.data(), n);
}

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& text) {
    ScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    DWORD high = 0;
    const DWORD size = GetFileSize(file.get(), &high);
    // A nonzero high word means 4 GB or more; all sizes are checked before any memory is set
    // aside.
    if (size == INVALID_FILE_SIZE || high != 0 || size > maxBytes)
        return false;
    text.assign(size, '\0');
    DWORD read = 0;
    if (size > 0 && (!ReadFile(file.get(), &text[0], size, &read, nullptr) || read != size))
        return false;
    return true;
}
