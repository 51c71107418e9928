// How the run's updates reach the window thread: the worker's RunView posts each call as a
// message to the main window, and the window procedure applies it with ApplyRunUpdate to the
// window's own RunView, on its own thread. The worker never touches controls and never waits.
#pragma once

#include "installer/engine/run_loop.h"

#include <windows.h>

// The message the window procedure passes to ApplyRunUpdate (registered once per process).
UINT RunUpdateMessage();

// One posted call, owned by the message until ApplyRunUpdate frees it.
struct RunUpdate;

// Posts every call to window. A call whose message cannot be posted (the window is gone) is
// dropped.
class PostingRunView : public RunView {
public:
    explicit PostingRunView(HWND window) : window_(window) {}

    void ShowCurrentItem(size_t index) override;
    void SetRowStatus(size_t index, const std::string& status) override;
    void SetRowInstalledVersion(size_t index, const std::string& version) override;
    void ItemChanged(size_t index, const ITEM& item) override;
    void ShowProgress(int position, int count) override;
    void ShowMessageText(const std::string& text) override;
    void RepaintList() override;
    void Notice(const std::string& text) override;
    void RunEnded(RunPhase phase) override;

private:
    void Post(RunUpdate* update);
    HWND window_;
};

// In the window procedure: if (message == RunUpdateMessage()) { ApplyRunUpdate(lParam, view);
// return 0; }. Applies one posted call to view and frees it.
void ApplyRunUpdate(LPARAM update, RunView& view);
