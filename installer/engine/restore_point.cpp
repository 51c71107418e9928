/*
 * Holds the plain rules behind the restore point: which Windows versions have System Restore, and
 * how the sequence number is turned into state-file text and read back.
 */
#include "installer/engine/restore_point.h"

#include <cstdint>

namespace {

constexpr unsigned kPlatformWin9x = 1;
constexpr unsigned kPlatformNt = 2;
constexpr std::int64_t kLargestNumber = INT64_MAX;

} // namespace

bool HasSystemRestore(unsigned platformId, unsigned major, unsigned minor) {
    if (platformId == kPlatformWin9x)
        return major > 4 || (major == 4 && minor >= 90);
    if (platformId == kPlatformNt)
        return major > 5 || (major == 5 && minor >= 1);
    return false;
}

std::string SequenceNumberText(std::int64_t number) {
    return number < 0 ? std::string() : std::to_string(number);
}

// Accepts only 1 to 19 decimal digits, with no sign or blank; the check before each digit keeps
// value*10+digit within INT64_MAX, so "9223372036854775807" parses and "9223372036854775808" is
// refused at its last digit, leaving number untouched.
bool ParseSequenceNumber(const std::string& text, std::int64_t& number) {
    if (text.empty() || text.size() > 19)
        return false;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        const int digit = c - '0';
        if (value > (kLargestNumber - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    number = value;
    return true;
}
