#include "installer/engine/number_text.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool TextToInteger(const std::string& text, int32_t& value) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    if (begin == end)
        return false;

    size_t pos = begin;
    bool hex = false;
    if (text[pos] == '$') {
        hex = true;
        pos += 1;
    } else if (end - pos > 2 && text[pos] == '0' &&
               (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        hex = true;
        pos += 2;
    }
    if (hex) {
        if (pos == end)
            return false;
        while (end - pos > 1 && text[pos] == '0')
            ++pos;
        if (end - pos > 8)
            return false;
        uint32_t result = 0;
        for (; pos < end; ++pos) {
            int digit = HexDigit(text[pos]);
            if (digit < 0)
                return false;
            result = result * 16 + static_cast<uint32_t>(digit);
        }
        value = static_cast<int32_t>(result);
        return true;
    }

    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == end)
        return false;
    int64_t result = 0;
    for (; pos < end; ++pos) {
        char c = text[pos];
        if (c < '0' || c > '9')
            return false;
        result = result * 10 + (c - '0');
        if (result > int64_t(INT32_MAX) + 1)
            return false;
    }
    if (negative)
        result = -result;
    if (result > INT32_MAX || result < INT32_MIN)
        return false;
    value = static_cast<int32_t>(result);
    return true;
}
