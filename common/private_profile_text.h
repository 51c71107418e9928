// Keys set in an INI text in memory, the way the private-profile write function sets them in a
// file, for files that must not depend on that function: Windows 98/ME limit a file written
// through it to 64 KB, and a file that must never be half-written is written whole by its
// owner.
#pragma once

#include <string>
#include <utility>
#include <vector>

using ProfileKeyValues = std::vector<std::pair<std::string, std::string>>; // key, value

// The text with each key of keys set in section, in order: the first line of that key in the
// section's first occurrence becomes "key=value" in place; a key the section lacks is added
// after its last line that is not blank; a missing section is added at the end with its keys. Names
// compare without regard to ASCII case and surrounding blanks (blanks inside a header's brackets
// are part of its name); every other line keeps its bytes. Lines end at "\r\n", "\n" or "\r", as
// the reader reads them; added lines end like the text's first line ("\r\n" when it has none).
std::string SetProfileKeys(const std::string& text, const std::string& section,
                           const ProfileKeyValues& keys);
