/*
 * Stores a progress code as a DWORD under the current user's registry key, creating the key when
 * it is absent.
 */
#include "launcher/app/result_value_win.h"

#include <windows.h>

namespace vorlupe {

bool WriteResult(unsigned long value) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kResultKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key, &disposition) != ERROR_SUCCESS)
        return false;
    // Copied into a DWORD so that exactly four bytes are written as REG_DWORD.
    DWORD data = value;
    RegSetValueExA(key, kResultValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                   sizeof data);
    RegCloseKey(key);
    return true;
}

} // namespace vorlupe
