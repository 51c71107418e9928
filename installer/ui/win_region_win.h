// A window's outline cut from the picture of its background image: every pixel that is not of
// the transparent colour belongs to the window. A left-button press on the image then moves the
// window, as a drag on a caption would.
#pragma once

#include "common/owned_handle_win.h"
#include "installer/ui/skin_controls_win.h"

#include <windows.h>

#include <functional>
#include <string>

// The region of the bitmap's pixels whose colour differs from `colour` (0x00BBGGRR) in any of
// its three bytes, in bitmap coordinates; null when a region call failed (see
// LastRegionError).
GdiObject<HRGN> BuildRegionFromBitmap(HBITMAP bitmap, COLORREF colour);
// The bottom-left pixel of the bitmap: the transparent colour of pictures that name none.
// White for a bitmap without pixels.
COLORREF BitmapTransparentColour(HBITMAP bitmap);
// The text of the last failed region call ("Assertion failed: ..."), empty when none failed.
std::string LastRegionError();

class WinRegion {
public:
    // Stores both references; nothing else happens. Neither is owned.
    WinRegion(HWND window, SkinImage& image);
    WinRegion(const WinRegion&) = delete;
    WinRegion& operator=(const WinRegion&) = delete;
    // Gives the image back its own mouse-down handler.
    ~WinRegion();

    // ApplyWithColor with the transparent colour of the image's picture.
    bool Apply();
    // Sets the outline and the drag hook once; false when the region could not be built (the
    // window then keeps its rectangular shape).
    bool ApplyWithColor(COLORREF colour);
    bool Applied() const { return applied_; }

private:
    POINT ImageOffset() const;

    HWND window_;
    SkinImage& image_;
    std::function<void(MouseButton)> savedMouseDown_;
    bool hooked_ = false;
    bool applied_ = false;
};
