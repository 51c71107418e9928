// The pure half of the installation log: how one line reads, how the texts in it are made safe
// and when a file has grown enough to be put aside. The writer (log_win.*) adds the clock, the
// process, the thread and the file.
#pragma once

#include <cstdint>
#include <string>

// A local time to the millisecond, as the system clock gives it.
struct LogTime {
    unsigned year = 0;
    unsigned month = 0;
    unsigned day = 0;
    unsigned hour = 0;
    unsigned minute = 0;
    unsigned second = 0;
    unsigned millisecond = 0;
};

// Builds a line without printf: LogText() << "item " << 3 << ": " << path.
class LogText {
public:
    LogText& operator<<(const std::string& text);
    LogText& operator<<(const char* text);
    LogText& operator<<(char c);
    LogText& operator<<(bool value);
    LogText& operator<<(int value);
    LogText& operator<<(long value);
    LogText& operator<<(long long value);
    LogText& operator<<(unsigned value);
    LogText& operator<<(unsigned long value);
    LogText& operator<<(unsigned long long value);
    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }

private:
    std::string text_;
};

// "0x0000007B": codes that read better in hexadecimal (HRESULTs, error codes).
std::string LogHex(unsigned long value);

// The text with every control character shown escaped ("\r", "\n", "\t", else "\xNN"), so one
// event stays one line whatever it quotes (board texts, command lines, INI values).
std::string EscapeControlCharacters(const std::string& text);

// "2026-12-13 10:29:14.123 [1234 window] event\r\n"; the event is escaped here.
std::string FormatLogLine(const LogTime& time, unsigned long processId, const char* thread,
                          const std::string& event);

// The size a log may reach; a line that would take it further starts a new file.
constexpr std::uint64_t kLogSizeLimit = 1024 * 1024;

// True when a file of currentSize bytes must be put aside before a line of lineSize bytes is
// added: the line would take it past the limit, and it already holds something.
bool LogNeedsRotation(std::uint64_t currentSize, std::size_t lineSize,
                      std::uint64_t limit = kLogSizeLimit);

// The name of the mutex that lets one process at a time write the log at path: the path
// upper-cased with its backslashes turned into slashes (a backslash would name a namespace),
// cut to what a kernel object's name may hold.
std::string LogWriterMutexName(const std::string& path);

// The name a full log is kept under: "C:\WINDOWS\Drovane.log" -> "C:\WINDOWS\Drovane.old".
std::string RotatedLogPath(const std::string& path);
