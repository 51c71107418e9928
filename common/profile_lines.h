// INI text cut into lines and parsed the way the system's private-profile functions parse a
// file, once for every reader of INI text in memory (the in-memory profile, the key writer,
// the CD checker's line reports).
#pragma once

#include <string>
#include <vector>

struct ProfileLine {
    std::string content; // without its line end
    std::string end;     // "\r\n", "\n", "\r" or "" (the last line)
};

// Lines end at a line feed, a carriage return or the two together.
std::vector<ProfileLine> SplitProfileLines(const std::string& text);

// The name of a header line "[name]" (blanks inside the brackets are no part of it), or false
// when the line is none.
bool ProfileHeaderName(const std::string& content, std::string& name);

struct ProfileEntry {
    std::string name;  // blanks around it removed, cut at a NUL byte
    std::string value; // the same; quotes kept
    bool hasValue = false;
    int line = 0; // 1-based; 0 for an entry added in memory
    // A line starting with ";": no key, left out of section reads.
    bool IsComment() const { return !name.empty() && name[0] == ';'; }
};

// An entry line (comments included); false for a blank line or a header.
bool ProfileEntryLine(const std::string& content, ProfileEntry& entry);

struct ProfileSection {
    std::string name;
    int line = 0; // of the header; 0 for the nameless first section
    std::vector<ProfileEntry> entries;
};

// Every section in file order, the lines before the first header as the nameless section "".
// A UTF-8 mark is read as text, as Windows reads it: it spoils a header on the first line.
std::vector<ProfileSection> ParseProfileText(const std::string& text);
