#include "installer/ui/main_form_win.h"

#include "common/language_service.h"
#include "installer/catalogue/prerequisites.h"
#include "installer/engine/item_status.h"
#include "installer/ui/notice_win.h"

#include <commctrl.h>

namespace {

constexpr int kFormWidth = 670;
constexpr int kFormHeight = 450;
constexpr UINT_PTR kFinishTimerId = 1;
constexpr UINT kFinishTimerMs = 1000;
const int kColumnWidths[] = {30, 200, 80, 90, 90, 50};

std::string ColumnCaption(int column, int selectedTab) {
    switch (column) {
    case 1:
        return Translate(selectedTab == 1 ? "Utility" : "Driver");
    case 2:
        return Translate("Status");
    case 3:
        return Translate("Available Version");
    case 4:
        return Translate("Installed Version");
    case 5:
        return Translate("Reboot");
    default:
        return {};
    }
}

void SetCell(HWND listView, int row, int column, const std::string& text) {
    LVITEMA cell{};
    cell.iSubItem = column;
    cell.pszText = const_cast<char*>(text.c_str());
    SendMessageA(listView, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
}

} // namespace

MainForm::~MainForm() {
    if (window_)
        DestroyWindow(window_);
    if (listFont_)
        DeleteObject(listFont_);
}

bool MainForm::Create(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kMainFormClass;
    RegisterClassExA(&windowClass);

    int left = (GetSystemMetrics(SM_CXSCREEN) - kFormWidth) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - kFormHeight) / 2;
    window_ = CreateWindowExA(0, kMainFormClass, kMainFormCaption,
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, left, top,
                              kFormWidth, kFormHeight, nullptr, nullptr, instance, this);
    if (!window_)
        return false;
    listView_ = CreateWindowExA(
        0, WC_LISTVIEWA, kListViewName, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, 43, 76,
        564, 190, window_, reinterpret_cast<HMENU>(kListViewId), instance, nullptr);
    if (!listView_)
        return false;
    SendMessageA(listView_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    SetListCharSet(DEFAULT_CHARSET);
    SetColumns(0);
    SetTimer(window_, kFinishTimerId, kFinishTimerMs, nullptr);
    return true;
}

void MainForm::SetListCharSet(BYTE charSet) {
    HFONT font =
        CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charSet, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
    SendMessageA(listView_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (listFont_)
        DeleteObject(listFont_);
    listFont_ = font;
}

void MainForm::SetColumns(int selectedTab) {
    while (SendMessageA(listView_, LVM_DELETECOLUMN, 0, 0)) {
    }
    for (int column = 0; column < 6; ++column) {
        std::string caption = ColumnCaption(column, selectedTab);
        LVCOLUMNA format{};
        format.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        format.cx = kColumnWidths[column];
        format.pszText = const_cast<char*>(caption.c_str());
        format.iSubItem = column;
        SendMessageA(listView_, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&format));
    }
}

void MainForm::FillItemList(const ItemList& items, int selectedTab) {
    SendMessageA(listView_, LVM_DELETEALLITEMS, 0, 0);
    SetColumns(selectedTab);
    // One pass for the whole list: a bad code is reported a bounded number of times per fill.
    const std::vector<int> blocking =
        FindBlockingPrerequisites(items, [](const std::string& text) { ShowNotice(text); });
    for (size_t index = 0; index < items.size(); ++index) {
        const ITEM& item = items[index];
        LVITEMA row{};
        row.mask = LVIF_TEXT;
        row.iItem = static_cast<int>(index);
        row.pszText = const_cast<char*>("");
        int at = static_cast<int>(
            SendMessageA(listView_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row)));
        SetCell(listView_, at, 1, item.Title);
        const bool blocked = blocking[index] != -1;
        const ItemStatusResult status = ItemStatus(item, blocked);
        SetCell(listView_, at, 2, Translate(status.Status));
        ListView_SetCheckState(listView_, at, status.Ticked && item.Installable);
        SetCell(listView_, at, 3, item.Version);
        SetCell(listView_, at, 4, item.OldVersion.empty() ? Translate("None") : item.OldVersion);
        bool reboot = item.Install.Reboot == "1" || item.Uninstall.Reboot == "1";
        SetCell(listView_, at, 5, Translate(reboot ? "Yes" : "No"));
    }
}

void MainForm::Show() {
    ShowWindow(window_, SW_SHOW);
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UpdateWindow(window_);
}

LRESULT CALLBACK MainForm::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* form = reinterpret_cast<MainForm*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
    case WM_TIMER:
        if (form && wParam == kFinishTimerId && form->onFinishTimer)
            form->onFinishTimer();
        return 0;
    case WM_CLOSE:
        // Closing the window ends the program.
        PostQuitMessage(0);
        return 0;
    case WM_DESTROY:
        if (form)
            form->window_ = nullptr;
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
