// The ConfigFiles of the real launcher: the system's private-profile functions and file
// attributes.
#pragma once

#include "launcher/profile/config_files.h"

namespace vorlupe {

// Holds no state: every call goes straight to the system with the given paths, so results follow
// the files on disk at the moment of each call.
class SystemConfigFiles : public ConfigFiles {
public:
    std::string String(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& def, std::size_t bufferChars) const override;
    int Int(const std::string& file, const std::string& section, const std::string& key,
            int def) const override;
    std::vector<std::string> Section(const std::string& file, const std::string& section,
                                     std::size_t bufferChars, bool* truncated) const override;
    // FileExists is false for folders, FolderExists is false for files, and both are false when
    // attributes cannot be read.
    bool FileExists(const std::string& path) const override;
    bool FolderExists(const std::string& path) const override;
};

} // namespace vorlupe
