// Numbers held as texts in the item records ("120", "-1", "0x10"), converted where they are
// used. A text that is not a number is reported, never guessed at.
#pragma once

#include <cstdint>
#include <string>

// Decimal with an optional sign, or hexadecimal after "$", "0x" or "0X" (up to 32 bits, so
// "$FFFFFFFF" is -1). Blanks around the number are ignored. False for anything else, for an
// empty text and for a decimal number outside the 32-bit range; value is then left alone.
bool TextToInteger(const std::string& text, int32_t& value);
