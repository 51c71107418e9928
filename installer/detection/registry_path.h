// Registry path texts ("[\]ROOT\SUBKEY") and path tokens (%WINDIR%, %SYSPART%,
// %PROGRAMFILES%) turned into registry reads and real paths. Nothing here throws; failure is
// the empty text, false or an empty key.
#pragma once

#include "installer/detection/registry_path_text.h"

#include <windows.h>

#include <string>

// Owns one open registry key and closes it on every path.
class RegKey {
public:
    RegKey() = default;
    explicit RegKey(HKEY key) : key_(key) {}
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    RegKey(RegKey&& other) noexcept : key_(other.release()) {}
    RegKey& operator=(RegKey&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    ~RegKey() { reset(); }

    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }
    HKEY release() {
        HKEY k = key_;
        key_ = nullptr;
        return k;
    }
    void reset(HKEY key = nullptr) {
        if (key_)
            RegCloseKey(key_);
        key_ = key;
    }

private:
    HKEY key_ = nullptr;
};

// The registry object of the finish detection: an access mask and the key it has open.
struct RegistryObject {
    REGSAM Access = KEY_ALL_ACCESS;
    RegKey Key;
};

RegKey OpenRegistryPath(const std::string& path);
bool RegistryEntryExists(const std::string& path, const std::string& valueName);
std::string ReadRegistryText(const std::string& path, const std::string& valueName);
// The value of an already open key as text, by the same rules as ReadRegistryText; for callers
// that read several values of one key.
std::string ReadRegistryKeyText(const RegKey& key, const std::string& valueName);
std::string FindVersionSubkey(const std::string& path);
bool OpenRegistryPathForCheck(RegistryObject& registry, const std::string& path);
std::string ExpandPathTokens(const std::string& path);
std::string GetWindowsFolder();
std::string NormalizePath(const std::string& path);
bool IsVistaOrLater();
