// One plain Win32 worker thread (CreateThread with the default stack size) running a function.
// Nothing joins it on its own; the owner may wait for its end.
#pragma once

#include "common/owned_handle_win.h"

#include <windows.h>

#include <functional>

class WorkerThread {
public:
    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts body on a new thread; false when one is still running or it cannot be created.
    bool Start(std::function<void()> body);
    bool Running() const;
    // True when the thread has ended (or none was started) within timeoutMs.
    bool WaitForEnd(DWORD timeoutMs) const;
    DWORD Id() const { return id_; }

private:
    static DWORD WINAPI ThreadProc(LPVOID parameter);

    std::function<void()> body_;
    ScopedHandle handle_;
    DWORD id_ = 0;
};
