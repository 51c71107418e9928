#include "installer/engine/window_thread_win.h"

#include <memory>

namespace {

constexpr char kWindowCallMessageName[] = "OvDrovaneWindowCall";
constexpr DWORD kPumpSliceMs = 50;

UINT WindowCallMessage() {
    static const UINT message = RegisterWindowMessageA(kWindowCallMessageName);
    return message;
}

// One question in flight: shared by the asking worker and the posted call, so that a worker
// that gave up never leaves the call writing into a freed answer.
struct Answer {
    ScopedHandle done{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    int value = 0;
};

} // namespace

WindowThread::WindowThread(HWND window)
    : window_(window), giveUp_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

bool WindowThread::Post(std::function<void()> call) const {
    // A null window would post to this thread's own queue instead.
    if (!window_ || !IsWindow(window_))
        return false;
    if (GetWindowThreadProcessId(window_, nullptr) == GetCurrentThreadId()) {
        call();
        return true;
    }
    auto* posted = new std::function<void()>(std::move(call));
    if (PostMessageA(window_, WindowCallMessage(), 0, reinterpret_cast<LPARAM>(posted)))
        return true;
    delete posted;
    return false;
}

int WindowThread::Ask(std::function<int()> ask, int fallback) const {
    if (GivingUp())
        return fallback;
    if (GetWindowThreadProcessId(window_, nullptr) == GetCurrentThreadId())
        return ask();
    auto answer = std::make_shared<Answer>();
    if (!answer->done)
        return fallback;
    const bool posted = Post([answer, ask = std::move(ask)] {
        answer->value = ask();
        SetEvent(answer->done.get());
    });
    if (!posted)
        return fallback;
    const HANDLE handles[] = {answer->done.get(), giveUp_.get()};
    const DWORD woke = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
    return woke == WAIT_OBJECT_0 ? answer->value : fallback;
}

void WindowThread::GiveUpWaits() {
    SetEvent(giveUp_.get());
}

bool WindowThread::GivingUp() const {
    return WaitForSingleObject(giveUp_.get(), 0) == WAIT_OBJECT_0;
}

bool RunWindowCall(UINT message, LPARAM call) {
    if (message != WindowCallMessage())
        return false;
    std::unique_ptr<std::function<void()>> posted(reinterpret_cast<std::function<void()>*>(call));
    (*posted)();
    return true;
}

void PumpMessagesWhile(const std::function<bool()>& busy, OnQuit onQuit) {
    MSG message;
    while (busy()) {
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Sleep until a message comes or the next look is due, instead of spinning.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, kPumpSliceMs, QS_ALLINPUT);
            continue;
        }
        if (message.message == WM_QUIT) {
            if (onQuit == OnQuit::Ignore)
                continue;
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
