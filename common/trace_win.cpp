#include "common/trace_win.h"

#include "common/log_win.h"

#include <windows.h>

std::string SystemErrorText(unsigned long code) {
    char text[512] = {};
    const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, text, sizeof text, nullptr);
    std::string result(text, n < sizeof text ? n : 0);
    while (!result.empty() &&
           (result.back() == '\r' || result.back() == '\n' || result.back() == ' '))
        result.pop_back();
    return result;
}

std::string ErrorDescription(unsigned long code) {
    LogText text;
    text << "error " << code << " (" << LogHex(code) << ")";
    const std::string system = SystemErrorText(code);
    if (!system.empty())
        text << ": " << system;
    return text;
}

void TraceFailureCode(const char* call, unsigned long code) {
    const std::string line = std::string(call) + " failed: " + ErrorDescription(code);
    OutputDebugStringA((line + "\n").c_str());
    LogEvent(line);
}

void TraceFailure(const char* call) {
    const DWORD code = GetLastError();
    TraceFailureCode(call, code);
    SetLastError(code);
}
