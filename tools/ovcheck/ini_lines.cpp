/*
 * Looks up sections and keys in the output of ParseProfileText by name, with ASCII case ignored
 * and the first match winning. LineOf builds on Find and Entry.
 */
#include "tools/ovcheck/ini_lines.h"

#include "common/ascii_text.h"

// Only ASCII letters are folded.
bool SameIniName(const std::string& a, const std::string& b) {
    return ToUpperAscii(a) == ToUpperAscii(b);
}

IniLines::IniLines(const std::string& text) : sections_(ParseProfileText(text)) {}

const IniLineSection* IniLines::Find(const std::string& section) const {
    for (const IniLineSection& s : sections_) {
        if (SameIniName(s.name, section))
            return &s;
    }
    return nullptr;
}

const IniLineEntry* IniLines::Entry(const std::string& section, const std::string& key) const {
    const IniLineSection* s = Find(section);
    if (!s)
        return nullptr;
    for (const IniLineEntry& e : s->entries) {
        if (SameIniName(e.name, key))
            return &e;
    }
    return nullptr;
}

// Falls back from the key's line to the section header's line, then to 0. For example, a missing
// key in a present section gives the header's line.
int IniLines::LineOf(const std::string& section, const std::string& key) const {
    if (const IniLineEntry* e = Entry(section, key))
        return e->line;
    const IniLineSection* s = Find(section);
    return s ? s->line : 0;
}
