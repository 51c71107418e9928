// The log's lines: their fixed layout, escaped texts, the printf-free builder and when a full
// file is put aside.
#include "common/log_line.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Each field is below ten, or below a hundred for the milliseconds, so the expected text shows the
// zero padding: month 3 prints as "03" and millisecond 7 as "007".
LogTime SampleTime() {
    LogTime time;
    time.year = 2026;
    time.month = 3;
    time.day = 7;
    time.hour = 9;
    time.minute = 5;
    time.second = 4;
    time.millisecond = 7;
    return time;
}

// The layout is the date, the time with three-digit milliseconds, then the process id and thread
// tag in brackets, then the event, and last a CR LF.
TEST(LogLine, HasZeroPaddedTimeProcessThreadAndCrlf) {
    EXPECT_EQ(FormatLogLine(SampleTime(), 1234, "worker", "Item 2 started"),
              "2026-03-07 09:05:04.007 [1234 worker] Item 2 started\r\n");
}

// The event's own CR LF becomes the four characters \r\n, so the CR LF that the formatter appends
// is the only real line end.
TEST(LogLine, ControlCharactersOfTheEventStayOnOneLine) {
    EXPECT_EQ(FormatLogLine(SampleTime(), 1, "main", "a\r\nb"),
              "2026-03-07 09:05:04.007 [1 main] a\\r\\nb\r\n");
}

struct EscapeCase {
    const char* name;
    std::string text;
    std::string escaped;
};

// Backslashes in paths are kept as written. Bytes below 0x20, and 0x7F, become \r, \n, \t or \x
// with two upper-case hex digits. Bytes above 0x7F, such as 0xE4, pass through. The explicit
// length 6 keeps the zero byte inside "OV" "945".
TEST(LogLine, EscapesControlCharactersOnly) {
    const EscapeCase cases[] = {
        {"plain text and paths", "C:\\WINDOWS\\Oxcd_tmp.ini", "C:\\WINDOWS\\Oxcd_tmp.ini"},
        {"line breaks and tab", "a\rb\nc\td", "a\\rb\\nc\\td"},
        {"other control bytes", std::string("x\x01y\x1Fz\x7F", 6), "x\\x01y\\x1Fz\\x7F"},
        {"a zero inside a board text", std::string("OV\0945", 6), "OV\\x00945"},
        {"code page letters kept", "Gr\xE4t", "Gr\xE4t"},
        {"empty", "", ""},
    };
    // Each failure reports its case's name.
    for (const EscapeCase& c : cases)
        EXPECT_EQ(EscapeControlCharacters(c.text), c.escaped) << c.name;
}

// Covers a long, the lowest long long, an unsigned zero, the highest unsigned long long, a bool
// printed as "true" and a null char pointer printed as "(null)".
TEST(LogLine, TextBuilderJoinsTextsAndNumbers) {
    const std::string line = LogText()
                             << "item " << 3 << ' ' << -12L << ' ' << LLONG_MIN << ' ' << 0u << ' '
                             << ULLONG_MAX << ' ' << true << ' '
                             << static_cast<const char*>(nullptr) << ' ' << std::string("end");
    EXPECT_EQ(line, "item 3 -12 -9223372036854775808 0 18446744073709551615 true (null) end");
    // LogHex prints "0x" and eight upper-case hex digits, with leading zeros as needed.
    EXPECT_EQ(LogHex(0x7B), "0x0000007B");
    EXPECT_EQ(LogHex(0x80004001UL), "0x80004001");
}

struct RotationCase {
    const char* name;
    std::uint64_t size;
    std::size_t line;
    bool rotate;
};

// A file is rotated when its size plus the line passes the limit. (limit - 60) + 60 ends exactly
// at the limit and stays, while (limit - 59) + 60 is one byte over and rotates. An empty file is
// never rotated, even for a line twice the limit.
TEST(LogLine, RotatesOnlyAFileTheLineWouldTakePastTheLimit) {
    const RotationCase cases[] = {
        {"small file", 100, 60, false},
        {"line ends exactly at the limit", kLogSizeLimit - 60, 60, false},
        {"line one byte past the limit", kLogSizeLimit - 59, 60, true},
        {"file already past the limit", kLogSizeLimit + 5000, 1, true},
        {"empty file and a huge line", 0, 2 * kLogSizeLimit, false},
    };
    for (const RotationCase& c : cases)
        EXPECT_EQ(LogNeedsRotation(c.size, c.line), c.rotate) << c.name;
}

// The name is a fixed prefix, then the path upper-cased with backslashes turned into slashes, so
// both spellings of one path give one mutex name. A 400-character path yields a name cut to 250
// characters.
TEST(LogLine, WriterMutexNameHoldsNoBackslashAndIgnoresCase) {
    EXPECT_EQ(LogWriterMutexName("C:\\Windows\\Vorlupe.log"),
              "OrvoLogWriter:C:/WINDOWS/VORLUPE.LOG");
    EXPECT_EQ(LogWriterMutexName("c:\\WINDOWS\\vorlupe.LOG"),
              LogWriterMutexName("C:\\Windows\\Vorlupe.log"));
    EXPECT_EQ(LogWriterMutexName(std::string(400, 'x')).size(), 250u);
}

// The extension becomes ".old". A path with no extension, or with a dot only in a folder name,
// gets ".old" appended. A path already ending in ".OLD" gets ".old" appended as well.
TEST(LogLine, RotatedPathReplacesTheExtension) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\WINDOWS\\Drovane.log", "C:\\WINDOWS\\Drovane.old"},
        {"C:\\logs\\install", "C:\\logs\\install.old"},
        {"C:\\my.logs\\install", "C:\\my.logs\\install.old"},
        {"D:\\keep\\run.OLD", "D:\\keep\\run.OLD.old"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RotatedLogPath(c.first), c.second) << c.first;
}

} // namespace
