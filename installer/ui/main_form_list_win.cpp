// The item list of the main window: its columns and home-made header, the rows, ticking,
// mouse-over hints, row drawing and column resizing.
#include "installer/ui/main_form_win.h"

#include "common/language_service.h"
#include "installer/catalogue/prerequisites.h"
#include "installer/engine/item_status.h"
#include "installer/ui/main_form_layout.h"
#include "installer/ui/notice_win.h"
#include "installer/ui/skin_colours.h"

#include <commctrl.h>
#include <windowsx.h>

namespace {

// Text colour for rows whose item is not installable.
constexpr COLORREF kGreyText = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kCurrentRowBack = 0xFF0000; // blue in the BGR order of COLORREF

// Column 0, the tick column, and any unknown column get an empty caption. Column 1 reads Utility
// on tab 1 and Driver on every other tab.
std::string HeaderCaption(int column, int selectedTab) {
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

// Sets the text of one subitem; row is the index the insert returned.
void SetCell(HWND listView, int row, int column, const std::string& text) {
    LVITEMA cell{};
    cell.iSubItem = column;
    cell.pszText = const_cast<char*>(text.c_str());
    SendMessageA(listView, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&cell));
}

// One pass for the whole list: a bad code is reported a bounded number of times per fill.
std::vector<int> BlockingPerRow(const ItemList& items) {
    return FindBlockingPrerequisites(items, [](const std::string& text) { ShowNotice(text); });
}

} // namespace

// Builds the list panel and the header panel inside it. Each column gets a caption panel and a
// tooltip tool, and each neighbouring pair a splitter. The report-mode list view follows. Returns
// false at the first creation that fails. Cells and splitters start at position 0 with token
// sizes; LayoutHeader places them later.
bool TFormOB::CreateListComponents(HINSTANCE instance) {
    if (!plListView.Create(window_, "plListView", kIdPlListView, kListPanelBox.left,
                           kListPanelBox.top, kListPanelBox.width, kListPanelBox.height,
                           kPanelColour) ||
        !plHeader.Create(plListView.Window(), "plHeader", kIdPlHeader, 0, 0, kListPanelBox.width,
                         kHeaderHeight, kPanelColour))
        return false;
    // The header cells' tooltip. Its text is asked for through TTN_GETDISPINFOA, which
    // HandleListNotify answers.
    tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0,
                               0, 0, 0, window_, nullptr, instance, nullptr);
    for (int cell = 0; cell < kColumns; ++cell) {
        const std::string name = "plColumn" + std::to_string(cell);
        if (!plColumn[cell].Create(plHeader.Window(), name.c_str(), kIdPlColumn0 + cell, 0, 0, 1,
                                   kHeaderHeight, kPanelColour, SkinPanel::Kind::Caption))
            return false;
        TOOLINFOA tool{};
        tool.cbSize = TTTOOLINFOA_V1_SIZE;
        // TTF_IDISHWND makes uId the cell's window, and TTF_SUBCLASS lets the tooltip see that
        // cell's mouse messages itself.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(plColumn[cell].Window());
        tool.lpszText = LPSTR_TEXTCALLBACKA;
        SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    // kColumns - 1 splitters. Tag holds the index so that the drag callbacks in WireEvents know
    // which column they resize.
    for (int split = 0; split < kColumns - 1; ++split) {
        const std::string name = "sptColumn" + std::to_string(split);
        if (!sptColumn[split].Create(plHeader.Window(), name.c_str(), kIdSptColumn0 + split, 0, 0,
                                     kSplitterWidth, kHeaderHeight))
            return false;
        sptColumn[split].Tag = split;
    }
    // No header of its own: plHeader's cells stand above the list instead.
    listView_ = CreateWindowExA(0, WC_LISTVIEWA, kListViewName,
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | LVS_REPORT |
                                    LVS_SINGLESEL | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS,
                                kListViewBox.left, kListViewBox.top, kListViewBox.width,
                                kListViewBox.height, plListView.Window(),
                                reinterpret_cast<HMENU>(INT_PTR(kListViewId)), instance, nullptr);
    if (!listView_)
        return false;
    SendMessageA(listView_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    ListView_SetBkColor(listView_, kPanelColour);
    ListView_SetTextBkColor(listView_, kPanelColour);
    for (int column = 0; column < kColumns; ++column) {
        LVCOLUMNA format{};
        format.mask = LVCF_WIDTH | LVCF_SUBITEM;
        format.cx = kColumnWidths[column];
        format.iSubItem = column;
        SendMessageA(listView_, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&format));
    }
    // The form pointer in GWLP_USERDATA is how the static ListViewProc finds the form. It is set
    // before the subclass, so every message ListViewProc sees can read it.
    SetWindowLongPtrA(listView_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    listViewDefault_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(listView_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ListViewProc)));
    return true;
}

