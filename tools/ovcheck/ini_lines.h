// INI text split into sections and entries with their line numbers, for reports that point at
// a line. It follows the private-profile reading rules: the first section of a name and the
// first key of a name win, names match without regard to ASCII case, lines before the first
// header form the section "". Values themselves are read through the profile.
#pragma once
#include "common/profile_lines.h"

#include <string>
#include <vector>

using IniLineEntry = ProfileEntry;
using IniLineSection = ProfileSection;

class IniLines {
public:
    explicit IniLines(const std::string& text);
    const std::vector<IniLineSection>& Sections() const { return sections_; }
    // The section the profile reads for name (the first of that name), or nullptr.
    const IniLineSection* Find(const std::string& section) const;
    // Line of the key the profile reads, or of the section header when the key is missing
    // (0 when the section is missing too).
    int LineOf(const std::string& section, const std::string& key) const;
    // The first entry of that key name (with or without "="), as the profile finds it.
    const IniLineEntry* Entry(const std::string& section, const std::string& key) const;

private:
    std::vector<IniLineSection> sections_;
};

bool SameIniName(const std::string& a, const std::string& b);
