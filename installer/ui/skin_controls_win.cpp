/*
 * Implements the skinned child controls: a picture box, a coloured panel that can carry a caption
 * or frame or scroll its children, a text label drawn over a picture or a colour, and a column
 * splitter. RegisterSkinControlClasses registers four window classes with DefWindowProcA once.
 * CreateControl then creates a window of one of them, stores the control object in the window's
 * user data and swaps in Proc, which routes each later message to that object's Handle. Mouse,
 * click and drag events reach owners through the controls' optional callbacks.
 */
#include "installer/ui/skin_controls_win.h"

#include "installer/ui/skin_colours.h"

#include <windowsx.h>

#include <vector>

namespace {

constexpr char kImageClass[] = "OvImage";
constexpr char kPanelClass[] = "OvPanel";
constexpr char kLabelClass[] = "OvLabel";
constexpr char kSplitterClass[] = "OvSplitter";
// Pixels between a Caption panel's left edge and its text.
constexpr int kCaptionIndent = 4;
// Pixels a ScrollBox panel moves per scroll-bar line step and per wheel notch.
constexpr int kScrollLine = 12;

// Set by the first RegisterSkinControlClasses. It marks the classes as registered and is the
// instance every control window is created with.
HINSTANCE g_instance = nullptr;

// Copies a width x height block of the bitmap, starting at (sourceX, sourceY) within it, to (x, y)
// in dc, through a temporary compatible memory DC that holds the bitmap.
void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, int sourceX,
                int sourceY) {
    const MemoryDc memory(CreateCompatibleDC(dc));
    const SelectedObject selected(memory.get(), bitmap);
    BitBlt(dc, x, y, width, height, memory.get(), sourceX, sourceY, SRCCOPY);
}

// Paints into an off-screen bitmap first so that scrolling text does not flicker.
template <class PaintFn> void PaintBuffered(HWND window, PaintFn paint) {
    // The buffer is sized to the client rectangle. paint draws into the memory DC, and the
    // finished picture reaches the window in one BitBlt.
    const PaintDc dc(window);
    RECT client;
    GetClientRect(window, &client);
    const MemoryDc memory(CreateCompatibleDC(dc.get()));
    const GdiObject<HBITMAP> buffer(CreateCompatibleBitmap(dc.get(), client.right, client.bottom));
    const SelectedObject selected(memory.get(), buffer.get());
    paint(memory.get());
    BitBlt(dc.get(), 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
}

// Forwards children's notifications from a panel to the window that handles them.
LRESULT ForwardToRoot(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    // GA_ROOT gives the top-level window. A panel that is itself top-level, or that has no root,
    // returns 0 instead of sending the message to itself.
    HWND root = GetAncestor(panel, GA_ROOT);
    return root && root != panel ? SendMessageA(root, message, wParam, lParam) : 0;
}

} // namespace

// The holder deletes the bitmap with DeleteObject when it lets go of it. A null bitmap is reset,
// so the Picture holds nothing.
Picture::Picture(HBITMAP bitmap, PictureId id)
    : bitmap_(bitmap,
              [](void* b) {
                  if (b)
                      DeleteObject(static_cast<HBITMAP>(b));
              }),
      id_(id) {
    if (!bitmap)
        bitmap_.reset();
}

// Returns 0 x 0 for an empty Picture or when GetObjectA cannot read the bitmap; otherwise it
// returns the bitmap's pixel width and height.
SIZE Picture::Size() const {
    BITMAP info{};
    if (!bitmap_ || !GetObjectA(Handle(), sizeof info, &info))
        return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

// Converts points to a negative pixel height for the screen's vertical DPI. For example, 9 points
// at 96 DPI gives -MulDiv(9, 96, 72) = -12, which CreateFontA matches against the character height
// rather than the cell height.
GdiObject<HFONT> CreateSkinFont(const char* face, int points, BYTE charSet, bool bold) {
    const int height = -MulDiv(points, GetDeviceCaps(WindowDc(nullptr).get(), LOGPIXELSY), 72);
    return GdiObject<HFONT>(CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                        FALSE, charSet, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                        DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face));
}

