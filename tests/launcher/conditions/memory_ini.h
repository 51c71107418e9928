// One in-memory INI file for the condition tests. It remembers every key asked for, so a test
// can check what was never read.
#pragma once

#include "common/recording_private_profile.h"

#include <set>
#include <string>

class MemoryIni : public RecordingPrivateProfile {
public:
    explicit MemoryIni(const std::string& text)
        : RecordingPrivateProfile([this](const std::string& section, const std::string& key) {
              asked_.insert(section + "/" + key);
          }) {
        AddFile(kPath, text);
    }
    MemoryIni(const MemoryIni&) = delete; // the recorder notes into this object
    MemoryIni& operator=(const MemoryIni&) = delete;
    operator IniFile() const { return IniFile(*this, kPath); }

    bool Asked(const std::string& section, const std::string& key) const {
        return asked_.count(section + "/" + key) != 0;
    }

private:
    static constexpr char kPath[] = "C:\\CD\\Oxcdinst.ini";
    std::set<std::string> asked_;
};
