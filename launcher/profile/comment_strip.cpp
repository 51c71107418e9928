/*
 * Small text helpers for INI values: trimming spaces, carriage returns and newlines from both
 * ends, cutting a value at its first semicolon, and ASCII-only upper-casing used for
 * case-insensitive equality and substring tests. Only the letters a to z change, so every other
 * byte compares exactly as it is.
 */
#include "launcher/profile/comment_strip.h"

#include <cctype>

namespace vorlupe {

namespace {
bool IsTrimmed(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}
char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

std::string TrimBlanks(const std::string& value) {
    std::size_t begin = 0;
    std::size_t end = value.size();
    while (begin < end && IsTrimmed(value[begin]))
        ++begin;
    while (end > begin && IsTrimmed(value[end - 1]))
        --end;
    return value.substr(begin, end - begin);
}

std::string StripComment(const std::string& value) {
    // With no ';' present, find returns npos and substr keeps the whole value before trimming.
    return TrimBlanks(value.substr(0, value.find(';')));
}

std::string ToUpperAscii(std::string text) {
    for (char& c : text)
        c = UpperAscii(c);
    return text;
}

bool ContainsNoCase(const std::string& haystack, const std::string& needle) {
    return ToUpperAscii(haystack).find(ToUpperAscii(needle)) != std::string::npos;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return ToUpperAscii(a) == ToUpperAscii(b);
}

} // namespace vorlupe
