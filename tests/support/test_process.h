// A child process started by a test, killed on destruction unless it has ended.
#pragma once

#include <windows.h>

#include <string>

namespace uidriver {

class TestProcess {
public:
    TestProcess() = default;
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;
    ~TestProcess();

    // Starts "commandLine" (program path first, quoted when it has spaces) in workDir
    // (empty: the current folder). False when CreateProcess fails.
    bool Start(const std::string& commandLine, const std::string& workDir = {});
    // The same, in a job of its own, so that WaitForTree sees every process it starts in turn;
    // false also when the job cannot be made.
    bool StartTree(const std::string& commandLine, const std::string& workDir = {});
    // Waits for the end; true when it ended within timeoutMs.
    bool Wait(DWORD timeoutMs);
    // Waits until the process and every process started from it have ended (only after
    // StartTree); true when they all ended within timeoutMs.
    bool WaitForTree(DWORD timeoutMs);
    // "name (id)" of every process of the tree still running, for a failure message.
    std::string TreeLeft() const;
    // Ends every process of the tree still running (only after StartTree).
    void KillTree();
    bool Running() const;
    DWORD ExitCode() const; // STILL_ACTIVE while running
    DWORD Id() const { return info_.dwProcessId; }
    HANDLE Handle() const { return info_.hProcess; }
    void Kill();

private:
    bool Create(const std::string& commandLine, const std::string& workDir, DWORD flags);

    PROCESS_INFORMATION info_{};
    HANDLE job_ = nullptr;
};

// Quotes one argument by the usual Windows rules when it holds blanks or quotes.
std::string QuoteArgument(const std::string& argument);

} // namespace uidriver

namespace uidriver {
// A Unix path as Wine's Z: drive shows it ("/work/x" -> "Z:\work\x").
std::string UnixToWinePath(const std::string& unixPath);
} // namespace uidriver
