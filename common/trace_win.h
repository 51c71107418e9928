// A trace for diagnosis: where a Windows call fails and the program goes on with its fallback,
// the failure, its error code and the system's text for it go to the debugger output (readable
// under Wine with WINEDEBUG=+debugstr) and to the installation log. Nothing the user sees changes.
#pragma once

#include <string>

// "<call> failed: " and ErrorDescription, with GetLastError() as it stands when called.
void TraceFailure(const char* call);
// The same with an error code the call returned itself (registry calls, HRESULTs).
void TraceFailureCode(const char* call, unsigned long code);
// "error 0x0000007E: Module not found. (126)", the way log lines name a failure.
std::string ErrorDescription(unsigned long code);
