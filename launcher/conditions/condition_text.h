// Text helpers shared by the condition code.
#pragma once

#include <string>

namespace condition_text {

// Cuts the value at its first ";" and trims blanks, CR and LF at both ends (tabs stay).
std::string StripComment(const std::string& value);
std::string ToUpper(std::string text);
bool EqualsNoCase(const std::string& a, const std::string& b);
// Removes trailing blanks and tabs.
std::string TrimRightBlanksTabs(std::string text);

} // namespace condition_text
