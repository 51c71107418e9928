/*
 * Keeps each added INI text parsed into sections in a map keyed by PathIdentity, plus a set of
 * known folders, and answers the PrivateProfile reads and writes from them. Because every lookup
 * goes through PathIdentity, two spellings of one path reach the same file. Section and key names
 * match without regard to case, after blanks are trimmed. AddFile records the file's whole folder
 * chain, and WriteString depends on this, since a write succeeds only where FolderExists. Reads go
 * through FindSection and Find, and ReadString shapes its result with CopyEntry.
 */
#include "common/memory_private_profile.h"

#include "common/ascii_text.h"
#include "common/path_text.h"

namespace {

std::string TrimSpace(const std::string& text) {
    return TrimWhere(text, IsProfileBlank);
}

// Copies a value into a buffer of bufferChars as the system does: one pair of matching quotes
// is dropped, but only when the closing one survives the cut.
std::string CopyEntry(const std::string& value, std::size_t bufferChars) {
    // A zero-size buffer yields an empty text; it also keeps bufferChars - 1 below from wrapping
    // around.
    if (bufferChars == 0)
        return {};
    std::string text = value;
    bool quoted = text.size() >= 2 && (text[0] == '"' || text[0] == '\'') && text.back() == text[0];
    if (quoted)
        text.erase(0, 1);
    // Example: value "\"abc\"" with bufferChars 10 drops the opening quote, copies "abc\"" and
    // pops the closing quote to give "abc"; with bufferChars 3 the copy is "ab" and nothing more
    // is removed.
    std::string copied = text.substr(0, bufferChars - 1);
    if (quoted && bufferChars >= text.size() && !copied.empty())
        copied.pop_back();
    return copied;
}

} // namespace

void MemoryPrivateProfile::AddFile(const std::string& path, const std::string& text) {
    // A second AddFile with the same identity replaces the earlier parse completely.
    files_[PathIdentity(path)] = ParseProfileText(text);
    AddFolder(ParentFolder(path));
}

void MemoryPrivateProfile::RemoveFile(const std::string& path) {
    files_.erase(PathIdentity(path));
}

void MemoryPrivateProfile::AddFolder(const std::string& path) {
    std::string key = PathIdentity(path);
    // Registers the folder and each of its parents, so "C:\A\B" inserts "C:\A\B", "C:\A" and "C:",
    // then stops when no backslash is left.
    while (!key.empty()) {
        folders_.insert(key);
        std::size_t cut = key.find_last_of('\\');
        if (cut == std::string::npos)
            break;
        key.resize(cut);
    }
}

const MemoryPrivateProfile::Section*
MemoryPrivateProfile::FindSection(const std::string& file, const std::string& section) const {
    auto it = files_.find(PathIdentity(file));
    if (it == files_.end())
        return nullptr;
    // The nameless section of the lines before the first header answers to "".
    const std::string wanted = TrimSpace(section);
    // When several sections share a name, the first one in file order answers.
    for (const Section& s : it->second) {
        if (EqualsNoCase(s.name, wanted))
            return &s;
    }
    return nullptr;
}

const MemoryPrivateProfile::Entry* MemoryPrivateProfile::Find(const std::string& file,
                                                              const std::string& section,
                                                              const std::string& key) const {
    const Section* s = FindSection(file, section);
    if (!s)
        return nullptr;
    const std::string wanted = TrimSpace(key);
    for (const Entry& e : s->entries) {
        if (EqualsNoCase(e.name, wanted))
            return &e;
    }
    return nullptr;
}

std::string MemoryPrivateProfile::ReadString(const std::string& file, const std::string& section,
                                             const std::string& key, const std::string& def,
                                             std::size_t bufferChars) const {
    // An empty key is never looked up, so it returns the shaped default.
    const Entry* e = key.empty() ? nullptr : Find(file, section, key);
    // An entry written without "=" has no value and falls through to the default, the same as a
    // missing key.
    if (e && e->hasValue)
        return CopyEntry(e->value, bufferChars);
    // The system drops trailing blanks of the default, but never its first character.
    std::string d = def;
    // The loop keeps at least one character, so def "ab  " becomes "ab" while def " " stays " ".
    while (d.size() > 1 && d.back() == ' ')
        d.pop_back();
    return CopyEntry(d, bufferChars);
}

