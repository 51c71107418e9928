// A PrivateProfile over INI texts held in memory, parsed and read the way the system's
// private-profile functions parse and read a file. Host tests and fuzz targets use it to
// describe a CD or a Windows folder without touching a disk.
#pragma once

#include "common/private_profile.h"
#include "common/profile_lines.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class MemoryPrivateProfile : public PrivateProfile {
public:
    // Adds (or replaces) a file; its folder and every parent count as existing folders.
    void AddFile(const std::string& path, const std::string& text);
    void AddFolder(const std::string& path);
    void RemoveFile(const std::string& path);

    std::string ReadString(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& def,
                           std::size_t bufferChars) const override;
    int ReadInt(const std::string& file, const std::string& section, const std::string& key,
                int def) const override;
    std::vector<std::string> ReadSection(const std::string& file, const std::string& section,
                                         std::size_t bufferChars, bool* truncated) const override;
    std::vector<std::string> ReadKeyNames(const std::string& file,
                                          const std::string& section) const override;
    bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value) override;
    bool FileExists(const std::string& path) const override;
    bool FolderExists(const std::string& path) const override;

private:
    using Entry = ProfileEntry;
    using Section = ProfileSection;
    using File = std::vector<Section>;

    const Section* FindSection(const std::string& file, const std::string& section) const;
    const Entry* Find(const std::string& file, const std::string& section,
                      const std::string& key) const;

    std::map<std::string, File> files_; // keyed by PathIdentity
    std::set<std::string> folders_;
};

// Whether MemoryPrivateProfile reads text as the system's functions read the file: not UTF-16
// and without a UTF-8 mark, which the system decodes first.
bool IsPlainIniText(const std::string& text);

// A file given by its INI text alone, for code that reads one file: the profile lives as long
// as the object, so IniFile views of it stay valid.
class MemoryIniFile {
public:
    explicit MemoryIniFile(const std::string& text, std::string path = "C:\\memory.ini");
    static MemoryIniFile Missing(std::string path = "C:\\missing.ini");
    IniFile View() const { return IniFile(profile_, path_); }
    MemoryPrivateProfile& Profile() { return profile_; }

private:
    MemoryIniFile() = default;
    MemoryPrivateProfile profile_;
    std::string path_;
};
