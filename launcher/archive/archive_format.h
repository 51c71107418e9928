// The scripts archive: records up to the end of the file, no header, no trailer. A record is
// a tag byte ("D" directory, "F" file), a 32-bit little-endian name length (at most 260), the
// name (backslash-separated, relative to the target folder) and, for "F" only, a 32-bit
// content length and the content as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr char kArchiveDirectoryTag = 'D';
constexpr char kArchiveFileTag = 'F';
constexpr size_t kMaxArchiveNameLength = 260;
constexpr size_t kArchiveCopyBlock = 5120;

// Appends one record to an archive held in memory (used by the packing tool and tests).
void AppendDirectoryRecord(std::string& archive, const std::string& name);
void AppendFileRecord(std::string& archive, const std::string& name, const std::string& content);

// True when name stays inside the target folder once joined to it: relative, backslash
// separators only, no empty, "." or ".." component, no drive, stream or device name, no
// character Windows refuses in a file name, no component ending in a dot or blank.
bool IsSafeArchiveName(const std::string& name);
