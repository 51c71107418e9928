// Whole-file reads and writes for Wine tests.
#pragma once

#include <string>

namespace uidriver {

// The file's bytes; `missing` when it cannot be opened.
std::string ReadWholeFile(const std::string& path, const std::string& missing = "");
// Creates or replaces the file with exactly these bytes; false when that failed.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

} // namespace uidriver
