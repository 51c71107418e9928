// Window outlines cut from bitmaps: a small pixel-art bitmap gives a region whose points are
// inside exactly where the picture is not of the transparent colour, and WinRegion sets it on a
// window once, with the drag hook that it takes away again when it goes.
#include "installer/ui/win_region_win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kBody = RGB(24, 48, 84);
constexpr COLORREF kAlmostKey = RGB(255, 0, 254); // differs only in its blue byte

// '.' transparent, '#' body, 'b' the colour next to the transparent one.
GdiObject<HBITMAP> BitmapFromArt(const std::vector<std::string>& art) {
    const int width = static_cast<int>(art[0].size());
    const int height = static_cast<int>(art.size());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const char c = art[y][x];
            const COLORREF colour = c == '.' ? kKey : c == 'b' ? kAlmostKey : kBody;
            pixels[y * width + x] =
                (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        }
    }
    return GdiObject<HBITMAP>(bitmap);
}

const std::vector<std::string> kRoundedCorners = {
    "...######...", //
    ".##########.", //
    "############", //
    "#####b######", //
    "############", //
    ".##########.", //
    "...######...", //
};

struct PointCase {
    const char* name;
    int x, y;
    bool inside;
};

const PointCase kRoundedPoints[] = {
    {"top-left corner cut", 0, 0, false},
    {"top edge beside the corner cut", 2, 0, false},
    {"first body pixel of the top row", 3, 0, true},
    {"second row's left pixel cut", 0, 1, false},
    {"second row's body", 1, 1, true},
    {"left edge of a full row", 0, 2, true},
    {"pixel differing only in blue kept", 5, 3, true},
    {"right edge of a full row", 11, 4, true},
    {"bottom-right corner cut", 11, 6, false},
    {"bottom row body", 6, 6, true},
    {"right of the bitmap", 12, 3, false},
    {"below the bitmap", 5, 7, false},
};

TEST(BuildRegionFromBitmap, RoundedCornersAreCutAway) {
    GdiObject<HBITMAP> bitmap = BitmapFromArt(kRoundedCorners);
    EXPECT_EQ(BitmapTransparentColour(bitmap.get()), kKey);
    GdiObject<HRGN> region = BuildRegionFromBitmap(bitmap.get(), kKey);
    ASSERT_TRUE(region) << LastRegionError();
    for (const PointCase& point : kRoundedPoints)
        EXPECT_EQ(PtInRegion(region.get(), point.x, point.y) != 0, point.inside) << point.name;
}

TEST(BuildRegionFromBitmap, WithoutTransparentPixelsTheFullRectangle) {
    GdiObject<HBITMAP> bitmap = BitmapFromArt({"####", "#b##", "####"});
    GdiObject<HRGN> region = BuildRegionFromBitmap(bitmap.get(), kKey);
    ASSERT_TRUE(region);
    GdiObject<HRGN> full(CreateRectRgn(0, 0, 4, 3));
    EXPECT_TRUE(EqualRgn(region.get(), full.get()));
}

TEST(BuildRegionFromBitmap, OnlyTheColourBytesCount) {
    // The high byte of a COLORREF (palette flags) is not part of the colour.
    GdiObject<HBITMAP> bitmap = BitmapFromArt(kRoundedCorners);
    GdiObject<HRGN> region = BuildRegionFromBitmap(bitmap.get(), kKey | 0x02000000);
    ASSERT_TRUE(region);
    EXPECT_FALSE(PtInRegion(region.get(), 0, 0));
    EXPECT_TRUE(PtInRegion(region.get(), 5, 3));
}

TEST(BuildRegionFromBitmap, NoBitmapGivesNoRegion) {
    EXPECT_FALSE(BuildRegionFromBitmap(nullptr, kKey));
    EXPECT_FALSE(LastRegionError().empty());
    EXPECT_EQ(BitmapTransparentColour(nullptr), RGB(255, 255, 255));
}

