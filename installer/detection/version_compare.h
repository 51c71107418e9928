// Version texts: split into fields and compared number by number.
#pragma once

#include <string>
#include <vector>

// Splits at every occurrence of the delimiter. Every entry but the last has blanks and control
// characters trimmed from both ends; the last is kept as it stands. An empty delimiter gives
// the whole text as one entry.
std::vector<std::string> SplitText(const std::string& text, const std::string& delimiter);

// True when the candidate version is newer than the reference: fields separated by "." are
// compared as numbers made of their digits only. An empty candidate is never newer, any other
// candidate is newer than an empty reference, a field without digits or with a number beyond
// 2147483647 makes the candidate newer, and equal leading fields make the longer one newer.
bool IsVersionNewer(const std::string& candidate, const std::string& reference);
