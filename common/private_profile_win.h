// The system's private-profile functions and file attributes.
#pragma once

#include "common/private_profile.h"

// Implements PrivateProfile by handing each call directly to the system's private-profile
// functions on the named file, and the existence checks to the free FileExists and FolderExists
// functions. It declares no data members, and every method except WriteString is const, so the one
// instance from SystemProfile can serve all callers. The read methods take a buffer size that
// limits how much of a value or section comes back.
class SystemPrivateProfile : public PrivateProfile {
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
};

// The profile of the running program: stateless, so one shared object serves every caller.
const SystemPrivateProfile& SystemProfile();
