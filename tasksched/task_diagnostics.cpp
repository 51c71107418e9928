#include "tasksched/task_diagnostics.h"

#include <cstdio>

namespace tasksched {

namespace {

// Flushed at once: the host may end (or restart the machine) right after the call.
void Flush() {
    std::fflush(stdout);
}

} // namespace

int ReportFailure(const StepFailure& failure, long hr) {
    if (failure.message)
        ReportNote(failure.message, hr);
    return failure.code;
}

void ReportNote(const char* message, long hr) {
    std::printf(message, static_cast<unsigned>(hr));
    Flush();
}

void ReportName(const char* format, const wchar_t* name) {
    std::printf(format, name ? name : L"");
    Flush();
}

void ReportText(const char* text) {
    std::fputs(text, stdout);
    Flush();
}

} // namespace tasksched
