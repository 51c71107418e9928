// Writes, reads and removes small registry trees for Wine tests.
#pragma once

#include "common/owned_handle_win.h"

#include <windows.h>

#include <string>

namespace testreg {

// Creates (or opens) root\subkey in the given view (0, KEY_WOW64_64KEY or KEY_WOW64_32KEY).
inline RegKey CreateKey(HKEY root, const std::string& subkey, REGSAM view = 0) {
    // The access mask is KEY_ALL_ACCESS plus the view bits, so the returned handle serves every
    // later set, query or delete.
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return RegKey();
    return RegKey(key);
}

// Unlike CreateKey, a missing key stays missing: the call fails and the result is an empty RegKey
// that callers test as false.
inline RegKey OpenKey(HKEY root, const std::string& subkey, REGSAM view = 0) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_ALL_ACCESS | view, &key) != ERROR_SUCCESS)
        return RegKey();
    return RegKey(key);
}

inline bool SetRaw(HKEY root, const std::string& subkey, const std::string& name, DWORD type,
                   const void* data, DWORD size, REGSAM view = 0) {
    // The key is created on the way, so writing a value also makes every missing key along subkey.
    RegKey key = CreateKey(root, subkey, view);
    return key && RegSetValueExA(key.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data),
                                 size) == ERROR_SUCCESS;
}

inline bool SetText(HKEY root, const std::string& subkey, const std::string& name,
                    const std::string& value, REGSAM view = 0) {
    // The size counts the terminating zero that REG_SZ data carries: "abc" is stored as 4 bytes.
    return SetRaw(root, subkey, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1),
                  view);
}

inline bool SetNumber(HKEY root, const std::string& subkey, const std::string& name, DWORD value,
                      REGSAM view = 0) {
    return SetRaw(root, subkey, name, REG_DWORD, &value, sizeof value, view);
}

// The REG_DWORD value, or missing when the key or value is not there.
inline DWORD ReadNumber(HKEY root, const std::string& subkey, const std::string& name,
                        DWORD missing, REGSAM view = 0) {
    // Opening rather than creating keeps a read from leaving an empty key behind.
    RegKey key = OpenKey(root, subkey, view);
    DWORD value = missing;
    DWORD size = sizeof value;
    // Data longer than four bytes does not fit in size, so the query fails and missing is
    // returned.
    if (!key || RegQueryValueExA(key.get(), name.c_str(), nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
        return missing;
    return value;
}

inline bool MakeKey(HKEY root, const std::string& subkey, REGSAM view = 0) {
    // True when the key exists afterwards, whether it was just made or was already there.
    return static_cast<bool>(CreateKey(root, subkey, view));
}

// Removes parent\name with everything below it, in the given view.
inline void DeleteTree(HKEY root, const std::string& parent, const std::string& name,
                       REGSAM view = 0) {
    // A missing parent or subtree is ignored, and the result of RegDeleteTreeA is not checked, so
    // the call reports nothing.
    RegKey key = OpenKey(root, parent, view);
    if (key)
        RegDeleteTreeA(key.get(), name.c_str());
}

} // namespace testreg
