// The text side of registry paths and path tokens: which root a path names, how the folder
// tokens are replaced and how "." and ".." components are removed. No Windows calls here, so
// the rules run and are tested on any host; registry_path_win.cpp joins them to the registry.
#pragma once

#include "common/path_text.h"

#include <functional>
#include <string>

// The root keys a registry path text may start with, in the order they are tried.
enum class RegistryRoot { LocalMachine, CurrentUser, ClassesRoot, CurrentConfig, Users };

struct RegistryPathParts {
    RegistryRoot Root = RegistryRoot::LocalMachine;
    std::string Subkey; // passed to the registry unchanged; empty names the root itself
};

// Splits "[\]ROOT\SUBKEY". False when the text has no backslash after the optional leading
// one or its root is not one of the known names (matched without regard to case).
bool SplitRegistryPath(const std::string& path, RegistryPathParts& parts);

// Where the folder tokens point. Each is asked only when its token is replaced.
struct PathTokenFolders {
    std::function<std::string()> WindowsFolder;
    std::function<std::string()> ProgramFilesFolder;
};

// Replaces the first occurrence of the first token found, in the order %WINDIR%, %SYSPART%,
// %PROGRAMFILES%; other tokens stay as they are. A folder that cannot be found leaves the path
// unchanged, so it names no file rather than one in the drive root.
std::string ExpandPathTokensWith(const std::string& path, const PathTokenFolders& folders);

// Removes "\." and "\.." components; a ".." above the first component gives the empty text.
std::string NormalizePath(const std::string& path);

// Upper-cases ASCII letters only; the other characters keep their place and value.
std::string UpperAscii(const std::string& text);
