// Windows path texts handled as plain strings, so the launcher's folder logic runs anywhere.
#pragma once

#include <string>

// "C:\" becomes "C:"; every other folder text stays as it is.
std::string ShortenDriveRoot(const std::string& folder);

// Joins folder and name with one backslash; a drive root "C:\" is shortened to "C:" first.
std::string JoinPath(const std::string& folder, const std::string& name);

// "C:\x", "\\server\share" and "\x" are absolute; "..\x" and "x" are relative.
bool IsAbsolutePath(const std::string& path);

// The folder part of a path: everything before its last backslash (empty when none).
std::string ParentFolder(const std::string& path);

std::string WithTrailingBackslash(const std::string& path);

// The path with "." and ".." components resolved, doubled backslashes and a trailing
// backslash removed, upper-cased: two texts that name the same folder give the same identity.
std::string PathIdentity(const std::string& path);
