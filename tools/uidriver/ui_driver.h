// UI driver for tests: finds windows of another process in the same Wine prefix, reads the
// texts of message boxes, dialogs and their controls, presses buttons, ticks list-view check
// boxes and saves screenshots. Linked into Wine tests (library ov_uidriver) and wrapped by the
// command-line tool ovuidrv.exe.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace uidriver {

struct WindowQuery {
    const char* className = nullptr; // null or "" matches any class
    const char* caption = nullptr;   // null matches any caption; compared whole
    DWORD processId = 0;             // 0 matches any process
    bool visibleOnly = true;
};

// The first top-level window that matches, or null.
HWND FindTopLevel(const WindowQuery& query);
// Polls FindTopLevel every 50 ms until it matches or timeoutMs passes.
HWND WaitForWindow(const WindowQuery& query, DWORD timeoutMs);
// Waits until no top-level window matches; true when it went away in time.
bool WaitForWindowGone(const WindowQuery& query, DWORD timeoutMs);
std::vector<HWND> TopLevelWindowsOf(DWORD processId);

std::string ClassNameOf(HWND window);
std::string TextOf(HWND window); // WM_GETTEXT, works across processes

struct ControlInfo {
    HWND window = nullptr;
    std::string className;
    std::string text;
    int id = 0;
};
std::vector<ControlInfo> ChildControls(HWND parent); // all descendants, in Z order

// A message box (#32770): its message text is the Static child that is not the icon.
std::string MessageBoxText(HWND dialog);
// Clicks the child button whose caption equals text (ignoring '&'); false when none.
bool PressButton(HWND dialog, const std::string& caption);

// The descendant control with this ID, or null.
HWND FindControl(HWND parent, int id);
// Mouse input posted to a control, at its centre or at a point of its client area: a left
// click (button down, then up), or a move with no button held.
bool ClickControl(HWND control);
bool ClickAt(HWND control, POINT client);
bool HoverControl(HWND control);

// Report-style list views of another process.
int ListViewRowCount(HWND listView);
std::string ListViewText(HWND listView, int row, int column);
bool ListViewChecked(HWND listView, int row);
bool ListViewSetChecked(HWND listView, int row, bool checked);
// The row's bounds in the list's client coordinates (LVIR_BOUNDS).
bool ListViewRowRect(HWND listView, int row, RECT& rect);

// Saves the window (or, for null, the whole screen) as a 24-bit BMP file.
bool SaveScreenshotBmp(const std::string& path, HWND window = nullptr);

} // namespace uidriver
