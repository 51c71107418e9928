// Stand-in for the CD menu window: a plain window of class "TOvAutorunForm" with a label and
// an Exit button, shown until it is closed or the number of seconds in its argument has passed.
// Like the real menu program, the form is owned by a hidden application window ("TApplication");
// minimising that window hides the form, and restoring it shows the form again.
#include <windows.h>

#include <cstdlib>

namespace {

const char kClassName[] = "TOvAutorunForm";
const char kAppClassName[] = "TApplication";
HWND g_form = nullptr;
const char kCaption[] = "Orvo Support CD";
const int kExitButtonId = 100;
const UINT_PTR kLifetimeTimer = 1;

LRESULT CALLBACK MenuProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kExitButtonId)
            DestroyWindow(window);
        return 0;
    case WM_TIMER:
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK AppProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SIZE && g_form) {
        if (wParam == SIZE_MINIMIZED)
            ShowWindow(g_form, SW_HIDE);
        else if (wParam == SIZE_RESTORED)
            ShowWindow(g_form, SW_SHOW);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateAppWindow(HINSTANCE instance) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = AppProc;
    wc.hInstance = instance;
    wc.lpszClassName = kAppClassName;
    RegisterClassA(&wc);
    return CreateWindowA(kAppClassName, "Orvo Support CD",
                         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0, nullptr,
                         nullptr, instance, nullptr);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = MenuProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    RegisterClassA(&wc);
    HWND app = CreateAppWindow(instance);
    HWND window = CreateWindowA(kClassName, kCaption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 100,
                                100, 360, 180, app, nullptr, instance, nullptr);
    if (!window)
        return 1;
    g_form = window;
    CreateWindowA("STATIC", "Motherboard support CD", WS_CHILD | WS_VISIBLE, 20, 20, 300, 20,
                  window, nullptr, instance, nullptr);
    CreateWindowA("BUTTON", "E&xit", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 240, 90, 80, 26, window,
                  reinterpret_cast<HMENU>(kExitButtonId), instance, nullptr);
    const int seconds = std::atoi(commandLine);
    if (seconds > 0)
        SetTimer(window, kLifetimeTimer, seconds * 1000u, nullptr);
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
