// The one way both programs read and write INI files: the private-profile functions behind an
// interface. The program uses the system's functions (SystemPrivateProfile); host tests and fuzz
// targets use MemoryPrivateProfile, which follows the same rules. One contract table proves the
// two equal.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Buffer sizes the programs read values with.
constexpr std::size_t kIniValueChars = 2048;
constexpr std::size_t kIniPathChars = 260;
// GetPrivateProfileInt reads the value into a buffer of this size before converting it.
constexpr std::size_t kIniIntegerChars = 30;

class PrivateProfile {
public:
    virtual ~PrivateProfile() = default;

    // The value of key in section as GetPrivateProfileString returns it: blanks around it and
    // one pair of matching quotes removed, cut to bufferChars - 1 characters; def (trailing
    // blanks removed) when the file, section, key or the key's "=" is missing.
    virtual std::string ReadString(const std::string& file, const std::string& section,
                                   const std::string& key, const std::string& def,
                                   std::size_t bufferChars) const = 0;
    // As GetPrivateProfileInt: def when the value is missing or empty, else ProfileTextToInt.
    virtual int ReadInt(const std::string& file, const std::string& section, const std::string& key,
                        int def) const = 0;
    // Every entry of the section as "key=value" (or "key" when it has no "="), in file order,
    // comment lines left out. The lines before the first header form the section "". truncated is
    // set when the entries did not fit bufferChars; the last entry returned is then cut.
    virtual std::vector<std::string> ReadSection(const std::string& file,
                                                 const std::string& section,
                                                 std::size_t bufferChars,
                                                 bool* truncated) const = 0;
    // Names of the keys of a section, in file order; comment lines and keys without "=" are
    // left out.
    virtual std::vector<std::string> ReadKeyNames(const std::string& file,
                                                  const std::string& section) const = 0;
    // Sets key in section (both made when missing). False when the file cannot be written.
    virtual bool WriteString(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& value) = 0;

    virtual bool FileExists(const std::string& path) const = 0;
    virtual bool FolderExists(const std::string& path) const = 0;
};

// One INI file of a profile: what most code holds when it reads a single file.
class IniFile {
public:
    IniFile(const PrivateProfile& profile, std::string path)
        : profile_(&profile), path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    bool Exists() const { return profile_->FileExists(path_); }
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def = "",
                           std::size_t bufferChars = kIniValueChars) const {
        return profile_->ReadString(path_, section, key, def, bufferChars);
    }
    int ReadInt(const std::string& section, const std::string& key, int def) const {
        return profile_->ReadInt(path_, section, key, def);
    }
    std::vector<std::string> ReadKeyNames(const std::string& section) const {
        return profile_->ReadKeyNames(path_, section);
    }
    std::vector<std::string> ReadSection(const std::string& section, std::size_t bufferChars,
                                         bool* truncated) const {
        return profile_->ReadSection(path_, section, bufferChars, truncated);
    }

private:
    const PrivateProfile* profile_;
    std::string path_;
};

// Packs entries into a multi-string buffer of bufferChars the way the private-profile section
// read does, and returns what survives: everything when it fits, else the entries up to the
// cut one, which is shortened, with truncated set.
std::vector<std::string> FitSectionBuffer(const std::vector<std::string>& entries,
                                          std::size_t bufferChars, bool* truncated);

// The blanks that the private-profile functions trim around names and values: white space and
// the DOS end-of-file character 0x1A, which files from CDs can hold.
bool IsProfileBlank(char c);

// The integer conversion of the private-profile integer read: blanks, an optional sign, an
// optional lower-case 0x/0o/0b prefix (an upper-case one is none), then digits up to the first
// non-digit (none: 0).
int ProfileTextToInt(const std::string& text);
