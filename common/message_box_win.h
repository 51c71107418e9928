// The one place where a program shows a system message box; each box and its answer go to the
// log. Tests divert the boxes to a callback of their own (an answer instead of a click), and
// every box can be followed there.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

using MessageBoxSink =
    std::function<int(HWND owner, const std::string& text, const std::string& caption, UINT flags)>;

// MessageBoxA with these arguments (or the sink's answer); returns the button pressed.
int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT flags);
// Replaces where boxes go and returns the previous sink; an empty one shows real boxes.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);
