// Registry path texts ("[\]ROOT\SUBKEY") and path tokens (%WINDIR%, %SYSPART%,
// %PROGRAMFILES%) turned into registry reads and real paths. Nothing here throws; failure is
// the empty text, false or an empty key.
#pragma once

#include "common/owned_handle_win.h"
#include "installer/detection/registry_path_text.h"

#include <windows.h>

#include <string>

// The registry object of the finish detection: an access mask and the key it has open.
struct RegistryObject {
    REGSAM Access = KEY_ALL_ACCESS;
    RegKey Key;
};

// The predefined key of a registry path's root.
HKEY RootKey(RegistryRoot root);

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
