/*
 * Compares dotted version texts. SplitText breaks both texts at ".", and FieldNumber turns each
 * field into the number its digits form. IsVersionNewer walks the fields both texts share until
 * two differ.
 */
#include "installer/detection/version_compare.h"

#include "common/ascii_text.h"

#include <cstddef>
#include <cstdint>

namespace {

// The unsigned cast keeps bytes above 127 as text, while tab, newline and NUL count as blanks.
bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

std::string Trim(const std::string& text) {
    return TrimWhere(text, IsBlankOrControl);
}

// The number made of a field's digits; false when it has none or it does not fit a signed
// 32-bit integer.
bool FieldNumber(const std::string& field, std::int32_t& number) {
    // The 64-bit sum is checked after every digit, so "2147483648" fails on its last digit before
    // anything wraps.
    std::int64_t value = 0;
    bool anyDigit = false;
    for (char c : field) {
        // Other characters are skipped, not separators: "1a2" reads as 12, and "rc" has no number.
        if (c < '0' || c > '9')
            continue;
        anyDigit = true;
        value = value * 10 + (c - '0');
        if (value > INT32_MAX)
            return false;
    }
    if (!anyDigit)
        return false;
    number = static_cast<std::int32_t>(value);
    return true;
}

const char kFieldSeparator[] = ".";

} // namespace

std::vector<std::string> SplitText(const std::string& text, const std::string& delimiter) {
    std::vector<std::string> parts;
    if (delimiter.empty()) {
        parts.push_back(text);
        return parts;
    }
    std::size_t start = 0;
    // "1. 2. 3" gives "1", "2" and " 3"; the untrimmed last field still reads as 3 because
    // FieldNumber skips the blank.
    for (std::size_t at = text.find(delimiter); at != std::string::npos;
         at = text.find(delimiter, start)) {
        parts.push_back(Trim(text.substr(start, at - start)));
        start = at + delimiter.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

bool IsVersionNewer(const std::string& candidate, const std::string& reference) {
    if (candidate.empty())
        return false;
    if (reference.empty())
        return true;
    const std::vector<std::string> mine = SplitText(candidate, kFieldSeparator);
    const std::vector<std::string> theirs = SplitText(reference, kFieldSeparator);
    const std::size_t common = mine.size() < theirs.size() ? mine.size() : theirs.size();
    for (std::size_t i = 0; i < common; ++i) {
        std::int32_t a = 0;
        std::int32_t b = 0;
        // A field that is no number makes the item be offered rather than hidden.
        if (!FieldNumber(mine[i], a) || !FieldNumber(theirs[i], b))
            return true;
        if (a != b)
            return a > b;
    }
    // Equal shared fields decide by length: "1.2.0" is newer than "1.2", but "1.2" is not newer
    // than "1.2.0".
    return mine.size() > theirs.size();
}
