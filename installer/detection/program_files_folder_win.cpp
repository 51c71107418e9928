/*
 * Finds the Program Files folder by loading each named library at run time and calling its
 * SHGetFolderPathA when exported. The first library that gives a non-empty folder wins; otherwise
 * the ProgramFilesDir registry value is read.
 */
#include "installer/detection/program_files_folder_win.h"

#include "common/registry_value_win.h"

#include <windows.h>

#include <shlobj.h>

namespace {

using GetFolderPathFn = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPSTR);

const char kCurrentVersionKey[] = "Software\\Microsoft\\Windows\\CurrentVersion";
const char kProgramFilesValue[] = "ProgramFilesDir";

// True when the library exports SHGetFolderPathA and it answered.
bool AskShell(const std::string& libraryName, std::string& folder) {
    HMODULE library = LoadLibraryA(libraryName.c_str());
    if (!library)
        return false;
    // The function is looked up by name, so a library without the export gives null and the next
    // source is tried.
    const GetFolderPathFn getFolderPath = reinterpret_cast<GetFolderPathFn>(
        reinterpret_cast<void*>(GetProcAddress(library, "SHGetFolderPathA")));
    char buffer[MAX_PATH] = {};
    const bool answered =
        getFolderPath &&
        SUCCEEDED(getFolderPath(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, buffer)) && buffer[0];
    // buffer is a local copy, so the library can be freed before the text is stored.
    FreeLibrary(library);
    if (answered)
        folder = buffer;
    return answered;
}

std::string ReadRegisteredFolder() {
    std::string folder;
    ReadRegistryTextValue(HKEY_LOCAL_MACHINE, kCurrentVersionKey, kProgramFilesValue, MAX_PATH,
                          folder);
    return folder;
}

} // namespace

std::string ProgramFilesFolderFrom(const std::vector<std::string>& shellLibraries) {
    std::string folder;
    for (const std::string& library : shellLibraries)
        if (AskShell(library, folder))
            return folder;
    return ReadRegisteredFolder();
}

std::string ProgramFilesFolder() {
    return ProgramFilesFolderFrom({"shell32.dll", "shfolder.dll"});
}