int MemoryPrivateProfile::ReadInt(const std::string& file, const std::string& section,
                                  const std::string& key, int def) const {
    // The empty default makes a missing key and an empty value look the same, and both give def.
    // The 30-character buffer cuts longer text before conversion.
    std::string text = ReadString(file, section, key, "", kIniIntegerChars);
    return text.empty() ? def : ProfileTextToInt(text);
}

std::vector<std::string> MemoryPrivateProfile::ReadSection(const std::string& file,
                                                           const std::string& section,
                                                           std::size_t bufferChars,
                                                           bool* truncated) const {
    std::vector<std::string> entries;
    if (const Section* s = FindSection(file, section)) {
        for (const Entry& e : s->entries) {
            if (!e.IsComment())
                entries.push_back(e.hasValue ? e.name + "=" + e.value : e.name);
        }
    }
    // A missing file or section gives an empty list, which FitSectionBuffer returns unchanged.
    return FitSectionBuffer(entries, bufferChars, truncated);
}

std::vector<std::string> MemoryPrivateProfile::ReadKeyNames(const std::string& file,
                                                            const std::string& section) const {
    std::vector<std::string> names;
    if (const Section* s = FindSection(file, section)) {
        // The key list leaves out comment lines and keys without "=". A key with an empty name
        // ("=x") ends the system's list: its empty name reads as the list's end.
        for (const Entry& e : s->entries) {
            if (e.hasValue && e.name.empty())
                break;
            if (!e.IsComment() && e.hasValue)
                names.push_back(e.name);
        }
    }
    return names;
}

bool MemoryPrivateProfile::WriteString(const std::string& file, const std::string& section,
                                       const std::string& key, const std::string& value) {
    // Nothing is created for a path whose folder was never registered through AddFile or
    // AddFolder.
    if (!FolderExists(ParentFolder(file)))
        return false;
    // operator[] creates an empty file for a new path.
    File& f = files_[PathIdentity(file)];
    if (f.empty())
        f.push_back(Section{});
    // The search skips the first section. On a file that was empty, that section is the nameless
    // Section{} just pushed, so a named section is added after it.
    auto s = f.begin() + 1;
    while (s != f.end() && !EqualsNoCase(s->name, TrimSpace(section)))
        ++s;
    if (s == f.end())
        s = f.insert(f.end(), Section{TrimSpace(section), 0, {}});
    for (Entry& e : s->entries) {
        // An existing key is updated in place and keeps its position. Its stored value is trimmed
        // of profile blanks.
        if (EqualsNoCase(e.name, TrimSpace(key))) {
            e.value = TrimSpace(value);
            e.hasValue = true;
            return true;
        }
    }
    s->entries.push_back(Entry{TrimSpace(key), TrimSpace(value), true, 0});
    return true;
}

bool MemoryPrivateProfile::FileExists(const std::string& path) const {
    return files_.count(PathIdentity(path)) != 0;
}

bool MemoryPrivateProfile::FolderExists(const std::string& path) const {
    return folders_.count(PathIdentity(path)) != 0;
}

// Text that starts with either UTF-16 byte-order mark, or with the three-byte UTF-8 one, is
// rejected. Text shorter than a mark counts as plain.
bool IsPlainIniText(const std::string& text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.size() >= 2 &&
        ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF)))
        return false;
    return !(text.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF);
}

MemoryIniFile::MemoryIniFile(const std::string& text, std::string path) : path_(std::move(path)) {
    profile_.AddFile(path_, text);
}

// No file is added and no folder is registered. View().Exists() is therefore false, reads return
// their defaults, and WriteString through Profile() fails for this path.
MemoryIniFile MemoryIniFile::Missing(std::string path) {
    MemoryIniFile file;
    file.path_ = std::move(path);
    return file;
}
