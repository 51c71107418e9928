// The library's diagnostics: fixed texts printed to standard output with the failing HRESULT.
// The windowed host never shows them; they are for whoever runs it from a console.
#pragma once

namespace tasksched {

// One failing step: the code returned and the message printed (null: nothing is printed).
struct StepFailure {
    int code;
    const char* message;
};

// Prints the failure's message (a format with one %x) with hr and returns its code.
int ReportFailure(const StepFailure& failure, long hr);
// Prints a format with one %x for a failure after which the work goes on.
void ReportNote(const char* message, long hr);
// Prints a format with one %S (a UTF-16 text).
void ReportName(const char* format, const wchar_t* name);
// Prints a fixed text.
void ReportText(const char* text);

} // namespace tasksched
