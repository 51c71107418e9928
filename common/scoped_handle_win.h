// Owns one kernel handle (a file, a process, a mutex, an event) and closes it on every path.
// Both failure values of the Windows API, null and INVALID_HANDLE_VALUE, hold nothing.
#pragma once

#include <windows.h>

class ScopedHandle {
public:
    ScopedHandle() = default;
    explicit ScopedHandle(HANDLE handle) : handle_(Normalize(handle)) {}
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ScopedHandle(ScopedHandle&& other) noexcept : handle_(other.release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    ~ScopedHandle() { Close(); }

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    HANDLE release() {
        HANDLE h = handle_;
        handle_ = nullptr;
        return h;
    }
    void reset(HANDLE handle = nullptr) {
        Close();
        handle_ = Normalize(handle);
    }
    // Closes now; false when closing failed, which for a file can be its last write failing.
    bool Close() {
        if (!handle_)
            return true;
        const bool ok = CloseHandle(handle_) != 0;
        handle_ = nullptr;
        return ok;
    }

private:
    static HANDLE Normalize(HANDLE handle) {
        return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
    }

    HANDLE handle_ = nullptr;
};
