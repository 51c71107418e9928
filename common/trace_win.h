// A trace for diagnosis: where a Windows call fails and the program goes on with its fallback,
// the failure, its error code and the system's text for it go to the debugger output (readable
// under Wine with WINEDEBUG=+debugstr) and to the installation log. Nothing the user sees changes.
#pragma once

#include <string>

// "<call> failed: error N (0x...): <system text>", with GetLastError() as it stands when called.
void TraceFailure(const char* call);
// The same with an error code the call returned itself (registry calls, HRESULTs).
void TraceFailureCode(const char* call, unsigned long code);
// The system's text for an error code (FormatMessage), without the line break; empty when the
// system has none.
std::string SystemErrorText(unsigned long code);
// "error N (0x...): <system text>", the way log lines name a failure.
std::string ErrorDescription(unsigned long code);
