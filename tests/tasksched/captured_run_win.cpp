/*
 * Starts a program with one pipe as both its standard output and error, polls that pipe while the
 * program runs, kills it once the time limit passes, and returns the collected text with the exit
 * code. The child inherits the pipe's write end, and this process closes its own copy straight
 * after the start. Reading stops when the process ends, not when the pipe reaches its end.
 */
#include "tests/tasksched/captured_run_win.h"

#include "common/owned_handle_win.h"

#include <vector>

namespace {

void ReadAvailable(HANDLE pipe, std::string& text) {
    char buffer[4096];
    DWORD available = 0;
    DWORD got = 0;
    // Reading only when PeekNamedPipe reports bytes waiting keeps ReadFile from blocking on an
    // empty pipe.
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0 &&
           ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        text.append(buffer, got);
}

// Reads while the child runs and what is left once it has ended. Not reading to the end of the
// pipe: a Wine helper process that the child starts may inherit the write end and keep it open.
std::string ReadUntilEnd(HANDLE pipe, HANDLE process, DWORD timeoutMs) {
    std::string text;
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(process, 20) == WAIT_TIMEOUT) {
        ReadAvailable(pipe, text);
        // The unsigned subtraction stays correct across the wrap of the tick counter.
        if (GetTickCount() - start > timeoutMs) {
            TerminateProcess(process, 1);
            WaitForSingleObject(process, 5000);
        }
    }
    ReadAvailable(pipe, text);
    return text;
}

} // namespace

CapturedRun RunCaptured(const std::string& commandLine, DWORD timeoutMs) {
    CapturedRun run;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return run;
    ScopedHandle reader(readEnd);
    ScopedHandle writer(writeEnd);
    // The child gets only the write end; this process keeps the read end to itself.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    // CreateProcessA takes a writable, zero-terminated command line, hence the copy.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &info))
        return run;
    ScopedHandle process(info.hProcess);
    ScopedHandle thread(info.hThread);
    writer.Close();
    run.started = true;
    run.output = ReadUntilEnd(readEnd, info.hProcess, timeoutMs);
    GetExitCodeProcess(info.hProcess, &run.exitCode);
    return run;
}
