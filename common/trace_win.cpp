#include "common/trace_win.h"

#include <windows.h>

#include <cstdio>

void TraceFailureCode(const char* call, unsigned long code) {
    char line[256];
    std::snprintf(line, sizeof line, "%s failed: error %lu (0x%08lX)\n", call, code, code);
    OutputDebugStringA(line);
}

void TraceFailure(const char* call) {
    const DWORD code = GetLastError();
    TraceFailureCode(call, code);
    SetLastError(code);
}
