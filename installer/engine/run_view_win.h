// How the run's updates reach the window thread: every call of the worker's RunView is posted
// through the WindowThread as a closure and applied there to the window's own RunView. The
// worker never touches controls and never waits for these.
#pragma once

#include "installer/engine/run_loop.h"
#include "installer/engine/window_thread_win.h"

class PostingRunView : public RunView {
public:
    // target: the window's view, used on the window thread only; it must outlive the window.
    PostingRunView(const WindowThread& window, RunView& target)
        : window_(window), target_(target) {}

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
    const WindowThread& window_;
    RunView& target_;
};
