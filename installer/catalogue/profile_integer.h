// Integer conversions of INI texts.
#pragma once

#include <cstdint>
#include <string_view>

// Integer keys of the setup INI: decimal with an optional sign, or hexadecimal after "$", "0x"
// or "0X" (up to 32 bits, read as signed). False for anything else, including blanks.
bool ParseProfileInteger(std::string_view text, int32_t& value);
int32_t ProfileIntegerOr(std::string_view text, int32_t fallback);

// Dependency codes take the wider classic conversion: leading blanks are skipped, a sign may
// precede the number, and the hexadecimal prefixes also include a bare "x" or "X".
bool ParseCodeInteger(std::string_view text, int32_t& value);
