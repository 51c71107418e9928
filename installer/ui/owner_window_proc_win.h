// The window procedure of a window owned by an object of ours: the object, passed as the
// creation parameter, is kept in the window's user data, learns its window at WM_NCCREATE and
// forgets it at WM_NCDESTROY; every message goes to its Handle. The owner befriends this
// template and has the members `window_` and `Handle(message, wParam, lParam)`.
#pragma once

#include <windows.h>

template <typename Owner>
LRESULT CALLBACK OwnerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<Owner*>(create->lpCreateParams)->window_ = window;
    }
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!owner)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        owner->window_ = nullptr;
    return owner->Handle(message, wParam, lParam);
}
