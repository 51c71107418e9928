// The one way the worker reaches the window thread. A call is posted to the main window as one
// registered message carrying a closure, and the window procedure runs it (RunWindowCall); the
// worker never touches a control and never sends. The one place where the worker waits for the
// window is Ask: a question whose answer decides what the worker does next (the restart path's
// boxes). That wait ends when the answer comes, when the window is gone, or when the program
// gives up its waits at the end (GiveUpWaits), so a closing window never leaves the worker hanging.
#pragma once

#include "common/owned_handle_win.h"

#include <windows.h>

#include <functional>

class WindowThread {
public:
    explicit WindowThread(HWND window);
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    HWND Window() const { return window_; }
    // Runs call on the window thread later; false (and the call dropped) when the window is
    // gone. Never waits. On the window thread itself the call runs at once.
    bool Post(std::function<void()> call) const;
    // Runs ask on the window thread and waits for its result; fallback when the window is gone
    // or the waits have been given up.
    int Ask(std::function<int()> ask, int fallback) const;
    // From now on Ask returns its fallback at once, and a waiting Ask returns it now.
    void GiveUpWaits();
    bool GivingUp() const;

private:
    HWND window_;
    ScopedHandle giveUp_;
};

// In the window procedure: true when message was a posted call, which has now run.
bool RunWindowCall(UINT message, LPARAM call);

// Keeps the calling window thread answering while it waits: dispatches messages until busy()
// is false. A WM_QUIT is put back for the main loop and ends the wait, unless the program is
// ending already (OnQuit::Ignore: the wait then goes on until busy() is false).
enum class OnQuit { EndWait, Ignore };
void PumpMessagesWhile(const std::function<bool()>& busy, OnQuit onQuit = OnQuit::EndWait);
