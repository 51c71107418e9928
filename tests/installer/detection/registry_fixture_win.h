// Writes small registry trees for the detection tests and removes them again.
#pragma once

#include <windows.h>

#include <string>

namespace testreg {

// Creates (or opens) root\subkey in the given view (0, KEY_WOW64_64KEY or KEY_WOW64_32KEY).
inline HKEY CreateKey(HKEY root, const std::string& subkey, REGSAM view = 0) {
    // The view flag is ORed into KEY_ALL_ACCESS. On failure nullptr is returned; otherwise the
    // caller owns the handle and must close it.
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// size is the byte count and is stored as given, so a caller can write a string without its
// terminating NUL or a number of the wrong size.
inline bool SetRaw(HKEY root, const std::string& subkey, const std::string& name, DWORD type,
                   const void* data, DWORD size, REGSAM view = 0) {
    HKEY key = CreateKey(root, subkey, view);
    if (!key)
        return false;
    const LONG status =
        RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size);
    // The key is closed whether or not the write succeeded; only the write's status is returned.
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

inline bool SetText(HKEY root, const std::string& subkey, const std::string& name,
                    const std::string& value, REGSAM view = 0) {
    // size() + 1 stores the terminating NUL as well, so "1.2" takes 4 bytes.
    return SetRaw(root, subkey, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1),
                  view);
}

inline bool SetNumber(HKEY root, const std::string& subkey, const std::string& name, DWORD value,
                      REGSAM view = 0) {
    // REG_DWORD stores the 4 bytes of value.
    return SetRaw(root, subkey, name, REG_DWORD, &value, sizeof value, view);
}

inline bool MakeKey(HKEY root, const std::string& subkey, REGSAM view = 0) {
    HKEY key = CreateKey(root, subkey, view);
    if (!key)
        return false;
    RegCloseKey(key);
    return true;
}

// Removes parent\name with everything below it, in the given view.
inline void DeleteTree(HKEY root, const std::string& parent, const std::string& name,
                       REGSAM view = 0) {
    // A missing parent is not an error, and the delete's own result is ignored, so clearing a tree
    // that is not there does nothing.
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, parent.c_str(), 0, KEY_ALL_ACCESS | view, &key) != ERROR_SUCCESS)
        return;
    RegDeleteTreeA(key, name.c_str());
    RegCloseKey(key);
}

} // namespace testreg
