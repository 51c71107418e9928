/*
 * Folds letters by arithmetic on their ASCII codes, so only 'a'-'z' and 'A'-'Z' ever change. The
 * string forms fold a copy taken by value, and the comparisons and TrimWhere build on the
 * one-character fold.
 */
#include "common/ascii_text.h"

char ToUpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char ToLowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ToUpperAscii(std::string text) {
    for (char& c : text)
        c = ToUpperAscii(c);
    return text;
}

std::string ToLowerAscii(std::string text) {
    for (char& c : text)
        c = ToLowerAscii(c);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Both sides fold to upper case, so 'a' meets 'A', while a byte above 0x7F matches only
        // itself.
        if (ToUpperAscii(a[i]) != ToUpperAscii(b[i]))
            return false;
    }
    return true;
}

bool ContainsNoCase(std::string_view haystack, std::string_view needle) {
    // Folds copies of both texts and searches; an empty needle is found at position 0, so it gives
    // true.
    return ToUpperAscii(std::string(haystack)).find(ToUpperAscii(std::string(needle))) !=
           std::string::npos;
}

std::string TrimWhere(const std::string& text, bool (*isTrimmed)(char)) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    // The first loop stops at end, so an all-trimmed text leaves begin equal to end, the second
    // loop does nothing and the result is empty.
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}
