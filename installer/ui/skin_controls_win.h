// The building blocks of the skinned windows: images that show a picture and report mouse
// events, plain and group panels, labels drawn over a picture, and column splitters. Each is a
// child window of its own class; images and plain panels carry their component name as window
// text, captioned panels their caption.
#pragma once

#include "common/owned_handle_win.h"
#include "installer/ui/skin_colours.h"
#include "installer/ui/skin_ids.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

// A bitmap shared by the picture stores and the images that show it.
class Picture {
public:
    Picture() = default;
    Picture(HBITMAP bitmap, PictureId id);
    HBITMAP Handle() const { return static_cast<HBITMAP>(bitmap_.get()); }
    PictureId Id() const { return id_; }
    SIZE Size() const;
    explicit operator bool() const { return bitmap_ != nullptr; }
    // Replaces the bitmap (the stores that share it keep the old one).
    void Reset(HBITMAP bitmap) { *this = Picture(bitmap, id_); }

private:
    std::shared_ptr<void> bitmap_;
    PictureId id_ = kPicNone;
};

// Font of the given face and point size at the screen's resolution.
GdiObject<HFONT> CreateSkinFont(const char* face, int points, BYTE charSet = DEFAULT_CHARSET,
                                bool bold = false);

// Base of the controls: creation and the message hook.
class SkinControl {
public:
    SkinControl() = default;
    SkinControl(const SkinControl&) = delete;
    SkinControl& operator=(const SkinControl&) = delete;
    virtual ~SkinControl();

    HWND Window() const { return window_; }
    int Id() const;
    void SetBounds(int left, int top, int width, int height);
    RECT Bounds() const; // in the parent's client coordinates
    void SetVisible(bool visible);
    bool Visible() const;
    void SetEnabled(bool enabled);
    bool Enabled() const;

protected:
    bool CreateControl(const char* className, HWND parent, const char* text, int id, int left,
                       int top, int width, int height, DWORD style);
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND window_ = nullptr;
};

enum class MouseButton { Left, Right, Middle };

class SkinImage : public SkinControl {
public:
    // autoSize: the image takes the size of each picture it is given.
    bool Create(HWND parent, const char* name, int id, int left, int top, int width, int height,
                bool autoSize = false);
    void SetPicture(const Picture& picture);
    const Picture& CurrentPicture() const { return picture_; }

    std::function<void(MouseButton button)> onMouseDown;
    std::function<void(MouseButton button)> onMouseUp;
    std::function<void(WPARAM keys)> onMouseMove;
    std::function<void()> onClick;

protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void MouseDown(MouseButton button);
    void MouseUp(MouseButton button, LPARAM lParam);
    Picture picture_;
    bool autoSize_ = false;
    bool pressed_ = false;
};

// A plain panel; optionally a left-aligned caption, a group frame with a caption, or a vertical
// scroll bar over its children. Notifications of its children go to the top-level window.
class SkinPanel : public SkinControl {
public:
    enum class Kind { Plain, Caption, Group, ScrollBox };
    bool Create(HWND parent, const char* name, int id, int left, int top, int width, int height,
                COLORREF colour, Kind kind = Kind::Plain);
    void SetColour(COLORREF colour);
    COLORREF Colour() const { return colour_; }
    void SetCaption(const std::string& caption);
    void SetFont(HFONT font);
    // ScrollBox: the height of the content; the bar shows when it is taller than the box.
    void SetContentHeight(int height);

protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
    void ScrollTo(int position);
    Kind kind_ = Kind::Plain;
    COLORREF colour_ = kPanelColour;
    GdiObject<HBRUSH> brush_;
    HFONT font_ = nullptr;
    std::string caption_;
    int contentHeight_ = 0;
    int scrollPos_ = 0;
};

// A label: its window text drawn with DrawText flags, either over a picture (transparent
// labels: the part of the picture behind the label) or over a plain colour.
class SkinLabel : public SkinControl {
public:
    bool Create(HWND parent, int id, int left, int top, int width, int height, UINT format);
    void SetText(const std::string& text);
    std::string Text() const;
    void SetFormat(UINT format);
    void SetFont(HFONT font);
    HFONT Font() const { return font_; }
    void SetTextColour(COLORREF colour);
    // The picture behind the label; origin is where the label's parent lies in the picture.
    void SetBackdrop(const Picture& picture, POINT origin = {0, 0});
    void SetBackColour(COLORREF colour);
    // Height and width the text needs when laid out with this label's format in `width`.
    SIZE Measure(const std::string& text, int width) const;

    std::function<void()> onClick;

protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
    UINT format_ = 0;
    HFONT font_ = nullptr;
    COLORREF textColour_ = kBlack;
    COLORREF backColour_ = kPanelColour;
    Picture backdrop_;
    POINT origin_{};
};

// A 2-pixel splitter between header cells; reports how far it has been dragged.
class SkinSplitter : public SkinControl {
public:
    bool Create(HWND parent, const char* name, int id, int left, int top, int width, int height);
    int Tag = 0;
    std::function<void()> onDragStart;
    std::function<void(int offset)> onDrag; // pixels from where the drag started

protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool dragging_ = false;
    int startX_ = 0;
};

// Registers the window classes of the controls once per process.
void RegisterSkinControlClasses(HINSTANCE instance);
