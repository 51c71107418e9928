#include "installer/core/state_file_win.h"

#include "common/file_system_win.h"
#include "common/owned_handle_win.h"
#include "common/private_profile_text.h"
#include "common/private_profile_win.h"
#include "installer/catalogue/item_keys.h"
#include "installer/core/state_file.h"

#include <windows.h>

namespace {

// A setup INI of 98 items is about 200 KB; the reader takes files up to this size.
constexpr std::size_t kMostStateBytes = 16 * 1024 * 1024;

bool Fail(StateFileError* error, const std::string& file) {
    if (error)
        *error = {file, GetLastError()};
    return false;
}

// Windows 9x keeps written profile keys in a cache; this call writes the cache out.
void FlushProfileCache(const std::string& file) {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
}

// A file in UTF-16 is left to the system's functions, which know it.
bool IsUtf16Text(const std::string& text) {
    return text.size() >= 2 &&
           ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'));
}

// The new copy is written whole by us, not through the profile write function, which limits a
// file to 64 KB on Windows 98/ME. It is opened without sharing: a copy that another process
// holds open (a virus scanner) fails the save instead of being written under it. created tells
// whether the file was made here, so that a failure removes only what is ours.
bool WriteTempFile(const std::string& temp, const std::string& text, bool& created,
                   StateFileError* error) {
    SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    ScopedHandle file(CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    created = static_cast<bool>(file);
    if (!file)
        return Fail(error, temp);
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(text.size());
    if ((size > 0 &&
         (!WriteFile(file.get(), text.data(), size, &written, nullptr) || written != size)) ||
        !FlushFileBuffers(file.get()))
        return Fail(error, temp);
    return file.Close() || Fail(error, temp);
}

// The old way, for a UTF-16 file: a copy whose keys the system's functions write.
bool WriteKeysBySystem(const std::string& from, const std::string& temp,
                       const ProfileKeyValues& keys, StateFileError* error) {
    if (!CopyFileA(from.c_str(), temp.c_str(), FALSE))
        return Fail(error, temp);
    // A read-only source passes its attribute on; the copy is written to and renamed.
    SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    SystemPrivateProfile profile;
    for (const auto& [key, value] : keys) {
        if (!profile.WriteString(temp, kSetupItemSection, key, value))
            return Fail(error, temp);
    }
    FlushProfileCache(temp);
    ScopedHandle file(CreateFileA(temp.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || !FlushFileBuffers(file.get()))
        return Fail(error, temp);
    return file.Close() || Fail(error, temp);
}

bool ReplaceByRenames(const std::string& temp, const std::string& target) {
    const std::string backup = StateFileBackupPath(target);
    DeleteFileA(backup.c_str());
    const bool hadTarget = FileExists(target);
    if (hadTarget && !MoveFileA(target.c_str(), backup.c_str()))
        return false;
    if (!MoveFileA(temp.c_str(), target.c_str())) {
        const DWORD reason = GetLastError();
        if (hadTarget)
            MoveFileA(backup.c_str(), target.c_str());
        SetLastError(reason);
        return false;
    }
    DeleteFileA(backup.c_str());
    return true;
}

// The text of from with the keys set in [SETUP_ITEM], written whole beside target and put in
// target's place.
bool WriteWholeCopy(const std::string& from, const std::string& target, ReplaceMethod method,
                    const ProfileKeyValues& keys, StateFileError& error) {
    const std::string temp = StateFileTempPath(target);
    std::string text;
    if (!ReadWholeFile(from, kMostStateBytes, text))
        return Fail(&error, from);
    bool created = true;
    bool ok = IsUtf16Text(text) ? WriteKeysBySystem(from, temp, keys, &error)
                                : WriteTempFile(temp, SetProfileKeys(text, kSetupItemSection, keys),
                                                created, &error);
    ok = ok && (ReplaceWholeFile(temp, target, method) || Fail(&error, target));
    if (!ok && created)
        DeleteFileA(temp.c_str());
    return ok;
}

// The caller may ask GetLastError why a save failed: the reason of the failed step, not that
// of the clean-up after it.
bool Failed(const StateFileError& failure, StateFileError* error) {
    if (error)
        *error = failure;
    SetLastError(failure.code);
    return false;
}

ProfileKeyValues KeyValues(const std::vector<StateKey>& keys) {
    ProfileKeyValues values;
    values.reserve(keys.size());
    for (const StateKey& key : keys)
        values.emplace_back(key.Key, key.Value);
    return values;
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
                     const std::string& initialDir, ReplaceMethod method, StateFileError* error) {
    RecoverStateFile(stateFile);
    StateFileError failure;
    return WriteWholeCopy(setupIni, stateFile, method, {{kInitialDirKey, initialDir}}, failure) ||
           Failed(failure, error);
}

bool SaveItemStates(const std::string& setupIni, const std::string& stateFile,
                    const ItemList& items, int supportDrovaneLevel, const NoticeFn& askOk,
                    ReplaceMethod method, StateFileError* error) {
    RecoverStateFile(stateFile);
    // A missing state file is made again from the setup INI, without "InitialDir".
    const bool fromSetupIni = !FileExists(stateFile);
    StateFileError failure;
    if (WriteWholeCopy(fromSetupIni ? setupIni : stateFile, stateFile, method,
                       KeyValues(ItemStateKeys(items, supportDrovaneLevel)), failure))
        return true;
    if (fromSetupIni && askOk)
        askOk(kCannotCreateLogFile + stateFile);
    return Failed(failure, error);
}
