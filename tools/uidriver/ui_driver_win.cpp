// Window search, text reading and input for tests. Works across processes: WM_GETTEXT is
// marshalled by the system, list-view items are read through memory allocated in the owner.
#include "tools/uidriver/ui_driver.h"

#include <commctrl.h>

#include <cstring>

namespace uidriver {

namespace {

struct SearchState {
    const WindowQuery* query;
    HWND found;
    std::vector<HWND>* all;
};

bool Matches(HWND window, const WindowQuery& q) {
    if (q.visibleOnly && !IsWindowVisible(window))
        return false;
    if (q.processId) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (pid != q.processId)
            return false;
    }
    if (q.className && *q.className && ClassNameOf(window) != q.className)
        return false;
    if (q.caption && TextOf(window) != q.caption)
        return false;
    return true;
}

BOOL CALLBACK FindProc(HWND window, LPARAM param) {
    auto* state = reinterpret_cast<SearchState*>(param);
    if (!Matches(window, *state->query))
        return TRUE;
    if (state->all) {
        state->all->push_back(window);
        return TRUE;
    }
    state->found = window;
    return FALSE;
}

BOOL CALLBACK ChildProc(HWND window, LPARAM param) {
    auto* out = reinterpret_cast<std::vector<ControlInfo>*>(param);
    out->push_back({window, ClassNameOf(window), TextOf(window), GetDlgCtrlID(window)});
    return TRUE;
}

std::string WithoutAmpersands(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '&')
            out += c;
    return out;
}

// Memory in another process, freed on every path.
class RemoteBuffer {
public:
    RemoteBuffer(HWND owner, size_t size) {
        DWORD pid = 0;
        GetWindowThreadProcessId(owner, &pid);
        process_ =
            OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (process_)
            address_ =
                VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    ~RemoteBuffer() {
        if (address_)
            VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_)
            CloseHandle(process_);
    }
    bool ok() const { return address_ != nullptr; }
    char* at(size_t offset) const { return static_cast<char*>(address_) + offset; }
    bool Write(size_t offset, const void* data, size_t size) const {
        return WriteProcessMemory(process_, at(offset), data, size, nullptr) != 0;
    }
    bool Read(size_t offset, void* data, size_t size) const {
        return ReadProcessMemory(process_, at(offset), data, size, nullptr) != 0;
    }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

} // namespace

HWND FindTopLevel(const WindowQuery& query) {
    SearchState state{&query, nullptr, nullptr};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&state));
    return state.found;
}

HWND WaitForWindow(const WindowQuery& query, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (HWND w = FindTopLevel(query))
            return w;
        if (GetTickCount64() >= end)
            return nullptr;
        Sleep(50);
    }
}

bool WaitForWindowGone(const WindowQuery& query, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (FindTopLevel(query)) {
        if (GetTickCount64() >= end)
            return false;
        Sleep(50);
    }
    return true;
}

std::vector<HWND> TopLevelWindowsOf(DWORD processId) {
    WindowQuery q;
    q.processId = processId;
    q.visibleOnly = false;
    std::vector<HWND> all;
    SearchState state{&q, nullptr, &all};
    EnumWindows(FindProc, reinterpret_cast<LPARAM>(&state));
    return all;
}

std::string ClassNameOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return {};
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                             SMTO_ABORTIFHUNG, 2000, &copied))
        return {};
    text.resize(copied);
    return text;
}

std::vector<ControlInfo> ChildControls(HWND parent) {
    std::vector<ControlInfo> out;
    EnumChildWindows(parent, ChildProc, reinterpret_cast<LPARAM>(&out));
    return out;
}

std::string MessageBoxText(HWND dialog) {
    std::string text;
    for (const ControlInfo& c : ChildControls(dialog)) {
        if (c.className != "Static" || c.text.empty())
            continue;
        // The icon is a Static with SS_ICON and no text; the message has text.
        if (!text.empty())
            text += "\n";
        text += c.text;
    }
    return text;
}

