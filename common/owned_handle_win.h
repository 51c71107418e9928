// One move-only owner for every kind of Windows handle: a traits type names the empty value(s)
// and how the handle is closed, so kernel handles, registry keys, device-information sets,
// modules, GDI objects and find handles close on every path the same way. Device contexts and
// objects selected into them have scope owners of their own below.
#pragma once

#include <windows.h>

template <typename Traits> class OwnedHandle {
public:
    using Handle = typename Traits::Handle;

    OwnedHandle() = default;
    explicit OwnedHandle(Handle handle) : handle_(Normalize(handle)) {}
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.release()) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    ~OwnedHandle() { Close(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::Empty(); }
    Handle release() {
        Handle h = handle_;
        handle_ = Traits::Empty();
        return h;
    }
    void reset(Handle handle = Traits::Empty()) {
        Close();
        handle_ = Normalize(handle);
    }
    // Closes now; false when closing failed, which for a file can be its last write failing.
    bool Close() {
        if (handle_ == Traits::Empty())
            return true;
        const bool ok = Traits::Close(handle_);
        handle_ = Traits::Empty();
        return ok;
    }

private:
    static Handle Normalize(Handle handle) {
        return Traits::IsEmpty(handle) ? Traits::Empty() : handle;
    }

    Handle handle_ = Traits::Empty();
};

// Traits for handles whose only empty value is null.
template <typename H, typename CloseResult, CloseResult(WINAPI* CloseFn)(H)>
struct NullEmptyTraits {
    using Handle = H;
    static Handle Empty() { return nullptr; }
    static bool IsEmpty(Handle h) { return h == nullptr; }
    static bool Close(Handle h) { return CloseFn(h) != 0; }
};

// Files, processes, threads, mutexes, events: the API fails with either null or
// INVALID_HANDLE_VALUE, and both hold nothing.
struct KernelHandleTraits {
    using Handle = HANDLE;
    static Handle Empty() { return nullptr; }
    static bool IsEmpty(Handle h) { return h == nullptr || h == INVALID_HANDLE_VALUE; }
    static bool Close(Handle h) { return CloseHandle(h) != 0; }
};

struct RegKeyTraits {
    using Handle = HKEY;
    static Handle Empty() { return nullptr; }
    static bool IsEmpty(Handle h) { return h == nullptr; }
    static bool Close(Handle h) { return RegCloseKey(h) == ERROR_SUCCESS; }
};

struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle Empty() { return INVALID_HANDLE_VALUE; }
    static bool IsEmpty(Handle h) { return h == nullptr || h == INVALID_HANDLE_VALUE; }
    static bool Close(Handle h) { return FindClose(h) != 0; }
};

using ScopedHandle = OwnedHandle<KernelHandleTraits>;
using RegKey = OwnedHandle<RegKeyTraits>;
using FindHandle = OwnedHandle<FindHandleTraits>;
using ModuleHandle = OwnedHandle<NullEmptyTraits<HMODULE, BOOL, FreeLibrary>>;

// Regions, bitmaps, fonts and brushes, each kept as its own handle type.
template <typename T> struct GdiObjectTraits {
    using Handle = T;
    static Handle Empty() { return nullptr; }
    static bool IsEmpty(Handle h) { return h == nullptr; }
    static bool Close(Handle h) { return DeleteObject(h) != 0; }
};
template <typename T> using GdiObject = OwnedHandle<GdiObjectTraits<T>>;

// A memory device context (CreateCompatibleDC), deleted on scope exit.
using MemoryDc = OwnedHandle<NullEmptyTraits<HDC, BOOL, DeleteDC>>;

// A window's device context (GetDC; a null window is the screen), released on scope exit.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc() {
        if (dc_)
            ReleaseDC(window_, dc_);
    }
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// The painting of one WM_PAINT: BeginPaint now, EndPaint on scope exit.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc() { EndPaint(window_, &paint_); }
    HDC get() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// An object selected into a device context; the one it replaced is selected again on scope exit,
// so the object can be deleted (and the context released) after it.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;
    ~SelectedObject() {
        if (old_ && old_ != HGDI_ERROR)
            SelectObject(dc_, old_);
    }

private:
    HDC dc_;
    HGDIOBJ old_;
};
