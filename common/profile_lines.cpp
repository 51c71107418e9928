/*
 * Cuts INI text into lines and classifies each line as a header, an entry or neither, using the
 * same trimming and NUL rules for every reader. ParseProfileText walks the lines once. Each header
 * starts a new section, and each entry, comment lines included, joins the section opened last.
 * Blank lines produce nothing but still count toward line numbers.
 */
#include "common/profile_lines.h"

#include "common/ascii_text.h"
#include "common/private_profile.h"

namespace {

std::string Trim(const std::string& text) {
    return TrimWhere(text, IsProfileBlank);
}

// Names and values are C strings to the system: a NUL byte ends them.
std::string TrimmedUpToNul(const std::string& text) {
    const std::string trimmed = Trim(text);
    return trimmed.substr(0, trimmed.find('\0'));
}

} // namespace

std::vector<ProfileLine> SplitProfileLines(const std::string& text) {
    std::vector<ProfileLine> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Either byte ends a line; the check below joins only "\r\n". So "a\n\rb" gives "a" with
        // "\n", an empty line with "\r", then "b" with no end.
        const std::size_t cut = text.find_first_of("\r\n", pos);
        ProfileLine line;
        line.content = text.substr(pos, cut == std::string::npos ? std::string::npos : cut - pos);
        if (cut == std::string::npos) {
            pos = text.size();
        } else {
            const bool pair = text[cut] == '\r' && cut + 1 < text.size() && text[cut + 1] == '\n';
            line.end = text.substr(cut, pair ? 2 : 1);
            pos = cut + line.end.size();
        }
        // A trailing line end does not add an empty last line, and empty text gives no lines.
        lines.push_back(line);
    }
    return lines;
}

bool ProfileHeaderName(const std::string& content, std::string& name) {
    const std::string line = Trim(content);
    // The last ']' closes the name. "[a]b]" names "a]b", and text after it, as in "[sec] ; note",
    // is ignored.
    const std::size_t close = line.rfind(']');
    if (line.empty() || line[0] != '[' || close == std::string::npos)
        return false;
    // line[0] is '[', so close is at least 1; "[]" gives the empty name.
    name = TrimmedUpToNul(line.substr(1, close - 1));
    return true;
}

bool ProfileEntryLine(const std::string& content, ProfileEntry& entry) {
    std::string header;
    const std::string line = Trim(content);
    // A header is never an entry, even when it holds '='.
    if (line.empty() || ProfileHeaderName(line, header))
        return false;
    const std::size_t eq = line.find('=');
    // Only the first '=' splits: "a = b = c" gives name "a" and value "b = c". Without '=' the
    // whole line is the name.
    entry.name = TrimmedUpToNul(line.substr(0, eq));
    entry.hasValue = eq != std::string::npos;
    entry.value = entry.hasValue ? TrimmedUpToNul(line.substr(eq + 1)) : std::string();
    return true;
}

std::vector<ProfileSection> ParseProfileText(const std::string& text) {
    // Starts with the nameless section so sections.back() always exists for entries before any
    // header.
    std::vector<ProfileSection> sections(1);
    int number = 0;
    for (const ProfileLine& line : SplitProfileLines(text)) {
        // Counted before classifying, so blank lines keep later numbers equal to the text's
        // 1-based line numbers.
        ++number;
        ProfileSection header;
        ProfileEntry entry;
        if (ProfileHeaderName(line.content, header.name)) {
            header.line = number;
            sections.push_back(header);
        } else if (ProfileEntryLine(line.content, entry)) {
            entry.line = number;
            sections.back().entries.push_back(entry);
        }
    }
    return sections;
}