bool PressButton(HWND dialog, const std::string& caption) {
    for (const ControlInfo& c : ChildControls(dialog)) {
        if (c.className == "Button" && WithoutAmpersands(c.text) == WithoutAmpersands(caption)) {
            // WM_COMMAND from the button, as a click sends it; BM_CLICK needs the focus.
            PostMessageA(GetParent(c.window), WM_COMMAND, MAKEWPARAM(c.id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(c.window));
            return true;
        }
    }
    return false;
}

HWND FindControl(HWND parent, int id) {
    for (const ControlInfo& c : ChildControls(parent))
        if (c.id == id)
            return c.window;
    return nullptr;
}

bool ClickAt(HWND control, POINT client) {
    const LPARAM at = MAKELPARAM(client.x, client.y);
    return control && PostMessageA(control, WM_MOUSEMOVE, 0, at) &&
           PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, at) &&
           PostMessageA(control, WM_LBUTTONUP, 0, at);
}

bool ClickControl(HWND control) {
    RECT client{};
    if (!control || !GetClientRect(control, &client))
        return false;
    return ClickAt(control, {client.right / 2, client.bottom / 2});
}

bool HoverControl(HWND control) {
    RECT client{};
    if (!control || !GetClientRect(control, &client))
        return false;
    return PostMessageA(control, WM_MOUSEMOVE, 0, MAKELPARAM(client.right / 2, client.bottom / 2));
}

int ListViewRowCount(HWND listView) {
    return static_cast<int>(SendMessageA(listView, LVM_GETITEMCOUNT, 0, 0));
}

std::string ListViewText(HWND listView, int row, int column) {
    const size_t textSize = 1024;
    RemoteBuffer remote(listView, sizeof(LVITEMA) + textSize);
    if (!remote.ok())
        return {};
    LVITEMA item{};
    item.iSubItem = column;
    item.cchTextMax = textSize;
    item.pszText = remote.at(sizeof(LVITEMA));
    if (!remote.Write(0, &item, sizeof item))
        return {};
    const LRESULT length =
        SendMessageA(listView, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote.at(0)));
    char text[textSize] = {};
    if (length <= 0 || !remote.Read(sizeof(LVITEMA), text, textSize - 1))
        return {};
    return std::string(text, strnlen(text, textSize - 1));
}

bool ListViewChecked(HWND listView, int row) {
    const LRESULT state = SendMessageA(listView, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

bool ListViewSetChecked(HWND listView, int row, bool checked) {
    RemoteBuffer remote(listView, sizeof(LVITEMA));
    if (!remote.ok())
        return false;
    LVITEMA item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    if (!remote.Write(0, &item, sizeof item))
        return false;
    return SendMessageA(listView, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(remote.at(0))) !=
           0;
}

bool ListViewRowRect(HWND listView, int row, RECT& rect) {
    RemoteBuffer remote(listView, sizeof(RECT));
    RECT request{LVIR_BOUNDS, 0, 0, 0};
    if (!remote.ok() || !remote.Write(0, &request, sizeof request))
        return false;
    if (!SendMessageA(listView, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(remote.at(0))))
        return false;
    return remote.Read(0, &rect, sizeof rect);
}

bool SaveScreenshotBmp(const std::string& path, HWND window) {
    RECT rect{};
    if (window) {
        if (!GetWindowRect(window, &rect))
            return false;
    } else {
        rect.right = GetSystemMetrics(SM_CXSCREEN);
        rect.bottom = GetSystemMetrics(SM_CYSCREEN);
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return false;

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        SelectObject(memory, old);
        GdiFlush();
        const DWORD stride = ((width * 3 + 3) / 4) * 4;
        const DWORD imageSize = stride * height;
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;
        file.bfOffBits = sizeof file + sizeof(BITMAPINFOHEADER);
        file.bfSize = file.bfOffBits + imageSize;
        HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        if (out != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            ok = WriteFile(out, &file, sizeof file, &written, nullptr) &&
                 WriteFile(out, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr) &&
                 WriteFile(out, bits, imageSize, &written, nullptr);
            CloseHandle(out);
        }
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return ok;
}

} // namespace uidriver
