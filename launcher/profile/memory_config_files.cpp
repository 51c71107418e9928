/*
 * Keeps INI texts in memory, parsed into sections of entries, and answers the ConfigFiles reads
 * from them the way the system's private-profile calls would. AddFile parses a text and records
 * its whole folder chain in folders_; lookups turn paths into PathIdentity keys, then match
 * section and key names case-insensitively, the first match winning. String strips one pair of
 * quotes and cuts to the buffer size, Int builds on String, and Section hands its entries to
 * FitSectionBuffer so a small buffer truncates as it would on disk.
 */
#include "launcher/profile/memory_config_files.h"

#include "launcher/profile/comment_strip.h"
#include "launcher/profile/path_text.h"

namespace vorlupe {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string TrimSpace(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// Every map insert and lookup goes through this one function, so a path added and a path asked for
// meet on the same key.
std::string PathKey(const std::string& path) {
    return PathIdentity(path);
}

// One pair of matching quotes around a value is removed, as the string read does.
std::string StripQuotes(const std::string& value) {
    // Example: "abc" gives abc and 'x' gives x, while "abc' or a lone quote stays unchanged.
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

std::string Cut(const std::string& value, std::size_t bufferChars) {
    if (bufferChars == 0)
        return {};
    // Example: bufferChars 4 keeps "abc" of "abcdef", leaving the one character a real buffer
    // needs for its terminator.
    return value.substr(0, bufferChars - 1);
}

} // namespace

MemoryConfigFiles::IniFile MemoryConfigFiles::Parse(const std::string& text) {
    IniFile file;
    std::size_t pos = 0;
    // Using <= lets a text without a final newline still yield its last line; after that line pos
    // becomes size + 1 and the loop ends.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = TrimSpace(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty())
            continue;
        if (line[0] == '[') {
            std::size_t close = line.find(']');
            IniSection section;
            // A header without ']' takes the rest of the line as its name; a repeated header adds
            // a second section that FindSection never reaches, since the first match wins.
            section.name = TrimSpace(
                line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            file.push_back(section);
            continue;
        }
        if (file.empty())
            continue; // lines before the first section belong to no section
        Entry entry;
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            // A line without '=' is listed by Section as its bare name, but String treats it as
            // missing because hasValue stays false.
            entry.name = line;
        } else {
            entry.name = TrimSpace(line.substr(0, eq));
            entry.value = TrimSpace(line.substr(eq + 1));
            entry.hasValue = true;
        }
        file.back().entries.push_back(entry);
    }
    return file;
}

void MemoryConfigFiles::AddFile(const std::string& path, const std::string& text) {
    files_[PathKey(path)] = Parse(text);
    // Only a backslash separates folders, so a path without one registers no folder.
    std::size_t cut = path.find_last_of('\\');
    if (cut != std::string::npos)
        AddFolder(path.substr(0, cut));
}

void MemoryConfigFiles::AddFolder(const std::string& path) {
    std::string key = PathKey(path);
    // Example: the key X\Y\Z registers X\Y\Z, then X\Y, then X, stopping when no backslash is
    // left.
    while (!key.empty()) {
        folders_.insert(key);
        std::size_t cut = key.find_last_of('\\');
        if (cut == std::string::npos)
            break;
        key.resize(cut);
    }
}

const MemoryConfigFiles::IniSection*
MemoryConfigFiles::FindSection(const std::string& file, const std::string& section) const {
    auto it = files_.find(PathKey(file));
    if (it == files_.end())
        return nullptr;
    for (const IniSection& s : it->second)
        if (EqualsNoCase(s.name, section))
            return &s;
    return nullptr;
}

const MemoryConfigFiles::Entry* MemoryConfigFiles::Find(const std::string& file,
                                                        const std::string& section,
                                                        const std::string& key) const {
    const IniSection* s = FindSection(file, section);
    if (!s)
        return nullptr;
    for (const Entry& e : s->entries)
        if (EqualsNoCase(e.name, key))
            return &e;
    return nullptr;
}

std::string MemoryConfigFiles::String(const std::string& file, const std::string& section,
                                      const std::string& key, const std::string& def,
                                      std::size_t bufferChars) const {
    const Entry* e = Find(file, section, key);
    if (e && e->hasValue)
        return Cut(StripQuotes(e->value), bufferChars);
    // The system drops trailing blanks of the default, but never its first character.
    std::string d = def;
    // Example: a default "ab  " becomes "ab", while a default of a single space stays " ", which
    // is what callers passing " " get for a missing key.
    while (d.size() > 1 && d.back() == ' ')
        d.pop_back();
    return Cut(StripQuotes(d), bufferChars);
}

int MemoryConfigFiles::Int(const std::string& file, const std::string& section,
                           const std::string& key, int def) const {
    // Thirty characters hold any integer text; a missing key, an empty value or a quoted empty
    // value all come back empty and yield def.
    std::string text = String(file, section, key, "", 30);
    if (text.empty())
        return def;
    return ProfileTextToInt(text);
}

std::vector<std::string> MemoryConfigFiles::Section(const std::string& file,
                                                    const std::string& section,
                                                    std::size_t bufferChars,
                                                    bool* truncated) const {
    std::vector<std::string> entries;
    if (const IniSection* s = FindSection(file, section))
        for (const Entry& e : s->entries)
            entries.push_back(e.hasValue ? e.name + "=" + e.value : e.name);
    return FitSectionBuffer(entries, bufferChars, truncated);
}

bool MemoryConfigFiles::FileExists(const std::string& path) const {
    return files_.count(PathKey(path)) != 0;
}

bool MemoryConfigFiles::FolderExists(const std::string& path) const {
    return folders_.count(PathKey(path)) != 0;
}

} // namespace vorlupe
