// Read access to the CD's configuration files, shaped like the private-profile functions the
// launcher uses on Windows, so the logic above it also runs against in-memory files in tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vorlupe {

class ConfigFiles {
public:
    virtual ~ConfigFiles() = default;

    // The value of key in section, surrounding blanks and one pair of quotes removed, or def
    // when the file, section or key is missing. A value is cut to bufferChars - 1 characters,
    // as a read into a buffer of bufferChars would cut it.
    virtual std::string String(const std::string& file, const std::string& section,
                               const std::string& key, const std::string& def,
                               std::size_t bufferChars) const = 0;

    // The value as a signed integer (decimal, or with a 0x prefix); def when missing or empty.
    virtual int Int(const std::string& file, const std::string& section, const std::string& key,
                    int def) const = 0;

    // Every entry of the section as "key=value" (or "key" when it has no "="), in file order.
    // truncated is set when the entries did not fit a buffer of bufferChars; the last entry
    // returned is then cut.
    virtual std::vector<std::string> Section(const std::string& file, const std::string& section,
                                             std::size_t bufferChars, bool* truncated) const = 0;

    virtual bool FileExists(const std::string& path) const = 0;
    virtual bool FolderExists(const std::string& path) const = 0;
};

// Packs entries into a multi-string buffer of bufferChars the way the private-profile section
// read does, and returns what survives: everything when it fits, else the entries up to the
// cut one, which is shortened, with truncated set.
std::vector<std::string> FitSectionBuffer(const std::vector<std::string>& entries,
                                          std::size_t bufferChars, bool* truncated);

// The integer conversion of the private-profile integer read: blanks, an optional sign, an
// optional 0x/0o/0b prefix, then digits up to the first non-digit (none: 0).
int ProfileTextToInt(const std::string& text);

} // namespace vorlupe
