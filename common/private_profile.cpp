/*
 * Holds the rules that both profiles share: how a section list is packed into a buffer, which
 * characters are blanks to trim, and how integer text is converted.
 */
#include "common/private_profile.h"

#include <cstdint>

std::vector<std::string> FitSectionBuffer(const std::vector<std::string>& entries,
                                          std::size_t bufferChars, bool* truncated) {
    std::vector<std::string> fitted;
    if (truncated)
        *truncated = false;
    // Each entry takes its length plus a terminator; the list ends with one more terminator.
    std::size_t room = bufferChars;
    for (const std::string& entry : entries) {
        // The +2 reserves the entry's own terminator and the list's final one. Example: with
        // bufferChars 10, "a=1" fits and leaves room 6; "bb=22" needs 7, so it is cut to "bb=2"
        // and truncated is set.
        if (entry.size() + 2 <= room) {
            fitted.push_back(entry);
            room -= entry.size() + 1;
            continue;
        }
        if (truncated)
            *truncated = true;
        // With 2 or fewer characters of room, the cut entry is dropped completely.
        if (room > 2)
            fitted.push_back(entry.substr(0, room - 2));
        break;
    }
    return fitted;
}

bool IsProfileBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1A';
}

int ProfileTextToInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
    // The prefix needs a character after the "0", so "0" alone stays decimal. An unknown second
    // character keeps base 10, and the "0" is then read as a digit.
    if (i + 1 < text.size() && text[i] == '0') {
        // Windows knows the prefixes in lower case only.
        char p = text[i + 1];
        if (p == 'x')
            base = 16;
        else if (p == 'o')
            base = 8;
        else if (p == 'b')
            base = 2;
        if (base != 10)
            i += 2;
    }
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        // A digit outside the base ends the number, so "0b12" gives 1.
        if (digit >= base)
            break;
        value = value * base + digit; // wraps like the 32-bit conversion of the system
    }
    // The value is negated as unsigned and then cast, so "-5" comes back as -5.
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}
