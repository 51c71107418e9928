#include "tools/ovcheck/ini_lines.h"

#include "common/ascii_text.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Trim(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && IsSpace(text[first]))
        ++first;
    while (last > first && IsSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

} // namespace

bool SameIniName(const std::string& a, const std::string& b) {
    return ToUpperAscii(a) == ToUpperAscii(b);
}

IniLines::IniLines(const std::string& text) {
    sections_.push_back(IniLineSection{});
    size_t pos = 0;
    int number = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        ++number;
        if (line.empty())
            continue;
        size_t close = line.rfind(']');
        if (line[0] == '[' && close != std::string::npos) {
            sections_.push_back(IniLineSection{line.substr(1, close - 1), number, {}});
            continue;
        }
        IniLineEntry entry;
        size_t eq = line.find('=');
        entry.key = Trim(line.substr(0, eq));
        if (eq != std::string::npos) {
            entry.value = Trim(line.substr(eq + 1));
            entry.hasValue = true;
        }
        entry.comment = line[0] == ';';
        entry.line = number;
        sections_.back().entries.push_back(entry);
    }
}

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
        if (SameIniName(e.key, key))
            return &e;
    }
    return nullptr;
}

int IniLines::LineOf(const std::string& section, const std::string& key) const {
    if (const IniLineEntry* e = Entry(section, key))
        return e->line;
    const IniLineSection* s = Find(section);
    return s ? s->line : 0;
}