// Only the first call registers; later calls, even with another instance, return at once. The
// classes keep DefWindowProcA because CreateControl subclasses each window right after creating
// it.
void RegisterSkinControlClasses(HINSTANCE instance) {
    if (g_instance)
        return;
    g_instance = instance;
    for (const char* name : {kImageClass, kPanelClass, kLabelClass, kSplitterClass}) {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = instance;
        // Comparing pointers is enough here because name walks the very arrays listed above, so
        // only the splitter class gets the west-east sizing cursor.
        windowClass.hCursor = LoadCursor(nullptr, name == kSplitterClass ? IDC_SIZEWE : IDC_ARROW);
        windowClass.lpszClassName = name;
        RegisterClassExA(&windowClass);
    }
}

// ---- SkinControl

SkinControl::~SkinControl() {
    // With the user data and the procedure detached, later messages to a window that still exists
    // go to DefWindowProcA instead of reaching a destroyed object.
    if (window_) {
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DefWindowProcA));
    }
}

// Messages sent during CreateWindowExA, such as WM_CREATE, are answered by the class's
// DefWindowProcA. Only after the user data and the procedure are set do messages reach Handle. The
// id is passed in the menu slot, as child windows take it.
bool SkinControl::CreateControl(const char* className, HWND parent, const char* text, int id,
                                int left, int top, int width, int height, DWORD style) {
    window_ =
        CreateWindowExA(0, className, text, WS_CHILD | WS_CLIPSIBLINGS | style, left, top, width,
                        height, parent, reinterpret_cast<HMENU>(INT_PTR(id)), g_instance, nullptr);
    // On failure window_ stays null and nothing is subclassed.
    if (!window_)
        return false;
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc));
    return true;
}

// Finds the control in the window's user data; with none, as after the destructor detached it, the
// default procedure answers. At WM_NCDESTROY window_ is cleared, so the object does not keep a
// handle to a destroyed window.
LRESULT CALLBACK SkinControl::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<SkinControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_NCDESTROY && control)
        control->window_ = nullptr;
    return control ? control->Handle(message, wParam, lParam)
                   : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT SkinControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window_, message, wParam, lParam);
}

int SkinControl::Id() const {
    return GetDlgCtrlID(window_);
}

