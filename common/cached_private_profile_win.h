// The system's private-profile reads with each file read from disk once and then parsed in
// memory by MemoryPrivateProfile, which one contract table holds equal to the system. Under Wine
// every single read opens and checks its file again: a run of a few hundred reads paid more for
// that than for its own work.
// For files that do not change while the copies are kept: a write goes to the system and drops
// that file's copy; Forget() drops every copy once files were replaced on disk. Missing files,
// names that are not absolute, and texts the memory parser does not read as the system does
// (UTF-16, a UTF-8 mark, very large files) are left to the system's functions.
#pragma once

#include "common/memory_private_profile.h"
#include "common/private_profile.h"

#include <set>
#include <string>

class CachedPrivateProfile : public PrivateProfile {
public:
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

    void Forget();

private:
    // The profile that answers for file: the memory copy, read now when it is the first read.
    const PrivateProfile& For(const std::string& file) const;

    mutable MemoryPrivateProfile copies_;
    mutable std::set<std::string> copied_;   // PathIdentity of the files in copies_
    mutable std::set<std::string> leftOver_; // files found but left to the system
};
