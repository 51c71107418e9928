// Runs a program to its end and keeps what it wrote to standard output and error.
#pragma once

#include <windows.h>

#include <string>

struct CapturedRun {
    bool started = false;
    DWORD exitCode = 0;
    std::string output;
};

// commandLine: the program path first, arguments quoted as needed.
CapturedRun RunCaptured(const std::string& commandLine, DWORD timeoutMs = 60000);
