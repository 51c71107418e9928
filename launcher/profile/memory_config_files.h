// A ConfigFiles over INI texts held in memory, parsed the way the system's private-profile
// functions parse a file. Tests use it to describe a CD without touching a disk.
#pragma once

#include "launcher/profile/config_files.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vorlupe {

class MemoryConfigFiles : public ConfigFiles {
public:
    // Adds (or replaces) a file; its folder and every parent count as existing folders.
    void AddFile(const std::string& path, const std::string& text);
    void AddFolder(const std::string& path);

    std::string String(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& def, std::size_t bufferChars) const override;
    int Int(const std::string& file, const std::string& section, const std::string& key,
            int def) const override;
    std::vector<std::string> Section(const std::string& file, const std::string& section,
                                     std::size_t bufferChars, bool* truncated) const override;
    bool FileExists(const std::string& path) const override;
    bool FolderExists(const std::string& path) const override;

private:
    struct Entry {
        std::string name;
        std::string value;
        bool hasValue = false;
    };
    struct IniSection {
        std::string name;
        std::vector<Entry> entries;
    };
    using IniFile = std::vector<IniSection>;

    static IniFile Parse(const std::string& text);
    const Entry* Find(const std::string& file, const std::string& section,
                      const std::string& key) const;
    const IniSection* FindSection(const std::string& file, const std::string& section) const;

    std::map<std::string, IniFile> files_; // keyed by upper-cased path
    std::set<std::string> folders_;
};

} // namespace vorlupe
