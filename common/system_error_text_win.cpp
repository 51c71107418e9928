/*
 * Builds an error text from the system's message for code, followed by the code in decimal
 * brackets.
 */
#include "common/system_error_text_win.h"

#include <windows.h>

std::string SystemErrorText(unsigned long code) {
    char buffer[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, buffer, sizeof buffer, nullptr);
    std::string text(buffer, length);
    // System messages end in a line break, removed here. A failed lookup returns length 0 and
    // gives "error (n)".
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    const std::string number = "(" + std::to_string(code) + ")";
    return text.empty() ? "error " + number : text + " " + number;
}
