// Text helpers of the condition code that the common text helpers do not cover.
#pragma once

#include <string>

namespace condition_text {

// Removes trailing blanks and tabs.
std::string TrimRightBlanksTabs(std::string text);

} // namespace condition_text
