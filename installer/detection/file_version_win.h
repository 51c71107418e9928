// Files on disk for detection: whether one exists and the version its resource declares.
#pragma once

#include <string>

// True when a file (not a folder) exists at the path.
bool FileExists(const std::string& path);

// The file version from the fixed version record as "a.b.c.d"; the empty text when the file is
// missing, has no version information or the record cannot be read.
std::string GetFileVersionText(const std::string& path);