// A bare top-level window that counts the caption presses the drag hook sends it.
int g_captionPresses = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION) {
        ++g_captionPresses;
        return 0; // no system move loop in the test
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class WinRegionOnWindow : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterSkinControlClasses(GetModuleHandleA(nullptr));
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = CountingProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "OvRegionTestWindow";
        RegisterClassA(&windowClass);
        window_ = CreateWindowExA(0, "OvRegionTestWindow", "region", WS_POPUP, 100, 100, 40, 30,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(window_);
        ASSERT_TRUE(image_.Create(window_, "imgBg", 1, 0, 0, 1, 1, true));
        bitmap_ = BitmapFromArt(kRoundedCorners);
        image_.SetPicture(Picture(bitmap_.release(), kPicBg));
        g_captionPresses = 0;
    }
    void TearDown() override { DestroyWindow(window_); }

    bool WindowRegionHolds(int x, int y) {
        GdiObject<HRGN> region(CreateRectRgn(0, 0, 0, 0));
        return GetWindowRgn(window_, region.get()) != ERROR && PtInRegion(region.get(), x, y);
    }

    HWND window_ = nullptr;
    SkinImage image_;
    GdiObject<HBITMAP> bitmap_;
};

TEST_F(WinRegionOnWindow, ApplySetsTheOutlineOnce) {
    WinRegion region(window_, image_);
    ASSERT_TRUE(region.Apply());
    EXPECT_TRUE(region.Applied());
    for (const PointCase& point : kRoundedPoints)
        EXPECT_EQ(WindowRegionHolds(point.x, point.y), point.inside) << point.name;

    // A second Apply builds nothing: a full picture now would leave the outline unchanged.
    image_.SetPicture(Picture(BitmapFromArt({"############"}).release(), kPicBg));
    EXPECT_TRUE(region.Apply());
    EXPECT_FALSE(WindowRegionHolds(0, 0));
    EXPECT_TRUE(WindowRegionHolds(5, 3));
}

TEST_F(WinRegionOnWindow, DragHookLastsAsLongAsTheObject) {
    int ownPresses = 0;
    image_.onMouseDown = [&ownPresses](MouseButton) { ++ownPresses; };
    {
        WinRegion region(window_, image_);
        ASSERT_TRUE(region.Apply());
        image_.onMouseDown(MouseButton::Left);
        EXPECT_EQ(g_captionPresses, 1);
        EXPECT_EQ(ownPresses, 1);
        image_.onMouseDown(MouseButton::Right); // only the left button drags
        EXPECT_EQ(g_captionPresses, 1);
        EXPECT_EQ(ownPresses, 2);
    }
    image_.onMouseDown(MouseButton::Left);
    EXPECT_EQ(g_captionPresses, 1);
    EXPECT_EQ(ownPresses, 3);
    // The outline stays after the object has gone.
    EXPECT_FALSE(WindowRegionHolds(0, 0));
}

TEST_F(WinRegionOnWindow, ImageOffsetInsideAFramedWindow) {
    // A captioned window: the region follows the image's place in it, so the frame is cut.
    HWND framed =
        CreateWindowExA(WS_EX_DLGMODALFRAME, "OvRegionTestWindow", "framed", WS_POPUP | WS_CAPTION,
                        100, 100, 60, 60, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SkinImage image;
    ASSERT_TRUE(image.Create(framed, "imgBg", 1, 0, 0, 1, 1, true));
    image.SetPicture(Picture(BitmapFromArt(kRoundedCorners).release(), kPicBg));
    WinRegion region(framed, image);
    ASSERT_TRUE(region.Apply());
    POINT origin{0, 0};
    ClientToScreen(image.Window(), &origin);
    RECT frame{};
    GetWindowRect(framed, &frame);
    const int dx = origin.x - frame.left, dy = origin.y - frame.top;
    GdiObject<HRGN> outline(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(framed, outline.get()), ERROR);
    EXPECT_FALSE(PtInRegion(outline.get(), 0, 0)) << "the frame's corner is cut";
    EXPECT_TRUE(PtInRegion(outline.get(), dx + 5, dy + 3));
    EXPECT_FALSE(PtInRegion(outline.get(), dx, dy));
    DestroyWindow(framed);
}

} // namespace
