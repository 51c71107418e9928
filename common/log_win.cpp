#include "common/log_win.h"

#include "common/file_system_win.h"
#include "common/owned_handle_win.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace {

// One file the lines go to: the log itself, or a copy asked for on the command line. The file
// stays open between lines so that a line costs one seek and one write.
struct LogSink {
    std::string path;
    ScopedHandle file;
    // Named after the path: another process (a second launcher started at once) writing the
    // same file waits for the line in hand, so no line overwrites another.
    ScopedHandle writers;
};

constexpr DWORD kWriterWaitMs = 2000;

LogSink MakeSink(const std::string& path) {
    LogSink sink{path, ScopedHandle(), ScopedHandle()};
    sink.writers.reset(CreateMutexA(nullptr, FALSE, LogWriterMutexName(path).c_str()));
    return sink;
}

// This process's turn at the file for one line. A writer that does not finish within the wait
// is not waited for any longer: the line is written all the same.
class WriterTurn {
public:
    explicit WriterTurn(HANDLE writers) : writers_(writers) {
        const DWORD waited = writers_ ? WaitForSingleObject(writers_, kWriterWaitMs) : WAIT_FAILED;
        held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~WriterTurn() {
        if (held_)
            ReleaseMutex(writers_);
    }
    WriterTurn(const WriterTurn&) = delete;
    WriterTurn& operator=(const WriterTurn&) = delete;

private:
    HANDLE writers_;
    bool held_ = false;
};

struct LogState {
    CRITICAL_SECTION lock;
    bool started = false;
    DWORD tlsIndex = TLS_OUT_OF_INDEXES;
    const char* defaultTag = "";
    std::vector<LogSink> sinks;
};

// Never destroyed: a worker thread may still log while the process ends.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

// Holds the lock for one scope.
class LogLock {
public:
    explicit LogLock(LogState& state) : state_(state) { EnterCriticalSection(&state_.lock); }
    ~LogLock() { LeaveCriticalSection(&state_.lock); }
    LogLock(const LogLock&) = delete;
    LogLock& operator=(const LogLock&) = delete;

private:
    LogState& state_;
};

// Two launchers started at once write the same log: NT opens it for appending only, so each
// write lands whole at the end whoever wrote last; Windows 9x knows no such access and seeks to
// the end before each line instead.
bool AppendOnlyAccess() {
    return (GetVersion() & 0x80000000) == 0;
}

bool OpenSink(LogSink& sink) {
    const DWORD access =
        AppendOnlyAccess() ? FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE : GENERIC_WRITE;
    sink.file.reset(CreateFileA(sink.path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(sink.file);
}

// The size of the open file, with the pointer at its end where appending needs a seek; false
// when neither can be done.
bool SizeAtEnd(HANDLE file, std::uint64_t& size) {
    DWORD high = 0;
    SetLastError(NO_ERROR);
    const DWORD low = GetFileSize(file, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        return false;
    size = (static_cast<std::uint64_t>(high) << 32) | low;
    return AppendOnlyAccess() ||
           SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER;
}

// Puts the full file aside and opens a new one. MoveFileEx is missing on 98/ME, so the older
// copy is deleted first. When the file cannot be moved, nothing is written: the size stays bounded.
bool RotateSink(LogSink& sink) {
    sink.file.reset();
    const std::string old = RotatedLogPath(sink.path);
    DeleteFileA(old.c_str());
    if (!MoveFileA(sink.path.c_str(), old.c_str()))
        return false;
    return OpenSink(sink);
}

void WriteToSink(LogSink& sink, const std::string& line) {
    const WriterTurn turn(sink.writers.get());
    if (!sink.file && !OpenSink(sink))
        return;
    std::uint64_t size = 0;
    if (!SizeAtEnd(sink.file.get(), size)) {
        sink.file.reset();
        return;
    }
    if (LogNeedsRotation(size, line.size()) && !RotateSink(sink))
        return;
    DWORD written = 0;
    if (!WriteFile(sink.file.get(), line.data(), static_cast<DWORD>(line.size()), &written,
                   nullptr))
        sink.file.reset(); // a disk that is full now may have room for a later line
}

LogTime LocalTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    LogTime time;
    time.year = now.wYear;
    time.month = now.wMonth;
    time.day = now.wDay;
    time.hour = now.wHour;
    time.minute = now.wMinute;
    time.second = now.wSecond;
    time.millisecond = now.wMilliseconds;
    return time;
}

const char* ThreadTag(const LogState& state) {
    if (state.tlsIndex != TLS_OUT_OF_INDEXES) {
        if (const void* tag = TlsGetValue(state.tlsIndex))
            return static_cast<const char*>(tag);
    }
    return state.defaultTag;
}

} // namespace

void StartLogAt(const std::string& path, const char* threadTag) {
    LogState& state = State();
    if (!state.started) {
        InitializeCriticalSection(&state.lock);
        state.tlsIndex = TlsAlloc();
        state.started = true;
    }
    LogLock lock(state);
    state.defaultTag = threadTag;
    state.sinks.clear();
    state.sinks.push_back(MakeSink(path));
}

void StartLog(const char* fileName, const char* threadTag) {
    const std::string folder = WindowsFolder(MAX_PATH);
    if (folder.empty())
        return;
    const bool root = folder.back() == '\\';
    StartLogAt(folder + (root ? "" : "\\") + fileName, threadTag);
}

bool AddLogCopy(const std::string& path) {
    LogState& state = State();
    if (!state.started)
        return false;
    LogLock lock(state);
    state.sinks.push_back(MakeSink(path));
    return true;
}

void SetLogThreadTag(const char* tag) {
    const LogState& state = State();
    if (state.started && state.tlsIndex != TLS_OUT_OF_INDEXES)
        TlsSetValue(state.tlsIndex, const_cast<char*>(tag));
}

void LogEvent(const std::string& event) {
    LogState& state = State();
    if (!state.started)
        return;
    const DWORD lastError = GetLastError();
    const std::string line =
        FormatLogLine(LocalTime(), GetCurrentProcessId(), ThreadTag(state), event);
    {
        LogLock lock(state);
        for (LogSink& sink : state.sinks)
            WriteToSink(sink, line);
    }
    SetLastError(lastError);
}

std::string LogPath() {
    LogState& state = State();
    if (!state.started)
        return {};
    LogLock lock(state);
    return state.sinks.empty() ? std::string() : state.sinks.front().path;
}

void CloseLogFiles() {
    LogState& state = State();
    if (!state.started)
        return;
    LogLock lock(state);
    for (LogSink& sink : state.sinks)
        sink.file.reset();
}