int TFormOB::ColumnWidth(int column) const {
    return static_cast<int>(SendMessageA(listView_, LVM_GETCOLUMNWIDTH, column, 0));
}

void TFormOB::SetColumnWidth(int column, int width) {
    SendMessageA(listView_, LVM_SETCOLUMNWIDTH, column, width);
}

// The header spans the list view's width in the panel's coordinates. Each cell is its column's
// width less the splitter, with its splitter right after it, and the last cell takes the rest.
// With column 0 at 30 wide, cell 0 covers 0 to 28, splitter 0 covers 28 to 30, and cell 1 starts
// at 30.
void TFormOB::LayoutHeader() {
    RECT list{};
    GetWindowRect(listView_, &list);
    MapWindowPoints(nullptr, plListView.Window(), reinterpret_cast<POINT*>(&list), 2);
    const int width = list.right - list.left;
    plHeader.SetBounds(list.left, 0, width, kHeaderHeight);
    int x = 0;
    for (int cell = 0; cell < kColumns - 1; ++cell) {
        // Clamped so a column narrower than the splitter gives an empty cell rather than a
        // negative width.
        const int cellWidth = ColumnWidth(cell) - kSplitterWidth;
        plColumn[cell].SetBounds(x, 0, cellWidth > 0 ? cellWidth : 0, kHeaderHeight);
        sptColumn[cell].SetBounds(x + (cellWidth > 0 ? cellWidth : 0), 0, kSplitterWidth,
                                  kHeaderHeight);
        x += ColumnWidth(cell);
    }
    plColumn[kColumns - 1].SetBounds(x, 0, width > x ? width - x : 0, kHeaderHeight);
}

// Sizes the last column from the others and the row count, then lays out and captions the header.
// With the default widths the others sum to 490: under 12 rows give 564 - 490 - 1 = 73, and 12 or
// more give 564 - 490 - 18 = 56.
void TFormOB::SetupColumns() {
    int others = 0;
    for (int column = 0; column < kColumns - 1; ++column)
        others += ColumnWidth(column);
    const int rows = items_ ? static_cast<int>(items_->size()) : 0;
    SetColumnWidth(kColumns - 1, LastColumnWidth(others, rows));
    LayoutHeader();
    for (int cell = 0; cell < kColumns; ++cell) {
        const std::string caption = HeaderCaption(cell, SelectedTab);
        plColumn[cell].SetCaption(caption);
    }
}

// Only a pointer is kept, so the list must outlive every later handler that reads items_.
void TFormOB::FillItemList(ItemList& items, int selectedTab) {
    items_ = &items;
    SelectedTab = selectedTab;
    FillItemList();
}

