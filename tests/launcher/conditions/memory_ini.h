// One in-memory INI file for the condition tests. It remembers every key asked for, so a test
// can check what was never read.
#pragma once

#include "common/memory_private_profile.h"

#include <set>
#include <string>

class MemoryIni : public MemoryPrivateProfile {
public:
    explicit MemoryIni(const std::string& text) { AddFile(kPath, text); }
    operator IniFile() const { return IniFile(*this, kPath); }

    std::string ReadString(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& def,
                           std::size_t bufferChars) const override {
        asked_.insert(section + "/" + key);
        return MemoryPrivateProfile::ReadString(file, section, key, def, bufferChars);
    }
    int ReadInt(const std::string& file, const std::string& section, const std::string& key,
                int def) const override {
        asked_.insert(section + "/" + key);
        return MemoryPrivateProfile::ReadInt(file, section, key, def);
    }
    bool Asked(const std::string& section, const std::string& key) const {
        return asked_.count(section + "/" + key) != 0;
    }

private:
    static constexpr char kPath[] = "C:\\CD\\Oxcdinst.ini";
    mutable std::set<std::string> asked_;
};
