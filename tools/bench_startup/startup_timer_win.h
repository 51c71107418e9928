// Times a program's start from outside, as a user sees it: from CreateProcess until its window
// is shown and painted (and, for a list, filled), then closes the window and waits for the end.
#pragma once

#include <string>

namespace benchtimer {

// The window class of the bare program (bench_startup_bare).
constexpr char kBareClass[] = "OvBenchBareWindow";

struct Result {
    double Ms = -1;        // -1: the window did not come up in time
    double ShownMs = -1;   // when the window was first seen visible
    int Rows = 0;          // rows of the list when it counted as filled
    int RowsInstalled = 0; // of them, rows with an installed version
};

double NowMs();

// Starts commandLine and polls for a visible top-level window of windowClass in that process.
// listRows < 0: the window alone counts; otherwise it must hold a report list view with
// listRows rows, each with its status column filled. Then WM_CLOSE, and the end is awaited.
Result TimeStart(const std::string& commandLine, const char* windowClass, int listRows);

// Starts commandLine and waits for its end: the elapsed milliseconds, or -1.
double TimeToEnd(const std::string& commandLine);

} // namespace benchtimer
