// The run's updates applied to the main window on its own thread: rows, progress, messages and
// the window's copy of each item's progress. Updates still queued when the window has gone
// back to item selection (after Cancel, the list built again) are dropped: they belong to the
// run that ended and would mark fresh items done.
#pragma once

#include "installer/engine/run_loop.h"
#include "installer/ui/main_form_win.h"

#include <functional>

class FormRunView : public RunView {
public:
    // items: the list the window shows (the start-up's items).
    FormRunView(TFormOB& form, ItemList& items) : form_(form), items_(items) {}

    void ShowCurrentItem(size_t index) override;
    void SetRowStatus(size_t index, const std::string& status) override;
    void SetRowInstalledVersion(size_t index, const std::string& version) override;
    void ItemChanged(size_t index, const ITEM& item) override;
    void ShowProgress(int position, int count) override;
    void ShowMessageText(const std::string& text) override;
    void RepaintList() override;
    void Notice(const std::string& text) override;
    void RunEnded(RunPhase phase) override;

    // After a run that stopped by itself has returned to selection (an unattended run ends).
    std::function<void()> onStoppedByItself;

private:
    bool Stale() const { return form_.State() == RunState::Selecting; }
    void SetCell(size_t index, int column, const std::string& text);

    TFormOB& form_;
    ItemList& items_;
};
