/*
 * Carries a run's updates onto the main window: list cells, the current row, progress, message
 * text and each item's progress fields. Updates that touch rows or the form first check Stale, and
 * the row updates also check the index against the list. An update that arrives after the window
 * went back to selection, or for a row past the list, is therefore ignored. Repainting and notices
 * are not guarded.
 */
#include "installer/core/form_run_view_win.h"

#include "installer/core/run_log_win.h"
#include "installer/ui/notice_win.h"

#include <commctrl.h>

namespace {

constexpr int kStatusColumn = 2;
constexpr int kInstalledVersionColumn = 4;

} // namespace

void FormRunView::SetCell(size_t index, int column, const std::string& text) {
    if (Stale() || index >= items_.size())
        return;
    LVITEMA cell{};
    cell.iSubItem = column;
    cell.pszText = const_cast<char*>(text.c_str());
    // The row index goes in wParam and the column in iSubItem, so only that one cell's text
    // changes.
    SendMessageA(form_.ListView(), LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&cell));
}

void FormRunView::ShowCurrentItem(size_t index) {
    if (Stale())
        return;
    form_.CurrentItem = static_cast<int>(index);
    ListView_EnsureVisible(form_.ListView(), static_cast<int>(index), FALSE);
    RepaintList();
}

void FormRunView::SetRowStatus(size_t index, const std::string& status) {
    SetCell(index, kStatusColumn, status);
}

void FormRunView::SetRowInstalledVersion(size_t index, const std::string& version) {
    SetCell(index, kInstalledVersionColumn, version);
}

void FormRunView::ItemChanged(size_t index, const ITEM& item) {
    if (Stale() || index >= items_.size())
        return;
    LogItemProgress(item);
    ITEM& shown = items_[index];
    // Only the progress fields are copied; the rest of the window's item, such as what the user
    // chose, is left as it is.
    shown.Done = item.Done;
    shown.isUninstalled = item.isUninstalled;
    shown.OldVersion = item.OldVersion;
    shown.IsDefaultDriver = item.IsDefaultDriver;
}

void FormRunView::ShowProgress(int position, int count) {
    if (Stale())
        return;
    form_.RunPosition = position;
    form_.CheckedCount = count;
    form_.ShowProgress(true);
}

void FormRunView::ShowMessageText(const std::string& text) {
    if (Stale())
        return;
    form_.ShowMessageText(text);
}

void FormRunView::RepaintList() {
    InvalidateRect(form_.ListView(), nullptr, FALSE);
    UpdateWindow(form_.ListView());
}

void FormRunView::Notice(const std::string& text) {
    ShowNotice(text);
}

void FormRunView::RunEnded(RunPhase phase) {
    // The end-of-run timer closes a completed run, and a Cancel waits for its own stop. A run
    // that stopped by itself (its restart was refused) returns to selection here.
    LogRunEnded(phase);
    RepaintList();
    const RunState state = form_.State();
    // Only a stop that the window still shows as installing or paused is handled here. If the
    // window is already selecting, a Cancel has returned it, and nothing more is done.
    if (phase == RunPhase::Stopped &&
        (state == RunState::Installing || state == RunState::Paused)) {
        form_.Session().Apply(RunEvent::RestartRefused);
        form_.ReturnToSelection();
        if (onStoppedByItself)
            onStoppedByItself();
    }
}
