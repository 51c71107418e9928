/*
 * Replaces each byte below 0x20 and 0x7F with a blank, sparing tabs when asked; the length never
 * changes.
 */
#include "common/ini_value_text.h"

std::string IniValueText(const std::string& text, bool keepTabs) {
    std::string cleaned = text;
    for (char& c : cleaned) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && !(keepTabs && c == '\t')) || byte == 0x7F)
            c = ' ';
    }
    return cleaned;
}