void SkinControl::SetBounds(int left, int top, int width, int height) {
    // Pictures behind transparent labels stay put: the moved window is painted afresh.
    SetWindowPos(window_, nullptr, left, top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

// Returns the window rectangle in its parent's client coordinates: the screen rectangle from
// GetWindowRect is mapped into the parent, its two corners treated as two points.
RECT SkinControl::Bounds() const {
    RECT rect{};
    GetWindowRect(window_, &rect);
    MapWindowPoints(nullptr, GetParent(window_), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// SW_SHOWNA shows the control without activating it.
void SkinControl::SetVisible(bool visible) {
    ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
}

// Reads the control's own WS_VISIBLE style, so the result can be true while a hidden parent keeps
// the control off screen.
bool SkinControl::Visible() const {
    return (GetWindowLongA(window_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void SkinControl::SetEnabled(bool enabled) {
    EnableWindow(window_, enabled);
}

bool SkinControl::Enabled() const {
    return IsWindowEnabled(window_) != 0;
}

// ---- SkinImage

bool SkinImage::Create(HWND parent, const char* name, int id, int left, int top, int width,
                       int height, bool autoSize) {
    // With autoSize, each SetPicture resizes the window to the picture, so the given width and
    // height only hold until then.
    autoSize_ = autoSize;
    return CreateControl(kImageClass, parent, name, id, left, top, width, height, WS_VISIBLE);
}

// An empty picture keeps the current size, and the next paint draws nothing.
void SkinImage::SetPicture(const Picture& picture) {
    picture_ = picture;
    if (autoSize_ && picture) {
        const SIZE size = picture.Size();
        SetWindowPos(Window(), nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(Window(), nullptr, FALSE);
}

// Only the left button arms a click and captures the mouse, so the matching button-up reaches this
// control even when the pointer is outside it. onMouseDown hears both buttons.
void SkinImage::MouseDown(MouseButton button) {
    if (button == MouseButton::Left) {
        pressed_ = true;
        SetCapture(Window());
    }
    if (onMouseDown)
        onMouseDown(button);
}

void SkinImage::MouseUp(MouseButton button, LPARAM lParam) {
    // click is taken before ReleaseCapture, whose WM_CAPTURECHANGED clears pressed_. A click needs
    // a left press and release with the release inside the client area and the control enabled.
    // For example, pressing on a button, dragging off and releasing fails PtInRect, so no onClick.
    const bool click = button == MouseButton::Left && pressed_;
    if (button == MouseButton::Left) {
        pressed_ = false;
        // Releasing only its own capture leaves a capture taken by another window alone.
        if (GetCapture() == Window())
            ReleaseCapture();
    }
    // onMouseUp runs for every release, before any onClick.
    if (onMouseUp)
        onMouseUp(button);
    RECT client;
    GetClientRect(Window(), &client);
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (click && PtInRect(&client, at) && Enabled() && onClick)
        onClick();
}

LRESULT SkinImage::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        const PaintDc dc(Window());
        // Draws the picture at its own size from the top-left corner; any area beyond it is left
        // unpainted.
        if (picture_) {
            const SIZE size = picture_.Size();
            DrawBitmap(dc.get(), picture_.Handle(), 0, 0, size.cx, size.cy, 0, 0);
        }
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        MouseDown(MouseButton::Left);
        return 0;
    case WM_RBUTTONDOWN:
        MouseDown(MouseButton::Right);
        return 0;
    case WM_LBUTTONUP:
        MouseUp(MouseButton::Left, lParam);
        return 0;
    case WM_RBUTTONUP:
        MouseUp(MouseButton::Right, lParam);
        return 0;
    // Losing capture disarms a press, so the release that follows is no click.
    case WM_CAPTURECHANGED:
        pressed_ = false;
        return 0;
    case WM_MOUSEMOVE:
        if (onMouseMove)
            onMouseMove(wParam);
        return 0;
    // Answers the id of the picture shown, or kPicNone when there is none.
    case kMsgGetPictureId:
        return picture_ ? picture_.Id() : kPicNone;
    default:
        return SkinControl::Handle(message, wParam, lParam);
    }
}

// ---- SkinPanel

bool SkinPanel::Create(HWND parent, const char* name, int id, int left, int top, int width,
                       int height, COLORREF colour, Kind kind) {
    kind_ = kind;
    // A ScrollBox gets WS_VSCROLL, but its bar starts hidden; SetContentHeight shows the bar when
    // the content is taller than the client area.
    const DWORD style = WS_VISIBLE | WS_CLIPCHILDREN | (kind == Kind::ScrollBox ? WS_VSCROLL : 0);
    if (!CreateControl(kPanelClass, parent, name, id, left, top, width, height, style))
        return false;
    SetColour(colour);
    if (kind == Kind::ScrollBox)
        ShowScrollBar(Window(), SB_VERT, FALSE);
    return true;
}

// The brush fills the panel and is handed to standard children through WM_CTLCOLOR*; the repaint
// erases.
void SkinPanel::SetColour(COLORREF colour) {
    colour_ = colour;
    brush_.reset(CreateSolidBrush(colour));
    InvalidateRect(Window(), nullptr, TRUE);
}

// The caption is kept for painting and also set as the window text. Plain and ScrollBox panels
// never draw it.
void SkinPanel::SetCaption(const std::string& caption) {
    caption_ = caption;
    SetWindowTextA(Window(), caption.c_str());
    InvalidateRect(Window(), nullptr, TRUE);
}

void SkinPanel::SetFont(HFONT font) {
    font_ = font;
    InvalidateRect(Window(), nullptr, TRUE);
}

// Sets the scroll range from the content height and returns to the top. For example, with a client
// 200 high, content 500 gives range 0..499, page 200 and a shown bar, while content 150 gives
// range 0..0 and a hidden bar.
void SkinPanel::SetContentHeight(int height) {
    contentHeight_ = height;
    RECT client;
    GetClientRect(Window(), &client);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = height > client.bottom ? height - 1 : 0;
    info.nPage = client.bottom;
    info.nPos = 0;
    scrollPos_ = 0;
    SetScrollInfo(Window(), SB_VERT, &info, TRUE);
    ShowScrollBar(Window(), SB_VERT, height > client.bottom);
}

// Clamps to 0..contentHeight_ minus the client height and moves the children by the difference.
// For example, with content 500 and client 200 the limit is 300, so ScrollTo(350) becomes 300 and,
// from position 100, moves the children up by 200.
void SkinPanel::ScrollTo(int position) {
    RECT client;
    GetClientRect(Window(), &client);
    const int limit = contentHeight_ > client.bottom ? contentHeight_ - client.bottom : 0;
    position = position < 0 ? 0 : (position > limit ? limit : position);
    if (position == scrollPos_)
        return;
    ScrollWindowEx(Window(), 0, scrollPos_ - position, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    scrollPos_ = position;
    SetScrollPos(Window(), SB_VERT, position, TRUE);
}

void SkinPanel::Paint(HDC dc) {
    RECT client;
    GetClientRect(Window(), &client);
    FillRect(dc, &client, brush_.get());
    if (caption_.empty() || kind_ == Kind::Plain || kind_ == Kind::ScrollBox)
        return;
    const SelectedObject font(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kBlack);
    if (kind_ == Kind::Caption) {
        RECT text = client;
        text.left += kCaptionIndent;
        DrawTextA(dc, caption_.c_str(), -1, &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    } else {
        SIZE extent{};
        GetTextExtentPoint32A(dc, caption_.c_str(), static_cast<int>(caption_.size()), &extent);
        RECT frame = client;
        frame.top += extent.cy / 2;
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        // The patch spans x 8 to extent + 12, so two pixels of panel colour pad each side of the
        // text drawn at x 10 and hide the frame line behind it.
        RECT text{8, 0, 8 + extent.cx + 4, extent.cy};
        FillRect(dc, &text, brush_.get());
        TextOutA(dc, 10, 0, caption_.c_str(), static_cast<int>(caption_.size()));
    }
}

LRESULT SkinPanel::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        const PaintDc dc(Window());
        Paint(dc.get());
        return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        // Radio buttons and other standard children take the panel's colour.
        SetBkColor(reinterpret_cast<HDC>(wParam), colour_);
        return reinterpret_cast<LRESULT>(brush_.get());
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
        return ForwardToRoot(Window(), message, wParam, lParam);
    // Reads nPage and nTrackPos, moves the position by the bar action and leaves the clamping to
    // ScrollTo; SB_ENDSCROLL and other codes keep the position.
    case WM_VSCROLL: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(Window(), SB_VERT, &info);
        int position = scrollPos_;
        switch (LOWORD(wParam)) {
        case SB_LINEUP:
            position -= kScrollLine;
            break;
        case SB_LINEDOWN:
            position += kScrollLine;
            break;
        case SB_PAGEUP:
            position -= static_cast<int>(info.nPage);
            break;
        case SB_PAGEDOWN:
            position += static_cast<int>(info.nPage);
            break;
        // nTrackPos holds the full 32-bit drag position, unlike the 16-bit one in wParam's high
        // word.
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            position = info.nTrackPos;
            break;
        default:
            break;
        }
        ScrollTo(position);
        return 0;
    }
    case WM_MOUSEWHEEL:
        // One notch of 120 moves 12 pixels, and upward deltas are positive, so they lower the
        // position. Deltas below 120 divide to 0 and do not scroll.
        ScrollTo(scrollPos_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kScrollLine);
        return 0;
    default:
        return SkinControl::Handle(message, wParam, lParam);
    }
}

// ---- SkinLabel

bool SkinLabel::Create(HWND parent, int id, int left, int top, int width, int height, UINT format) {
    // DT_NOPREFIX is always added, so an & in the text is drawn as it is, not as a mnemonic
    // underline.
    format_ = format | DT_NOPREFIX;
    return CreateControl(kLabelClass, parent, "", id, left, top, width, height, WS_VISIBLE);
}

void SkinLabel::SetText(const std::string& text) {
    SetWindowTextA(Window(), text.c_str());
    InvalidateRect(Window(), nullptr, FALSE);
}

// Reads into a buffer one char longer than the length to leave room for the terminator, then trims
// to the count GetWindowTextA copied.
std::string SkinLabel::Text() const {
    const int length = GetWindowTextLengthA(Window());
    std::string text(length + 1, '\0');
    text.resize(GetWindowTextA(Window(), &text[0], length + 1));
    return text;
}

void SkinLabel::SetFormat(UINT format) {
    format_ = format | DT_NOPREFIX;
    InvalidateRect(Window(), nullptr, FALSE);
}

void SkinLabel::SetFont(HFONT font) {
    font_ = font;
    InvalidateRect(Window(), nullptr, FALSE);
}

void SkinLabel::SetTextColour(COLORREF colour) {
    textColour_ = colour;
    InvalidateRect(Window(), nullptr, FALSE);
}

// origin is the point of the picture that lies at the parent's top-left corner, and Paint adds the
// label's own position. For example, a label at (20, 300) with origin (0, 0) copies the picture
// from (20, 300), matching what lies behind it.
void SkinLabel::SetBackdrop(const Picture& picture, POINT origin) {
    backdrop_ = picture;
    origin_ = origin;
    InvalidateRect(Window(), nullptr, FALSE);
}

// Dropping the backdrop makes Paint fill with the solid colour instead.
void SkinLabel::SetBackColour(COLORREF colour) {
    backdrop_ = Picture();
    backColour_ = colour;
    InvalidateRect(Window(), nullptr, FALSE);
}

// Measures with DT_CALCRECT at the given wrap width; the vertical alignment flags are removed
// because they play no part in measuring.
SIZE SkinLabel::Measure(const std::string& text, int width) const {
    const WindowDc dc(Window());
    const SelectedObject font(dc.get(), font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    RECT rect{0, 0, width, 0};
    DrawTextA(dc.get(), text.c_str(), -1, &rect,
              (format_ & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// dc is the off-screen buffer. The label copies its slice of the backdrop, or fills with
// backColour_ through a brush made for this paint, then draws its text transparently.
void SkinLabel::Paint(HDC dc) {
    RECT client;
    GetClientRect(Window(), &client);
    if (backdrop_) {
        const RECT at = Bounds();
        DrawBitmap(dc, backdrop_.Handle(), 0, 0, client.right, client.bottom, origin_.x + at.left,
                   origin_.y + at.top);
    } else {
        FillRect(dc, &client, GdiObject<HBRUSH>(CreateSolidBrush(backColour_)).get());
    }
    const SelectedObject font(dc, font_ ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColour_);
    const std::string text = Text();
    RECT area = client;
    if (format_ & DT_VCENTER && format_ & DT_WORDBREAK) {
        // DrawText centres single lines only; centre a wrapped block by hand.
        const SIZE size = Measure(text, client.right);
        // For example, a client 40 high with wrapped text 26 high gives area.top = 7.
        area.top = (client.bottom - size.cy) / 2;
    }
    DrawTextA(dc, text.c_str(), -1, &area, format_);
}

LRESULT SkinLabel::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        PaintBuffered(Window(), [this](HDC dc) { Paint(dc); });
        return 0;
    // The default handler stores the text, and the invalidate makes the new text show, whoever
    // called SetWindowTextA.
    case WM_SETTEXT: {
        const LRESULT result = SkinControl::Handle(message, wParam, lParam);
        InvalidateRect(Window(), nullptr, FALSE);
        return result;
    }
    // Any left release counts as a click: unlike SkinImage, a label tracks no press and takes no
    // capture.
    case WM_LBUTTONUP:
        if (onClick)
            onClick();
        return 0;
    case WM_MOUSEMOVE:
        // Mouse moves over a label count as moves over what lies behind it.
        return SendMessageA(GetParent(Window()), WM_MOUSEMOVE, wParam, lParam);
    default:
        return SkinControl::Handle(message, wParam, lParam);
    }
}

// ---- SkinSplitter

bool SkinSplitter::Create(HWND parent, const char* name, int id, int left, int top, int width,
                          int height) {
    return CreateControl(kSplitterClass, parent, name, id, left, top, width, height, WS_VISIBLE);
}

LRESULT SkinSplitter::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        const PaintDc dc(Window());
        RECT client;
        GetClientRect(Window(), &client);
        DrawEdge(dc.get(), &client, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
        return 0;
    }
    // The drag start is kept in screen coordinates, so moving the splitter window during the drag
    // does not shift the reference point.
    case WM_LBUTTONDOWN: {
        POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(Window(), &at);
        startX_ = at.x;
        dragging_ = true;
        SetCapture(Window());
        if (onDragStart)
            onDragStart();
        return 0;
    }
    case WM_MOUSEMOVE:
        // onDrag gets the whole offset from the press rather than the step since the last move;
        // pressing at screen x 400 and moving to 430 reports 30.
        if (dragging_ && (wParam & MK_LBUTTON)) {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(Window(), &at);
            if (onDrag)
                onDrag(at.x - startX_);
        }
        return 0;
    case WM_LBUTTONUP:
    // Both the release and a lost capture end the drag. Capture is released only while this window
    // still holds it.
    case WM_CAPTURECHANGED:
        if (dragging_ && GetCapture() == Window())
            ReleaseCapture();
        dragging_ = false;
        return 0;
    default:
        return SkinControl::Handle(message, wParam, lParam);
    }
}