// Rows are cleared even with no list, which leaves an empty list with the select hint.
void TFormOB::FillItemList() {
    SetupColumns();
    SendMessageA(listView_, LVM_DELETEALLITEMS, 0, 0);
    ShowMessageText(Translate(kSelectAndGo));
    if (!items_)
        return;
    // One entry per item, with -1 meaning nothing blocks it. resize makes the length equal the
    // item count, padding with -1 or cutting extras, so indexing by row stays in range.
    blocking_ =
        findBlockingPrerequisites ? findBlockingPrerequisites(*items_) : BlockingPerRow(*items_);
    blocking_.resize(items_->size(), -1);
    // Drawn once when filled, not after every cell (about 2 ms a row otherwise).
    SendMessageA(listView_, WM_SETREDRAW, FALSE, 0);
    for (size_t index = 0; index < items_->size(); ++index)
        AddRow(index, blocking_[index]);
    SendMessageA(listView_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(listView_, nullptr, TRUE);
}

// Inserts one row, fills its five text columns, then sets its tick. Blocking is the row's entry
// from blocking_, with -1 for none.
void TFormOB::AddRow(size_t index, int blocking) {
    const ITEM& item = (*items_)[index];
    LVITEMA row{};
    row.mask = LVIF_TEXT;
    row.iItem = static_cast<int>(index);
    row.pszText = const_cast<char*>("");
    // settingTick_ is held across the insert so ListView1ItemChanging lets through any state
    // change the insert makes.
    settingTick_ = true;
    const int at = static_cast<int>(
        SendMessageA(listView_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row)));
    settingTick_ = false;
    const ItemStatusResult status = ItemStatus(item, blocking != -1);
    SetCell(listView_, at, 1, item.Title);
    SetCell(listView_, at, 2, Translate(status.Status));
    SetCell(listView_, at, 3, item.Version);
    SetCell(listView_, at, 4, item.OldVersion.empty() ? Translate("None") : item.OldVersion);
    // Yes when either the install or the uninstall step has Reboot set to "1".
    const bool reboot = item.Install.Reboot == "1" || item.Uninstall.Reboot == "1";
    SetCell(listView_, at, 5, Translate(reboot ? "Yes" : "No"));
    // Ticked only if the status says so, the item is installable and nothing blocks it.
    SetTicked(at, status.Ticked && item.Installable && blocking == -1);
}

// Rows outside blocking_ count as unblocked.
int TFormOB::BlockingOf(int row) const {
    return row >= 0 && static_cast<size_t>(row) < blocking_.size() ? blocking_[row] : -1;
}

bool TFormOB::IsTicked(size_t index) const {
    return ListView_GetCheckState(listView_, static_cast<int>(index)) != 0;
}

// settingTick_ marks this change as the form's own, so ListView1ItemChanging lets it through.
void TFormOB::SetTicked(size_t index, bool ticked) {
    settingTick_ = true;
    ListView_SetCheckState(listView_, static_cast<int>(index), ticked);
    settingTick_ = false;
}

// Counts from the list control's check boxes, not from item data. The result is stored in
// CheckedCount, which ApplyWindowState and ShowProgress read.
int TFormOB::CountCheckedItems() {
    CheckedCount = 0;
    const size_t rows = items_ ? items_->size() : 0;
    for (size_t index = 0; index < rows; ++index)
        CheckedCount += IsTicked(index) ? 1 : 0;
    return CheckedCount;
}

// One entry per item, in order, read from the check boxes; empty when there is no list.
std::vector<bool> TFormOB::Ticks() const {
    std::vector<bool> ticks(items_ ? items_->size() : 0);
    for (size_t index = 0; index < ticks.size(); ++index)
        ticks[index] = IsTicked(index);
    return ticks;
}

