#include "tools/bench_startup/startup_timer_win.h"

#include "tests/support/test_process.h"
#include "tools/uidriver/ui_driver.h"

#include <windows.h>

namespace benchtimer {

namespace {

constexpr DWORD kComeUpMs = 60000;
constexpr DWORD kEndMs = 20000;
constexpr int kStatusColumn = 2;
constexpr int kInstalledColumn = 4;

BOOL CALLBACK KeepListView(HWND child, LPARAM param) {
    char name[64] = {};
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "SysListView32") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(param) = child;
    return FALSE;
}

// The list view below the window, found by class name alone: no message to a busy process.
HWND FindListView(HWND window) {
    HWND found = nullptr;
    EnumChildWindows(window, KeepListView, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool Painted(HWND window) {
    return !GetUpdateRect(window, nullptr, FALSE);
}

// True when the list has its rows, every status filled, and nothing waits to be painted. The
// cheap checks come first: reading the cells from another process costs far more than a poll,
// and would otherwise be paid again on every poll before the paint is done.
bool ListReady(HWND form, int rows, Result& result) {
    HWND list = FindListView(form);
    if (!list || !Painted(form) || !Painted(list) || uidriver::ListViewRowCount(list) != rows)
        return false;
    int installed = 0;
    for (int row = 0; row < rows; ++row) {
        if (uidriver::ListViewText(list, row, kStatusColumn).empty())
            return false;
        installed += uidriver::ListViewText(list, row, kInstalledColumn).empty() ? 0 : 1;
    }
    result.Rows = rows;
    result.RowsInstalled = installed;
    return true;
}

} // namespace

double NowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

Result TimeStart(const std::string& commandLine, const char* windowClass, int listRows) {
    Result result;
    uidriver::TestProcess process;
    const double start = NowMs();
    if (!process.Start(commandLine))
        return result;
    const uidriver::WindowQuery query{windowClass, nullptr, process.Id(), true};
    HWND window = nullptr;
    while (NowMs() - start < kComeUpMs && process.Running()) {
        window = uidriver::FindTopLevel(query);
        if (window && result.ShownMs < 0)
            result.ShownMs = NowMs() - start;
        if (window && (listRows < 0 ? Painted(window) : ListReady(window, listRows, result))) {
            result.Ms = NowMs() - start;
            break;
        }
        Sleep(5); // leave the CPU to the program being timed
    }
    if (window)
        PostMessageA(window, WM_CLOSE, 0, 0);
    if (!process.Wait(kEndMs)) {
        process.Kill();
        result.Ms = -1;
    }
    return result;
}

double TimeToEnd(const std::string& commandLine) {
    uidriver::TestProcess process;
    const double start = NowMs();
    if (!process.Start(commandLine) || !process.Wait(kComeUpMs))
        return -1;
    return NowMs() - start;
}

} // namespace benchtimer
