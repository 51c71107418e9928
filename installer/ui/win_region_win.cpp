/*
 * Cuts a window's outline out of its background image's picture and makes a left press on that
 * image move the window. BuildRegionFromBitmap reads the picture as 24-bit rows and subtracts each
 * run of transparent pixels from a full rectangle. WinRegion shifts that region from image to
 * window coordinates, hands it to the window and wraps the image's mouse-down handler. Failures of
 * region calls are recorded as text in one process-wide string, which LastRegionError returns.
 */
#include "installer/ui/win_region_win.h"

#include <string>
#include <vector>

namespace {

// One string per process, shared by Check and BuildRegionFromBitmap; each build clears it first,
// so it holds only that build's failure.
std::string& RegionError() {
    static std::string text;
    return text;
}

// A failed region call is an internal error: it is recorded with its condition and place, and
// the caller leaves the window as it is instead of stopping the program.
bool Check(bool ok, const char* condition, int line) {
    // A successful check leaves the text as it is, so the first failure of a build is not
    // overwritten by later passing checks.
    if (!ok)
        RegionError() = std::string("Assertion failed: ") + condition + ", file " + __FILE__ +
                        ", line " + std::to_string(line);
    return ok;
}
// The condition is passed as written in the source, and __LINE__ is the line of the check itself.
#define OV_REGION_CHECK(condition) Check((condition), #condition, __LINE__)

// The bitmap's pixels as 24-bit top-down rows (blue, green, red), whatever its own format.
bool ReadRows24(HBITMAP bitmap, int& width, int& height, std::vector<BYTE>& pixels, int& stride) {
    BITMAP info{};
    if (!GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return false;
    width = info.bmWidth;
    height = info.bmHeight;
    // DIB rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, rounded up to a
    // stride of 16.
    stride = (width * 3 + 3) & ~3;
    pixels.assign(static_cast<size_t>(stride) * height, 0);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    // A negative height asks GetDIBits for top-down rows, so row 0 of `pixels` is the picture's
    // top row.
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    const WindowDc screen(nullptr);
    // Success only when every row was copied.
    return GetDIBits(screen.get(), bitmap, 0, height, pixels.data(), &format, DIB_RGB_COLORS) ==
           height;
}

bool SubtractRun(HRGN region, HRGN run, int x1, int x2, int y) {
    // `run` is a reused one-pixel-high rectangle covering x1 up to, but not including, x2.
    return OV_REGION_CHECK(SetRectRgn(run, x1, y, x2, y + 1) != 0) &&
           OV_REGION_CHECK(CombineRgn(region, region, run, RGN_DIFF) != ERROR);
}

} // namespace

std::string LastRegionError() {
    return RegionError();
}

COLORREF BitmapTransparentColour(HBITMAP bitmap) {
    int width = 0, height = 0, stride = 0;
    std::vector<BYTE> pixels;
    if (!bitmap || !ReadRows24(bitmap, width, height, pixels, stride))
        return RGB(255, 255, 255);
    // With top-down rows, the last row is the bottom one; its first three bytes are the
    // bottom-left pixel in blue, green, red order.
    const BYTE* pixel = &pixels[static_cast<size_t>(height - 1) * stride];
    return RGB(pixel[2], pixel[1], pixel[0]);
}

GdiObject<HRGN> BuildRegionFromBitmap(HBITMAP bitmap, COLORREF colour) {
    RegionError().clear();
    const BYTE red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
    int width = 0, height = 0, stride = 0;
    std::vector<BYTE> pixels;
    if (!bitmap || !ReadRows24(bitmap, width, height, pixels, stride)) {
        // Without a picture there is no outline to cut; the window stays as it is.
        RegionError() = "no picture to cut the outline from";
        return {};
    }
    // The region starts as the whole picture, and transparent runs are cut out of it, so only
    // pixels of another colour remain.
    GdiObject<HRGN> region(CreateRectRgn(0, 0, width, height));
    GdiObject<HRGN> run(CreateRectRgn(0, 0, 0, 0));
    if (!OV_REGION_CHECK(region.get() != NULL) || !OV_REGION_CHECK(run.get() != NULL))
        return {};
    for (int y = 0; y < height; ++y) {
        const BYTE* row = &pixels[static_cast<size_t>(y) * stride];
        auto transparent = [&](int x) {
            const BYTE* p = row + x * 3;
            return p[0] == blue && p[1] == green && p[2] == red;
        };
        // Each pass skips opaque pixels, then collects one transparent run. In a 6-pixel row with
        // pixels 2 to 4 transparent, x1 = 2 and x = 5, so the pixels 2 to 4 are removed.
        for (int x = 0; x < width;) {
            while (x < width && !transparent(x))
                ++x;
            const int x1 = x;
            while (x < width && transparent(x))
                ++x;
            // x == x1 happens when a row ends in opaque pixels; there is then no run to subtract.
            if (x > x1 && !SubtractRun(region.get(), run.get(), x1, x, y))
                return {};
        }
    }
    return region;
}

WinRegion::WinRegion(HWND window, SkinImage& image) : window_(window), image_(image) {}

// The handler is restored only if ApplyWithColor installed the wrapper.
WinRegion::~WinRegion() {
    if (hooked_)
        image_.onMouseDown = savedMouseDown_;
}

bool WinRegion::Apply() {
    return ApplyWithColor(BitmapTransparentColour(image_.CurrentPicture().Handle()));
}

// SetWindowRgn takes coordinates relative to the window's top-left corner, frame included. The
// offset is therefore the image's client origin minus that corner, both in screen coordinates.
POINT WinRegion::ImageOffset() const {
    POINT image{0, 0};
    ClientToScreen(image_.Window(), &image);
    RECT window{};
    GetWindowRect(window_, &window);
    POINT offset{image.x - window.left, image.y - window.top};
    // A sizeable border draws 2 pixels further in than the frame metrics suggest.
    if (GetWindowLongA(window_, GWL_STYLE) & WS_THICKFRAME) {
        offset.x += 2;
        offset.y += 2;
    }
    return offset;
}

bool WinRegion::ApplyWithColor(COLORREF colour) {
    // A second call is a no-op that returns true, whatever colour it is given.
    if (applied_)
        return true;
    GdiObject<HRGN> region = BuildRegionFromBitmap(image_.CurrentPicture().Handle(), colour);
    if (!region)
        return false;
    const POINT offset = ImageOffset();
    if (!OV_REGION_CHECK(OffsetRgn(region.get(), offset.x, offset.y) != ERROR))
        return false;
    // From here on the region belongs to the system.
    if (!SetWindowRgn(window_, region.get(), TRUE))
        return false;
    // Ownership passed to the system with SetWindowRgn. On any earlier return the GdiObject still
    // deletes the region.
    region.release();
    savedMouseDown_ = image_.onMouseDown;
    hooked_ = true;
    HWND window = window_;
    // The wrapper captures copies of the window handle and the old handler, not `this`.
    std::function<void(MouseButton)> saved = savedMouseDown_;
    image_.onMouseDown = [window, saved](MouseButton button) {
        if (button == MouseButton::Left) {
            // Releasing the capture lets the system take the mouse. The left press is then sent as
            // a press on the caption, which starts the system's own window move.
            ReleaseCapture();
            SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        }
        if (saved)
            saved(button);
    };
    applied_ = true;
    return true;
}
