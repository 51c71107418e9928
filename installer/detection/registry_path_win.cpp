// Registry paths and path tokens against the real registry and the real folders.
#include "installer/detection/registry_path_win.h"

#include "common/file_system_win.h"
#include "common/registry_value_win.h"
#include "common/trace_win.h"
#include "installer/detection/program_files_folder_win.h"
#include "installer/detection/registry_path_text.h"

#include <string>

namespace {

// First try: the 64-bit view on 64-bit Windows (ignored by 32-bit Windows).
const REGSAM kFirstTryAccess = KEY_ALL_ACCESS | KEY_WOW64_64KEY;
// Second try: read-only, in this 32-bit program's own view.
const REGSAM kSecondTryAccess = KEY_READ;
// Names of registry keys are at most 255 characters.
const DWORD kKeyNameBuffer = 256;
const DWORD kWindowsFolderBuffer = 255;

// Opens parts.Subkey under the predefined key of parts.Root with the given mask. On failure the
// key is empty and the status comes from OpenRegistryKey.
RegKey OpenWithAccess(const RegistryPathParts& parts, REGSAM access) {
    LONG status = ERROR_SUCCESS;
    RegKey key = OpenRegistryKey(RootKey(parts.Root), parts.Subkey, access, &status);
    // A missing key is an answer; anything else (access, a broken hive) is worth a trace.
    if (!key && status != ERROR_FILE_NOT_FOUND)
        TraceFailureCode("RegOpenKeyExA", static_cast<unsigned long>(status));
    return key;
}

// Detection compares plain texts and numbers; expandable texts and other types read as empty.
std::string ValueAsText(const RegistryValue& value) {
    // A number goes through the 32-bit LONG, so a stored 4294967295 reads as "-1".
    if (value.Type == REG_SZ)
        return value.Text();
    if (value.IsNumber())
        return std::to_string(static_cast<long>(static_cast<LONG>(value.Number())));
    return std::string();
}

} // namespace

// A value outside the five listed roots gives nullptr.
HKEY RootKey(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    case RegistryRoot::CurrentUser:
        return HKEY_CURRENT_USER;
    case RegistryRoot::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentConfig:
        return HKEY_CURRENT_CONFIG;
    case RegistryRoot::Users:
        return HKEY_USERS;
    }
    return nullptr;
}

// A text that SplitRegistryPath rejects gives an empty key without touching the registry. Any
// failure of the full-access open in the 64-bit view, a missing key included, leads to the
// read-only try in the default view. So a key that refuses write access still opens.
RegKey OpenRegistryPath(const std::string& path) {
    RegistryPathParts parts;
    if (!SplitRegistryPath(path, parts))
        return RegKey();
    RegKey key = OpenWithAccess(parts, kFirstTryAccess);
    if (!key)
        key = OpenWithAccess(parts, kSecondTryAccess);
    return key;
}

bool RegistryEntryExists(const std::string& path, const std::string& valueName) {
    RegKey key = OpenRegistryPath(path);
    if (!key)
        return false;
    // An empty value name asks only whether the key opens.
    if (valueName.empty())
        return true;
    return ReadRegistryValue(key.get(), valueName).Exists;
}

std::string ReadRegistryKeyText(const RegKey& key, const std::string& valueName) {
    // An empty key or an empty value name gives the empty text without a read.
    if (!key || valueName.empty())
        return std::string();
    return ValueAsText(ReadRegistryValue(key.get(), valueName));
}

std::string ReadRegistryText(const std::string& path, const std::string& valueName) {
    if (path.empty() || valueName.empty())
        return std::string();
    return ReadRegistryKeyText(OpenRegistryPath(path), valueName);
}

// Subkeys are taken in enumeration order, and the first name holding a dot wins: with "Foo" then
// "1.2", the result is "1.2". Any enumeration failure, including running out of subkeys, ends with
// the empty text.
std::string FindVersionSubkey(const std::string& path) {
    if (path.empty())
        return std::string();
    RegKey key = OpenRegistryPath(path);
    if (!key)
        return std::string();
    for (DWORD index = 0;; ++index) {
        char name[kKeyNameBuffer] = {};
        // Length goes in as the buffer size and comes back as the characters copied, without the
        // terminator, so name plus length builds the text.
        DWORD length = kKeyNameBuffer;
        if (RegEnumKeyExA(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            return std::string();
        const std::string subkey(name, length);
        if (subkey.find('.') != std::string::npos)
            return subkey;
    }
}

// Any key held before is dropped first, so a failed split or open leaves registry.Key empty. The
// object's own mask is used in the 64-bit view, and unlike OpenRegistryPath there is no read-only
// second try.
bool OpenRegistryPathForCheck(RegistryObject& registry, const std::string& path) {
    registry.Key.reset();
    RegistryPathParts parts;
    if (!SplitRegistryPath(path, parts))
        return false;
    registry.Key = OpenWithAccess(parts, registry.Access | KEY_WOW64_64KEY);
    return static_cast<bool>(registry.Key);
}

std::string GetWindowsFolder() {
    return ShortenDriveRoot(WindowsFolder(kWindowsFolderBuffer));
}

std::string ExpandPathTokens(const std::string& path) {
    PathTokenFolders folders;
    folders.WindowsFolder = GetWindowsFolder;
    // The folders go to ExpandPathTokensWith as functions, not values; ExpandPathTokensWith holds
    // the token rules.
    folders.ProgramFilesFolder = ProgramFilesFolder;
    return ExpandPathTokensWith(path, folders);
}
