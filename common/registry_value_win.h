// Reading the registry, one way for both programs: open a key in the view asked for, read one
// value whole whatever its length, and look at it as text or as a DWORD.
#pragma once

#include "common/owned_handle_win.h"

#include <windows.h>

#include <string>
#include <vector>

// One value as the registry holds it.
struct RegistryValue {
    // The value is there; its Type is REG_NONE when it kept changing size while it was read.
    bool Exists = false;
    DWORD Type = REG_NONE;
    std::vector<BYTE> Data;

    bool IsText() const { return Type == REG_SZ || Type == REG_EXPAND_SZ; }
    bool IsNumber() const { return Type == REG_DWORD && Data.size() == sizeof(DWORD); }
    // The bytes up to the first NUL or their end: a stored text need not carry its NUL.
    std::string Text() const;
    DWORD Number() const;
};

// root\subkey opened with access (KEY_WOW64_64KEY or KEY_WOW64_32KEY added to pick a view);
// empty when it cannot be opened, with the system's code in *status when asked for.
RegKey OpenRegistryKey(HKEY root, const std::string& subkey, REGSAM access, LONG* status = nullptr);

// The value name of an open key (an empty name is the key's default value).
RegistryValue ReadRegistryValue(HKEY key, const std::string& name);

// A text value (REG_SZ or REG_EXPAND_SZ, not expanded) of root\subkey that takes at most maxBytes
// bytes with its NUL, opened for reading in this program's own view; false when there is none.
bool ReadRegistryTextValue(HKEY root, const std::string& subkey, const std::string& name,
                           DWORD maxBytes, std::string& text);
