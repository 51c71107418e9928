// A trace for diagnosis: where a Windows call fails and the program goes on with its fallback,
// the failure and its error code go to the debugger output (readable under Wine with
// WINEDEBUG=+debugstr). Nothing the user sees changes.
#pragma once

// "<call> failed: error N", with GetLastError() as it stands when called.
void TraceFailure(const char* call);
// The same with an error code the call returned itself (registry calls, HRESULTs).
void TraceFailureCode(const char* call, unsigned long code);
