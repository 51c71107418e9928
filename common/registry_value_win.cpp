#include "common/registry_value_win.h"

#include <cstring>

namespace {

// Room for the usual version text or number in one query; longer values take a second one.
constexpr DWORD kShortValueBytes = 256;
// A value that keeps growing between asking its size and reading it is given up after this.
constexpr int kSizeRetries = 4;

LONG Query(HKEY key, const std::string& name, DWORD& type, BYTE* data, DWORD& size) {
    return RegQueryValueExA(key, name.c_str(), nullptr, &type, data, &size);
}

} // namespace

std::string RegistryValue::Text() const {
    std::string text(reinterpret_cast<const char*>(Data.data()), Data.size());
    text.resize(std::strlen(text.c_str()));
    return text;
}

DWORD RegistryValue::Number() const {
    DWORD number = 0;
    if (Data.size() == sizeof number)
        std::memcpy(&number, Data.data(), sizeof number);
    return number;
}

RegKey OpenRegistryKey(HKEY root, const std::string& subkey, REGSAM access, LONG* status) {
    HKEY key = nullptr;
    const LONG result = RegOpenKeyExA(root, subkey.c_str(), 0, access, &key);
    if (status)
        *status = result;
    return RegKey(result == ERROR_SUCCESS ? key : nullptr);
}

RegistryValue ReadRegistryValue(HKEY key, const std::string& name) {
    // Most values are short: one query into a small buffer answers them. A longer value is read
    // with its size asked first.
    RegistryValue value;
    value.Data.assign(kShortValueBytes, 0);
    DWORD size = kShortValueBytes - 1;
    LONG status = Query(key, name, value.Type, value.Data.data(), size);
    for (int attempt = 0; status == ERROR_MORE_DATA && attempt < kSizeRetries; ++attempt) {
        if (Query(key, name, value.Type, nullptr, size) != ERROR_SUCCESS)
            return RegistryValue();
        value.Data.assign(size + 1, 0);
        status = Query(key, name, value.Type, value.Data.data(), size);
    }
    value.Exists = status == ERROR_SUCCESS || status == ERROR_MORE_DATA;
    if (status != ERROR_SUCCESS) {
        value.Type = REG_NONE;
        size = 0;
    }
    value.Data.resize(size);
    return value;
}

bool ReadRegistryTextValue(HKEY root, const std::string& subkey, const std::string& name,
                           DWORD maxBytes, std::string& text) {
    RegKey key = OpenRegistryKey(root, subkey, KEY_QUERY_VALUE);
    if (!key)
        return false;
    const RegistryValue value = ReadRegistryValue(key.get(), name);
    if (!value.IsText() || value.Data.size() > maxBytes)
        return false;
    text = value.Text();
    return true;
}
