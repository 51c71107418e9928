#include "installer/core/state_file_win.h"

#include "common/file_system_win.h"
#include "common/owned_handle_win.h"
#include "common/private_profile_win.h"
#include "installer/catalogue/item_keys.h"
#include "installer/core/state_file.h"

#include <windows.h>

namespace {

// Windows 9x keeps written profile keys in a cache; this call writes the cache out.
void FlushProfileCache(const std::string& file) {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
}

// The bytes of the file reach the disk before the file is put in place.
bool FlushFileToDisk(const std::string& file) {
    ScopedHandle handle(CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle)
        return false;
    const bool flushed = FlushFileBuffers(handle.get()) != FALSE;
    return handle.Close() && flushed;
}

bool ReplaceByRenames(const std::string& temp, const std::string& target) {
    const std::string backup = StateFileBackupPath(target);
    DeleteFileA(backup.c_str());
    const bool hadTarget = FileExists(target);
    if (hadTarget && !MoveFileA(target.c_str(), backup.c_str()))
        return false;
    if (!MoveFileA(temp.c_str(), target.c_str())) {
        if (hadTarget)
            MoveFileA(backup.c_str(), target.c_str());
        return false;
    }
    DeleteFileA(backup.c_str());
    return true;
}

// Copies from into the temporary file beside target, lets write fill in keys, flushes it and
// puts it in target's place.
template <typename WriteKeys>
bool WriteWholeCopy(const std::string& from, const std::string& target, ReplaceMethod method,
                    WriteKeys write) {
    const std::string temp = StateFileTempPath(target);
    SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!CopyFileA(from.c_str(), temp.c_str(), FALSE))
        return false;
    // A read-only source passes its attribute on; the copy is written to and renamed.
    SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    SystemPrivateProfile profile;
    bool ok = write(profile, temp);
    FlushProfileCache(temp);
    ok = ok && FlushFileToDisk(temp) && ReplaceWholeFile(temp, target, method);
    if (!ok)
        DeleteFileA(temp.c_str());
    return ok;
}

} // namespace

std::string StateFileTempPath(const std::string& stateFile) {
    return stateFile + ".new";
}

std::string StateFileBackupPath(const std::string& stateFile) {
    return stateFile + ".old";
}

bool ReplaceWholeFile(const std::string& temp, const std::string& target, ReplaceMethod method) {
    if (method == ReplaceMethod::Auto &&
        MoveFileExA(temp.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // Windows 98/ME only have a stub of MoveFileEx; a file system that refuses the one-step
    // replace gets the same careful sequence.
    return ReplaceByRenames(temp, target);
}

void RecoverStateFile(const std::string& stateFile) {
    const std::string backup = StateFileBackupPath(stateFile);
    if (FileExists(backup)) {
        if (!FileExists(stateFile))
            MoveFileA(backup.c_str(), stateFile.c_str());
        else
            DeleteFileA(backup.c_str());
    }
    DeleteFileA(StateFileTempPath(stateFile).c_str());
}

bool CreateStateFile(const std::string& setupIni, const std::string& stateFile,
                     const std::string& initialDir, ReplaceMethod method) {
    RecoverStateFile(stateFile);
    return WriteWholeCopy(
        setupIni, stateFile, method, [&](PrivateProfile& profile, const std::string& file) {
            return profile.WriteString(file, kSetupItemSection, kInitialDirKey, initialDir);
        });
}

bool SaveItemStates(const std::string& setupIni, const std::string& stateFile,
                    const ItemList& items, int supportDrovaneLevel, const NoticeFn& askOk,
                    ReplaceMethod method) {
    RecoverStateFile(stateFile);
    // A missing state file is made again from the setup INI, without "InitialDir".
    const bool fromSetupIni = !FileExists(stateFile);
    const std::vector<StateKey> keys = ItemStateKeys(items, supportDrovaneLevel);
    const bool saved = WriteWholeCopy(fromSetupIni ? setupIni : stateFile, stateFile, method,
                                      [&](PrivateProfile& profile, const std::string& file) {
                                          return WriteStateKeys(profile, file, keys);
                                      });
    if (!saved && fromSetupIni && askOk)
        askOk(kCannotCreateLogFile + stateFile);
    return saved;
}
