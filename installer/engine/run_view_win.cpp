/*
 * Sends each RunView call to the window thread and never waits for it. Every closure holds the
 * target view by reference and its arguments by value, so the worker can keep changing its own
 * strings and items after posting.
 */
#include "installer/engine/run_view_win.h"

void PostingRunView::ShowCurrentItem(size_t index) {
    window_.Post([&view = target_, index] { view.ShowCurrentItem(index); });
}

void PostingRunView::SetRowStatus(size_t index, const std::string& status) {
    window_.Post([&view = target_, index, status] { view.SetRowStatus(index, status); });
}

void PostingRunView::SetRowInstalledVersion(size_t index, const std::string& version) {
    window_.Post(
        [&view = target_, index, version] { view.SetRowInstalledVersion(index, version); });
}

void PostingRunView::ItemChanged(size_t index, const ITEM& item) {
    // The whole ITEM is copied into the closure, so the window sees the item as it stood at this
    // call, not as the worker changes it later.
    window_.Post([&view = target_, index, item] { view.ItemChanged(index, item); });
}

void PostingRunView::ShowProgress(int position, int count) {
    window_.Post([&view = target_, position, count] { view.ShowProgress(position, count); });
}

void PostingRunView::ShowMessageText(const std::string& text) {
    window_.Post([&view = target_, text] { view.ShowMessageText(text); });
}

void PostingRunView::RepaintList() {
    window_.Post([&view = target_] { view.RepaintList(); });
}

void PostingRunView::Notice(const std::string& text) {
    window_.Post([&view = target_, text] { view.Notice(text); });
}

void PostingRunView::RunEnded(RunPhase phase) {
    window_.Post([&view = target_, phase] { view.RunEnded(phase); });
}
