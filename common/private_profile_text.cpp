#include "common/private_profile_text.h"

#include "common/ascii_text.h"
#include "common/private_profile.h"
#include "common/profile_lines.h"

#include <cstddef>
#include <map>

namespace {

std::string Trim(const std::string& text) {
    return TrimWhere(text, IsProfileBlank);
}

// The lower-case name of an entry line; false for blank and comment lines.
bool EntryName(const std::string& content, std::string& name) {
    ProfileEntry entry;
    if (!ProfileEntryLine(content, entry) || entry.IsComment())
        return false;
    name = ToLowerAscii(entry.name);
    return true;
}

// [first, end) are the lines of the section: its header excluded.
struct SectionLines {
    std::size_t first = 0;
    std::size_t end = 0;
    bool found = false;
};

SectionLines FindSection(const std::vector<ProfileLine>& lines, const std::string& section) {
    SectionLines range;
    std::string name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!ProfileHeaderName(lines[i].content, name))
            continue;
        if (range.found) {
            range.end = i;
            return range;
        }
        if (EqualsNoCase(name, Trim(section))) {
            range.found = true;
            range.first = i + 1;
        }
    }
    range.end = lines.size();
    return range;
}

// Sets the keys in the section's lines: found ones in place, the others added together after
// its last line that is not blank. Each name is looked up once, so a large file costs one pass.
void SetKeys(std::vector<ProfileLine>& lines, const SectionLines& range,
             const ProfileKeyValues& keys, const std::string& lineEnd) {
    std::map<std::string, std::size_t> found; // first line of each name
    std::size_t after = range.first;
    std::string name;
    for (std::size_t i = range.first; i < range.end; ++i) {
        // A comment line is the section's too: new keys go after it, as the system adds them.
        if (!Trim(lines[i].content).empty())
            after = i + 1;
        if (EntryName(lines[i].content, name))
            found.emplace(name, i);
    }
    std::vector<ProfileLine> added;
    std::map<std::string, std::size_t> addedAt;
    for (const auto& [key, value] : keys) {
        const std::string entry = Trim(key) + "=" + value;
        name = ToLowerAscii(Trim(key));
        if (auto it = found.find(name); it != found.end())
            lines[it->second].content = entry;
        else if (auto at = addedAt.find(name); at != addedAt.end())
            added[at->second].content = entry;
        else {
            addedAt.emplace(name, added.size());
            added.push_back(ProfileLine{entry, lineEnd});
        }
    }
    if (added.empty())
        return;
    if (after > 0 && lines[after - 1].end.empty())
        lines[after - 1].end = lineEnd;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after), added.begin(), added.end());
}

} // namespace

std::string SetProfileKeys(const std::string& text, const std::string& section,
                           const ProfileKeyValues& keys) {
    std::vector<ProfileLine> lines = SplitProfileLines(text);
    // Added lines end like the text's first line.
    const std::string lineEnd =
        !lines.empty() && !lines.front().end.empty() ? lines.front().end : "\r\n";
    SectionLines range = FindSection(lines, section);
    if (!range.found && !keys.empty()) {
        if (!lines.empty() && lines.back().end.empty())
            lines.back().end = lineEnd;
        lines.push_back(ProfileLine{"[" + Trim(section) + "]", lineEnd});
        range = {lines.size(), lines.size(), true};
    }
    SetKeys(lines, range, keys, lineEnd);
    std::string joined;
    joined.reserve(text.size() + keys.size() * 32);
    for (const ProfileLine& line : lines)
        joined += line.content + line.end;
    return joined;
}
