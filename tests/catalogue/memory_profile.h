// An in-memory ProfileSource for host tests and fuzz targets, loaded from INI text with the
// private-profile rules the program relies on: sections and keys case-insensitive, first key
// wins, names and values trimmed, one pair of surrounding double quotes removed, values cut at
// 2047 characters.
#pragma once

#include "installer/catalogue/profile_source.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class MemoryProfile : public ProfileSource {
public:
    MemoryProfile() = default;
    static MemoryProfile FromText(const std::string& text);
    static MemoryProfile Missing();

    bool Exists() const override { return exists_; }
    std::string ReadText(const std::string& section, const std::string& key,
                         const std::string& fallback) const override;
    std::vector<std::string> KeyNames(const std::string& section) const override;

private:
    bool exists_ = true;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> sections_;
};
