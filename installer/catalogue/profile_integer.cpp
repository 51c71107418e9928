/*
 * Converts INI text to 32-bit integers. ParseProfileInteger takes strict decimal, or unsigned hex
 * read back as signed. ParseCodeInteger also skips leading spaces, allows a sign before hex and
 * accepts a bare x prefix. Both reject trailing characters, and a failure leaves value untouched.
 */
#include "installer/catalogue/profile_integer.h"

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Hex digits up to 32 bits; a larger value does not convert.
bool ParseHexDigits(std::string_view digits, uint32_t& value) {
    if (digits.empty())
        return false;
    uint64_t total = 0;
    for (char c : digits) {
        int digit = HexDigit(c);
        if (digit < 0)
            return false;
        total = total * 16 + static_cast<uint64_t>(digit);
        // Checked after every digit, so "0x100000000" fails on its ninth digit before the total
        // grows further.
        if (total > 0xFFFFFFFFull)
            return false;
    }
    value = static_cast<uint32_t>(total);
    return true;
}

bool ParseSignedDecimal(std::string_view text, int32_t& value) {
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    int64_t total = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        total = total * 10 + (c - '0');
        // The bound admits 2147483648 so that "-2147483648" reaches INT32_MIN. "+2147483648"
        // passes here and fails the range check below.
        if (total > 2147483648LL)
            return false;
    }
    if (negative)
        total = -total;
    if (total > INT32_MAX || total < INT32_MIN)
        return false;
    value = static_cast<int32_t>(total);
    return true;
}

// The part after a hexadecimal prefix, or false when there is none.
bool StripHexPrefix(std::string_view& text, bool bareX) {
    if (!text.empty() && text[0] == '$') {
        text.remove_prefix(1);
        return true;
    }
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        return true;
    }
    if (bareX && !text.empty() && (text[0] == 'x' || text[0] == 'X')) {
        text.remove_prefix(1);
        return true;
    }
    return false;
}

} // namespace

bool ParseProfileInteger(std::string_view text, int32_t& value) {
    if (StripHexPrefix(text, false)) {
        uint32_t bits = 0;
        if (!ParseHexDigits(text, bits))
            return false;
        // "0xFFFFFFFF" gives -1 and "$80000000" gives INT32_MIN. No sign is accepted before the
        // prefix, so "-0x10" falls to decimal and fails at x.
        value = static_cast<int32_t>(bits);
        return true;
    }
    return ParseSignedDecimal(text, value);
}

int32_t ProfileIntegerOr(std::string_view text, int32_t fallback) {
    int32_t value = 0;
    return ParseProfileInteger(text, value) ? value : fallback;
}

bool ParseCodeInteger(std::string_view text, int32_t& value) {
    // Only spaces are skipped, so a leading tab or any trailing blank makes the text fail.
    while (!text.empty() && text[0] == ' ')
        text.remove_prefix(1);
    std::string_view rest = text;
    bool negative = false;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }
    if (StripHexPrefix(rest, true)) {
        uint32_t bits = 0;
        if (!ParseHexDigits(rest, bits))
            return false;
        // Negation wraps in unsigned arithmetic: "-0x10" gives -16 and "-xFFFFFFFF" gives 1.
        uint32_t result = negative ? 0u - bits : bits;
        value = static_cast<int32_t>(result);
        return true;
    }
    // The decimal path passes text, not rest, so ParseSignedDecimal reads the sign itself.
    return ParseSignedDecimal(text, value);
}
