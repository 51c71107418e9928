// Owns one GDI object (region, bitmap, font, brush) and deletes it on every path.
#pragma once

#include <windows.h>

// Move-only owner of one GDI handle. The destructor and reset call DeleteObject on any non-null
// handle, so each handle must belong to exactly one GdiObject. release hands the handle back
// without deleting it and leaves the object empty.
template <class T> class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(T handle) : handle_(handle) {}
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    GdiObject(GdiObject&& other) noexcept : handle_(other.release()) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        // The self-check turns a move into itself into a no-op.
        if (this != &other)
            reset(other.release());
        return *this;
    }
    ~GdiObject() { reset(); }

    T get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    T release() {
        T handle = handle_;
        handle_ = nullptr;
        return handle;
    }
    // The held handle is deleted before the new one is stored. Called with no argument, it leaves
    // the object empty.
    void reset(T handle = nullptr) {
        if (handle_)
            DeleteObject(handle_);
        handle_ = handle;
    }

private:
    T handle_ = nullptr;
};