LRESULT TFormOB::HandleListNotify(NMHDR* header) {
    // Tooltip text requests are answered for any tool; all other notifications count only when
    // they come from listView_.
    if (header->code == TTN_GETDISPINFOA) {
        // Each header cell shows its caption as its hint.
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        // Static so the pointer handed back stays valid after return. Captions longer than 127
        // characters are cut short.
        static char caption[128];
        GetWindowTextA(reinterpret_cast<HWND>(header->idFrom), caption, sizeof caption);
        info->lpszText = caption;
        return 0;
    }
    if (header->hwndFrom != listView_)
        return 0;
    switch (header->code) {
    case NM_CLICK:
        ListView1Click(reinterpret_cast<NMITEMACTIVATE*>(header));
        return 0;
    case LVN_KEYDOWN:
        ListView1KeyPress(reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey);
        return 0;
    case LVN_ITEMCHANGING:
        // TRUE from LVN_ITEMCHANGING cancels the change.
        return ListView1ItemChanging(reinterpret_cast<NMLISTVIEW*>(header)) ? TRUE : FALSE;
    case NM_CUSTOMDRAW:
        return ListView1CustomDrawItem(reinterpret_cast<NMLVCUSTOMDRAW*>(header));
    default:
        return 0;
    }
}

// The list control's own toggle of a check box is turned back: the click handler makes the only
// change, so that its rules hold for the check box too.
bool TFormOB::ListView1ItemChanging(const NMLISTVIEW* change) const {
    // A tick change is a change in the state-image bits. It is refused unless the form itself is
    // setting it, and a change from no state image at all passes.
    const bool tickChange = (change->uChanged & LVIF_STATE) &&
                            ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK);
    return tickChange && !settingTick_ && (change->uOldState & LVIS_STATEIMAGEMASK);
}

void TFormOB::ListView1Click(const NMITEMACTIVATE* click) {
    LVHITTESTINFO hit{};
    hit.pt = click->ptAction;
    // Uses the notification's item index, else hit-tests the click point. ToggleRow applies the
    // ticking rules.
    const int row = click->iItem >= 0
                        ? click->iItem
                        : static_cast<int>(SendMessageA(listView_, LVM_HITTEST, 0,
                                                        reinterpret_cast<LPARAM>(&hit)));
    if (row >= 0)
        ToggleRow(row);
}

