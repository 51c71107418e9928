// The launcher's clean-up of configuration values: a ";" starts a comment, and blanks, CR and
// LF around the rest do not count. Tabs are kept, as CD configurations rely on them.
#pragma once

#include <string>

std::string StripComment(const std::string& value);

// The value with blanks, CR and LF removed at both ends (no comment handling).
std::string TrimBlanks(const std::string& value);
