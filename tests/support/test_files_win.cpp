/*
 * Implements the whole-file and folder-tree helpers with the Win32 file API, keeping each handle
 * in a ScopedHandle or FindHandle wrapper. ReadWholeFile and WriteWholeFile handle a file in one
 * call each, while DeleteTree and CopyTree recurse through folders via ForEachEntry, which runs
 * the FindFirstFile/FindNextFile loop and skips "." and "..". TempFolder creates a fresh uniquely
 * numbered folder and relies on DeleteTree in its destructor to remove it.
 */
#include "tests/support/test_files.h"

#include "common/owned_handle_win.h"

#include <windows.h>

namespace uidriver {

std::string ReadWholeFile(const std::string& path, const std::string& missing) {
    // Sharing read and write lets the file be opened while another handle has it open for writing.
    ScopedHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return missing;
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    // Reads 4 KB at a time until ReadFile fails or returns zero bytes, which marks the end of the
    // file.
    while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    return bytes;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    ScopedHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    // The result of closing counts too: a failed close makes the write report false even when
    // every byte was written.
    return file.Close() && ok;
}

bool PathExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// Calls visit(name, isFolder) for every entry of the folder but "." and "..".
template <typename Visit> void ForEachEntry(const std::string& folder, Visit visit) {
    WIN32_FIND_DATAA data;
    FindHandle find(FindFirstFileA((folder + "\\*").c_str(), &data));
    if (!find)
        return;
    do {
        const std::string name = data.cFileName;
        if (name != "." && name != "..")
            visit(name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    } while (FindNextFileA(find.get(), &data));
}

// At least three characters are kept so a drive root such as "C:\" keeps its backslash;
// "C:\temp\\" becomes "C:\temp".
std::string WithoutTrailingBackslash(std::string path) {
    while (path.size() > 3 && path.back() == '\\')
        path.pop_back();
    return path;
}

} // namespace

// Files are made writable and deleted, subfolders are handled recursively, and the folder is
// removed only after its entries are gone.
void DeleteTree(const std::string& path) {
    const std::string folder = WithoutTrailingBackslash(path);
    ForEachEntry(folder, [&](const std::string& name, bool isFolder) {
        const std::string child = folder + "\\" + name;
        if (isFolder) {
            DeleteTree(child);
            return;
        }
        SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(child.c_str());
    });
    RemoveDirectoryA(folder.c_str());
}

void CopyTree(const std::string& from, const std::string& to) {
    // A failure because `to` already exists is ignored, and copying goes on into the existing
    // folder.
    CreateDirectoryA(to.c_str(), nullptr);
    ForEachEntry(from, [&](const std::string& name, bool isFolder) {
        if (isFolder)
            CopyTree(from + "\\" + name, to + "\\" + name);
        else
            CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
    });
}

TempFolder::TempFolder(const std::string& prefix) {
    char base[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, base);
    // The counter starts at the tick count modulo 100000 and goes up until a folder with that name
    // can be created.
    for (unsigned n = GetTickCount() % 100000;; ++n) {
        path_ = std::string(base) + prefix + std::to_string(GetCurrentProcessId()) + "_" +
                std::to_string(n);
        if (CreateDirectoryA(path_.c_str(), nullptr))
            break;
    }
}

} // namespace uidriver
