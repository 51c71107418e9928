/*
 * Builds log text without printf: zero-padded time fields, decimal and hexadecimal numbers, and
 * escaped event text joined into one CRLF-ended line. LogText gathers the pieces, each operator<<
 * appending to one string. The rest works from the path alone: when a file is full, what its
 * put-aside copy is called and which named mutex guards it.
 */
#include "common/log_line.h"

#include "common/ascii_text.h"

namespace {

void AppendDigits(std::string& out, unsigned value, unsigned width) {
    char digits[10];
    // Fills from the right, so 7 at width 2 gives "07", while a wider value keeps only its low
    // digits (2026 at width 2 gives "26"); width must not exceed 10.
    for (unsigned i = width; i-- > 0;) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, width);
}

template <typename Unsigned> std::string UnsignedText(Unsigned value) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    // A do-while so that 0 still gives "0"; 24 bytes hold the 20 digits of the largest 64-bit
    // value.
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return std::string(p, end);
}

template <typename Signed> std::string SignedText(Signed value) {
    if (value >= 0)
        return UnsignedText(static_cast<unsigned long long>(value));
    // Negate in unsigned arithmetic so that the smallest value needs no special case.
    return "-" + UnsignedText(0ULL - static_cast<unsigned long long>(value));
}

const char kHexDigits[] = "0123456789ABCDEF";

} // namespace

LogText& LogText::operator<<(const std::string& text) {
    text_ += text;
    return *this;
}

LogText& LogText::operator<<(const char* text) {
    // A null pointer is written as "(null)" rather than read.
    text_ += text ? text : "(null)";
    return *this;
}

LogText& LogText::operator<<(char c) {
    text_ += c;
    return *this;
}

LogText& LogText::operator<<(bool value) {
    return *this << (value ? "true" : "false");
}
LogText& LogText::operator<<(int value) {
    return *this << SignedText(value);
}
LogText& LogText::operator<<(long value) {
    return *this << SignedText(value);
}
LogText& LogText::operator<<(long long value) {
    return *this << SignedText(value);
}
LogText& LogText::operator<<(unsigned value) {
    return *this << UnsignedText(value);
}
LogText& LogText::operator<<(unsigned long value) {
    return *this << UnsignedText(value);
}
LogText& LogText::operator<<(unsigned long long value) {
    return *this << UnsignedText(value);
}

std::string LogHex(unsigned long value) {
    std::string text = "0x";
    // Always eight digits, the top nibble first, so 123 gives "0x0000007B".
    for (int shift = 28; shift >= 0; shift -= 4)
        text += kHexDigits[(value >> shift) & 0xF];
    return text;
}

std::string EscapeControlCharacters(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            // Any other control byte shows its two hex digits: 0x1B becomes "\x1B".
            out += "\\x";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xF];
        }
    }
    return out;
}

std::string FormatLogLine(const LogTime& time, unsigned long processId, const char* thread,
                          const std::string& event) {
    std::string line;
    line.reserve(48 + event.size());
    AppendDigits(line, time.year, 4);
    line += '-';
    AppendDigits(line, time.month, 2);
    line += '-';
    AppendDigits(line, time.day, 2);
    line += ' ';
    AppendDigits(line, time.hour, 2);
    line += ':';
    AppendDigits(line, time.minute, 2);
    line += ':';
    AppendDigits(line, time.second, 2);
    line += '.';
    AppendDigits(line, time.millisecond, 3);
    line += " [";
    line += UnsignedText(processId);
    line += ' ';
    line += thread ? thread : "";
    line += "] ";
    line += EscapeControlCharacters(event);
    line += "\r\n";
    return line;
}

bool LogNeedsRotation(std::uint64_t currentSize, std::size_t lineSize, std::uint64_t limit) {
    // An empty file is never rotated, so a single line above the limit is still written; 1,000,000
    // bytes plus a 100,000-byte line pass 1,048,576 and rotate.
    return currentSize > 0 && currentSize + lineSize > limit;
}

std::string LogWriterMutexName(const std::string& path) {
    constexpr std::size_t kLongestName = 250;
    std::string name = "OrvoLogWriter:" + ToUpperAscii(path);
    for (char& c : name)
        c = c == '\\' ? '/' : c;
    // The cut comes after the prefix is added, so two paths that differ only beyond it share one
    // mutex.
    return name.substr(0, kLongestName);
}

std::string RotatedLogPath(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/:");
    const std::size_t dot = path.rfind('.');
    // A dot counts as an extension only after the last \, / or :, so "C:\logs.d\Drovane" becomes
    // "C:\logs.d\Drovane.old".
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    std::string rotated = (hasExtension ? path.substr(0, dot) : path) + ".old";
    // A log already named "*.old" must not be put aside onto itself.
    if (EqualsNoCase(rotated, path))
        rotated = path + ".old";
    return rotated;
}
