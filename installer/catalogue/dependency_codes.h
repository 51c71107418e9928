// Dependency codes of setup items: a comma-separated list of codes; two codes in the same block
// of sixteen are related, and the item with the higher one is the prerequisite.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kNoDependencyCode = 255; // "0xff", the default of an item without dependency

// Parses the codes afresh: each is the first four characters of its comma-separated segment.
// False when a code does not convert.
bool ParseDependencyCodes(const std::string& text, std::vector<int32_t>& codes);
// The code of the first four characters of the text as it stands (no trimming).
bool LeadingDependencyCode(const std::string& text, int32_t& code);
// -1: b's item is a prerequisite of a's; +1: a's item is a prerequisite of b's; 0: unrelated.
// False when either text does not convert.
bool CompareDependency(const std::string& a, const std::string& b, int& result);
// The same over codes parsed already: the first related pair, a's codes outermost, decides.
int CompareDependencyCodes(const std::vector<int32_t>& a, const std::vector<int32_t>& b);