// A press on a check box ticks at once and goes no further: the list control's own toggle
// never happens, so the rules of a click hold for the check box too.
bool TFormOB::ListView1MouseDown(POINT at) {
    LVHITTESTINFO hit{};
    hit.pt = at;
    const int row =
        static_cast<int>(SendMessageA(listView_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // Only a press on the check box icon is taken; any other press goes on to the list control's
    // default handling.
    if (row < 0 || !(hit.flags & LVHT_ONITEMSTATEICON))
        return false;
    // Focus is set here because returning true keeps this press from the list control's own
    // handler.
    SetFocus(listView_);
    ToggleRow(row);
    return true;
}

void TFormOB::ListView1KeyPress(WPARAM key) {
    // Space toggles the focused row. With no focused row ListView_GetNextItem gives -1, which
    // ToggleRow ignores.
    if (key == VK_SPACE)
        ToggleRow(ListView_GetNextItem(listView_, -1, LVNI_FOCUSED));
}

// The tick changes only while Selecting, and only for an in-range, installable, unblocked row. The
// window state is refreshed either way.
void TFormOB::ToggleRow(int row) {
    const bool acts = State() == RunState::Selecting && items_ && row >= 0 &&
                      static_cast<size_t>(row) < items_->size() && (*items_)[row].Installable &&
                      BlockingOf(row) == -1;
    if (acts) {
        const bool ticked = !IsTicked(row);
        SetTicked(row, ticked);
        // tickGuard_ stops onItemTickChanged from re-entering when the callback itself toggles
        // rows: a nested toggle changes the tick but does not call back.
        if (!tickGuard_) {
            tickGuard_ = true;
            if (onItemTickChanged)
                onItemTickChanged(static_cast<size_t>(row), ticked);
            tickGuard_ = false;
        }
    }
    // Refreshes CheckedCount and Go's enabled state after every toggle.
    ApplyWindowState();
}

void TFormOB::ListView1MouseMove(POINT at) {
    // hover_ is set so the next move onto the background restores the standing message.
    hover_ = true;
    if (GetFocus() != listView_)
        SetFocus(listView_);
    LVHITTESTINFO hit{};
    hit.pt = at;
    const int row =
        static_cast<int>(SendMessageA(listView_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // In Finishing and Paused, or off the rows, there is no hand cursor, no selection change and
    // no hint.
    if (State() == RunState::Finishing || State() == RunState::Paused || row < 0 || !items_ ||
        static_cast<size_t>(row) >= items_->size()) {
        handCursor_ = false;
        return;
    }
    handCursor_ = true;
    // The row under the mouse becomes selected and focused, so it is the row Space toggles.
    ListView_SetItemState(listView_, row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    const ITEM& item = (*items_)[row];
    // A row that is not installable still shows its hint, but without the hand cursor.
    if (!item.Installable)
        handCursor_ = false;
    // itemHintText, when set, builds the hint from the list, the row and its blocking entry;
    // otherwise the item's description is shown.
    ShowMessageText(itemHintText ? itemHintText(*items_, row, BlockingOf(row)) : item.Description);
}

LRESULT TFormOB::ListView1CustomDrawItem(NMLVCUSTOMDRAW* draw) {
    // Asks for per-item notifications, then colours each row. CDRF_NEWFONT makes the changed
    // colours take effect.
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: {
        const int row = static_cast<int>(draw->nmcd.dwItemSpec);
        // The selection highlight is hidden in Finishing and Paused.
        if (State() == RunState::Finishing || State() == RunState::Paused)
            draw->nmcd.uItemState &= ~CDIS_SELECTED;
        const bool installable =
            items_ && static_cast<size_t>(row) < items_->size() && (*items_)[row].Installable;
        draw->clrText = installable ? kBlack : kGreyText;
        // Outside Selecting, the current item is drawn white on blue whatever its selection.
        if (State() != RunState::Selecting && row == CurrentItem) {
            draw->nmcd.uItemState &= ~CDIS_SELECTED;
            draw->clrText = kWhite;
            draw->clrTextBk = kCurrentRowBack;
        }
        return CDRF_NEWFONT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

void TFormOB::sptColumn1CanResize(int tag, int newWidth) {
    // Only columns 1 to kColumns - 2 resize. The last column takes up the difference, so the total
    // width stays the same. Shrinking is always allowed; growing only while the last column is
    // wider than the growth. Column 2 at 80 with newWidth 98 gives width 100 and d = 20: a last
    // column of 73 becomes 53 and column 2 becomes 100.
    if (tag <= 0 || tag >= kColumns - 1)
        return;
    const int last = kColumns - 1;
    const int width = newWidth + kSplitterWidth;
    const int d = width - ColumnWidth(tag);
    if (d < 0) {
        SetColumnWidth(tag, width);
        SetColumnWidth(last, ColumnWidth(last) - d);
    } else if (ColumnWidth(last) > d) {
        SetColumnWidth(last, ColumnWidth(last) - d);
        SetColumnWidth(tag, width);
    }
    LayoutHeader();
}

LRESULT CALLBACK TFormOB::ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The subclass procedure reaches the form through GWLP_USERDATA. Messages it does not take
    // fully go on to the list control's original procedure.
    auto* form = reinterpret_cast<TFormOB*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Mouse moves are passed on to the default handler as well.
    if (message == WM_MOUSEMOVE)
        form->ListView1MouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    // The hand cursor shows only over the client area, and only when the last mouse move found an
    // installable row.
    if (message == WM_SETCURSOR && LOWORD(lParam) == HTCLIENT && form->handCursor_) {
        SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    if (message == WM_LBUTTONDOWN &&
        form->ListView1MouseDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
        return 0;
    // Double clicks stop here and never reach the list control.
    if (message == WM_LBUTTONDBLCLK)
        return 0; // ListView1DblClick does nothing; a double click must not tick twice.
    return CallWindowProcA(form->listViewDefault_, window, message, wParam, lParam);
}
