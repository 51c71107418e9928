// An IniReader over INI text held in memory, read the way the private-profile functions read
// a file (sections and keys ignore case, blanks around values are dropped). It remembers every
// key asked for, so a test can check what was never read.
#pragma once

#include "launcher/conditions/ini_reader.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>

// Values are stored under upper-cased section and key, so lookups ignore case; asked_ keeps every
// section/key pair passed to a read, hit or miss.
class MemoryIni : public IniReader {
public:
    // Lines are trimmed; blank lines and ';' lines are skipped, a '[' line sets the section, and
    // lines without '=' are ignored. Keys before any section go under the empty section name.
    explicit MemoryIni(const std::string& text) {
        std::istringstream lines(text);
        std::string line, section;
        while (std::getline(lines, line)) {
            line = Trim(line);
            if (line.empty() || line[0] == ';')
                continue;
            if (line[0] == '[') {
                // For "[Item_1]" find(']') is 7, so substr(1, 6) gives "Item_1"; with no ']' find
                // gives npos, and the rest of the line after '[' is used.
                section = Upper(line.substr(1, line.find(']') - 1));
                continue;
            }
            size_t eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            std::string key = Upper(Trim(line.substr(0, eq)));
            // The first value of a key in a section is kept and later duplicates are dropped.
            if (!values_.count({section, key}))
                values_[{section, key}] = Trim(line.substr(eq + 1));
        }
    }
    // Unlike the constructor, Set overwrites an existing value; it is not recorded as asked.
    void Set(const std::string& section, const std::string& key, const std::string& value) {
        values_[{Upper(section), Upper(key)}] = value;
    }

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def, size_t bufferChars) const override {
        // The pair is recorded with the caller's spelling, so Asked matches only the same case,
        // while the lookup below ignores case.
        asked_.insert(section + "/" + key);
        auto found = values_.find({Upper(section), Upper(key)});
        std::string value = found == values_.end() ? def : found->second;
        // The result is cut to bufferChars - 1 characters, as a fixed buffer with a terminator
        // would hold: with 4, "abcdef" gives "abc". A size of 0 gives an empty string, and the
        // default is cut the same way.
        return value.substr(0, bufferChars ? bufferChars - 1 : 0);
    }
    int ReadInt(const std::string& section, const std::string& key, int def) const override {
        asked_.insert(section + "/" + key);
        auto found = values_.find({Upper(section), Upper(key)});
        if (found == values_.end())
            return def;
        // strtol reads leading decimal digits only: "12abc" gives 12 and "abc" gives 0.
        return static_cast<int>(std::strtol(found->second.c_str(), nullptr, 10));
    }
    bool Asked(const std::string& section, const std::string& key) const {
        return asked_.count(section + "/" + key) != 0;
    }

private:
    // Spaces, tabs, CR and LF are stripped from both ends; an all-blank string becomes empty.
    static std::string Trim(const std::string& s) {
        size_t b = s.find_first_not_of(" \t\r\n");
        if (b == std::string::npos)
            return std::string();
        return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
    }
    static std::string Upper(std::string s) {
        for (char& c : s)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    std::map<std::pair<std::string, std::string>, std::string> values_;
    // mutable so the const read methods can record what they were asked.
    mutable std::set<std::string> asked_;
};
