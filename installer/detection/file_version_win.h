// Files on disk for detection: whether one exists and the version its resource declares.
#pragma once

#include "common/file_system_win.h"

#include <string>

// The file version from the fixed version record as "a.b.c.d"; the empty text when the file is
// missing, has no version information or the record cannot be read.
std::string GetFileVersionText(const std::string& path);
