// A message-only window of the calling thread that runs the worker's posted calls, standing in
// for the main window in tests of the run and its questions.
#pragma once

#include "installer/engine/window_thread_win.h"

#include <windows.h>

inline LRESULT CALLBACK CallWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (RunWindowCall(message, lParam))
        return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

inline HWND CreateCallWindow() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CallWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "OvTestCallWindow";
    RegisterClassA(&wc);
    return CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                         nullptr);
}
