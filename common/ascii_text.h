// ASCII-only case helpers. Names on a CD (paths, keys, board models) compare the way the
// private-profile functions compare them: letters A-Z/a-z fold, every other byte stands as it is,
// whatever the code page or locale of the machine.
#pragma once

#include <string>
#include <string_view>

char ToUpperAscii(char c);
char ToLowerAscii(char c);
std::string ToUpperAscii(std::string text);
std::string ToLowerAscii(std::string text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool ContainsNoCase(std::string_view haystack, std::string_view needle);

// The text without the characters at both ends for which isTrimmed holds.
std::string TrimWhere(const std::string& text, bool (*isTrimmed)(char));
