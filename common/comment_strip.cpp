/*
 * Cuts a value at its first ';' (none found keeps the whole text) and trims blanks, CR and LF at
 * both ends, leaving tabs.
 */
#include "common/comment_strip.h"

#include "common/ascii_text.h"

namespace {
bool IsTrimmed(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}
} // namespace

std::string TrimBlanks(const std::string& value) {
    return TrimWhere(value, IsTrimmed);
}

std::string StripComment(const std::string& value) {
    return TrimBlanks(value.substr(0, value.find(';')));
}
