/*
 * Formats a failed call with its code and sends the line to both the debugger output and the log.
 */
#include "common/trace_win.h"

#include "common/log_win.h"
#include "common/system_error_text_win.h"

#include <windows.h>

std::string ErrorDescription(unsigned long code) {
    return "error " + LogHex(code) + ": " + SystemErrorText(code);
}

void TraceFailureCode(const char* call, unsigned long code) {
    const std::string line = std::string(call) + " failed: " + ErrorDescription(code);
    OutputDebugStringA((line + "\n").c_str());
    LogEvent(line);
}

void TraceFailure(const char* call) {
    const DWORD code = GetLastError();
    TraceFailureCode(call, code);
    // Restored because the formatting and logging calls may change the last error, which the
    // caller may still read.
    SetLastError(code);
}
