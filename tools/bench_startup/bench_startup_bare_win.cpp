// The bare start the installer's start-up is measured against: a program that shows an empty
// window and ends when the window is closed.
#include "tools/bench_startup/startup_timer_win.h"

#include <windows.h>

namespace {

// Closing the window reaches DefWindowProcA, which destroys it; posting quit on WM_DESTROY then
// ends the loop in WinMain, so the process exits and TimeStart's wait for the end succeeds.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    // Must be the same name TimeStart looks for, or the timer never finds this window.
    windowClass.lpszClassName = benchtimer::kBareClass;
    if (!RegisterClassExA(&windowClass))
        return 1;
    HWND window =
        CreateWindowExA(0, benchtimer::kBareClass, "Bare", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    // GetMessageA returns 0 on WM_QUIT and -1 on error; testing > 0 leaves the loop in both cases.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
