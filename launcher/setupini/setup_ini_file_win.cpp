/*
 * Writes the setup INI by way of a temporary "<path>.new" file that then replaces the target.
 * WriteSetupIniFile opens the temporary file, calls the builder, writes the text with WriteAll and
 * swaps the file in with ReplaceFile. Any failure deletes the temporary file and shows the same
 * warning.
 */
#include "launcher/setupini/setup_ini_file_win.h"

#include "common/owned_handle_win.h"

#include <windows.h>

#include <algorithm>

namespace vorlupe {

namespace {

bool WriteAll(HANDLE file, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // Each write is capped at 1 MiB so its size fits a DWORD; a 3 MiB text takes three calls.
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1 << 20));
        DWORD written = 0;
        // A write of zero bytes counts as failure; otherwise the loop would never end.
        if (!WriteFile(file, text.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return FlushFileBuffers(file) != 0;
}

bool ReplaceFile(const std::string& from, const std::string& to) {
    // A read-only file left at the place (copied from a CD, say) must not block the new one.
    SetFileAttributesA(to.c_str(), FILE_ATTRIBUTE_ARCHIVE);
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // Only a missing MoveFileEx falls back to delete-then-rename; any other error fails.
    if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
        return false;
    // Windows 9x has no MoveFileEx: remove the old file, then rename.
    DeleteFileA(to.c_str());
    return MoveFileA(from.c_str(), to.c_str()) != 0;
}

} // namespace

bool WriteSetupIniFile(const std::string& path, const std::function<bool(std::string* text)>& build,
                       MessageSink& messages) {
    const std::string temporary = path + ".new";
    const std::string failure = "CreateSetupIniFile: Can't Create " + path;
    // Clears read-only on a leftover temporary file so that CREATE_ALWAYS can overwrite it.
    SetFileAttributesA(temporary.c_str(), FILE_ATTRIBUTE_ARCHIVE);
    ScopedHandle file(CreateFileA(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        messages.Show(failure, MessageIcon::Warning);
        return false;
    }
    std::string text;
    bool complete = build(&text);
    bool written = WriteAll(file.get(), text);
    // The handle was opened with share mode 0, so it must be closed before the file is moved.
    file.Close();
    if (!written || !ReplaceFile(temporary, path)) {
        DeleteFileA(temporary.c_str());
        messages.Show(failure, MessageIcon::Warning);
        return false;
    }
    return complete;
}

} // namespace vorlupe
