/*
 * Runs a stored function on a new thread and passes the object itself as the thread parameter, so
 * the object must outlive the thread.
 */
#include "common/worker_thread_win.h"

#include "common/log_win.h"

DWORD WINAPI WorkerThread::ThreadProc(LPVOID parameter) {
    SetLogThreadTag("worker");
    static_cast<WorkerThread*>(parameter)->body_();
    return 0;
}

bool WorkerThread::Start(std::function<void()> body) {
    // Refused while running, so body_ is never replaced under the thread that is calling it.
    if (Running())
        return false;
    body_ = std::move(body);
    handle_.reset(CreateThread(nullptr, 0, ThreadProc, this, 0, &id_));
    return static_cast<bool>(handle_);
}

bool WorkerThread::Running() const {
    return handle_ && WaitForSingleObject(handle_.get(), 0) == WAIT_TIMEOUT;
}

bool WorkerThread::WaitForEnd(DWORD timeoutMs) const {
    return !handle_ || WaitForSingleObject(handle_.get(), timeoutMs) == WAIT_OBJECT_0;
}
