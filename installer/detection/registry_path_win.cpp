// Registry paths and path tokens against the real registry and the real folders.
#include "installer/detection/registry_path_win.h"

#include "common/file_system_win.h"
#include "common/trace_win.h"
#include "installer/detection/program_files_folder_win.h"
#include "installer/detection/registry_path_text.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// First try: the 64-bit view on 64-bit Windows (ignored by 32-bit Windows).
const REGSAM kFirstTryAccess = KEY_ALL_ACCESS | KEY_WOW64_64KEY;
// Second try: read-only, in this 32-bit program's own view.
const REGSAM kSecondTryAccess = KEY_READ;
// Names of registry keys are at most 255 characters.
const DWORD kKeyNameBuffer = 256;
const DWORD kWindowsFolderBuffer = 255;
// Room for the usual version text or number in one query; longer values take a second one.
const DWORD kShortValueBuffer = 256;

RegKey OpenWithAccess(const RegistryPathParts& parts, REGSAM access) {
    HKEY key = nullptr;
    const LONG status = RegOpenKeyExA(RootKey(parts.Root), parts.Subkey.c_str(), 0, access, &key);
    if (status == ERROR_SUCCESS)
        return RegKey(key);
    // A missing key is an answer; anything else (access, a broken hive) is worth a trace.
    if (status != ERROR_FILE_NOT_FOUND)
        TraceFailureCode("RegOpenKeyExA", static_cast<unsigned long>(status));
    return RegKey();
}

std::string ValueAsText(DWORD type, const std::vector<BYTE>& data, DWORD size) {
    if (type == REG_SZ) {
        // The stored string need not end in a NUL; it ends at the first one or at its size.
        std::string text(reinterpret_cast<const char*>(data.data()), size);
        const std::size_t nul = text.find('\0');
        if (nul != std::string::npos)
            text.resize(nul);
        return text;
    }
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD value = 0;
        memcpy(&value, data.data(), sizeof value);
        return std::to_string(static_cast<long>(static_cast<LONG>(value)));
    }
    return std::string();
}

} // namespace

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
    if (valueName.empty())
        return true;
    return RegQueryValueExA(key.get(), valueName.c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

std::string ReadRegistryKeyText(const RegKey& key, const std::string& valueName) {
    if (!key || valueName.empty())
        return std::string();
    // Most values are short: one query into a small buffer answers them. A longer value is
    // read with its size asked first; it may grow in between, so that is tried a few times.
    std::vector<BYTE> data(kShortValueBuffer);
    DWORD type = 0;
    DWORD read = kShortValueBuffer - 1;
    LONG status =
        RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, data.data(), &read);
    for (int attempt = 0; status == ERROR_MORE_DATA && attempt < 4; ++attempt) {
        DWORD size = 0;
        if (RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, nullptr, &size) !=
            ERROR_SUCCESS)
            return std::string();
        if (type != REG_SZ && type != REG_DWORD)
            return std::string();
        data.assign(size + 1, 0);
        read = size;
        status = RegQueryValueExA(key.get(), valueName.c_str(), nullptr, &type, data.data(), &read);
    }
    if (status != ERROR_SUCCESS)
        return std::string();
    return ValueAsText(type, data, read);
}

std::string ReadRegistryText(const std::string& path, const std::string& valueName) {
    if (path.empty() || valueName.empty())
        return std::string();
    return ReadRegistryKeyText(OpenRegistryPath(path), valueName);
}

std::string FindVersionSubkey(const std::string& path) {
    if (path.empty())
        return std::string();
    RegKey key = OpenRegistryPath(path);
    if (!key)
        return std::string();
    for (DWORD index = 0;; ++index) {
        char name[kKeyNameBuffer] = {};
        DWORD length = kKeyNameBuffer;
        if (RegEnumKeyExA(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            return std::string();
        const std::string subkey(name, length);
        if (subkey.find('.') != std::string::npos)
            return subkey;
    }
}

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
    folders.ProgramFilesFolder = ProgramFilesFolder;
    return ExpandPathTokensWith(path, folders);
}
