#include "installer/engine/run_view_win.h"

#include <memory>

namespace {

constexpr char kRunUpdateMessageName[] = "OvDrovaneRunUpdate";

enum class Call {
    CurrentItem,
    RowStatus,
    RowVersion,
    Item,
    Progress,
    Message,
    Repaint,
    Notice,
    Ended
};

} // namespace

struct RunUpdate {
    explicit RunUpdate(Call c) : call(c) {}
    Call call;
    size_t index = 0;
    std::string text;
    ITEM item;
    int position = 0;
    int count = 0;
    RunPhase phase = RunPhase::NotRunning;
};

UINT RunUpdateMessage() {
    static const UINT message = RegisterWindowMessageA(kRunUpdateMessageName);
    return message;
}

void PostingRunView::Post(RunUpdate* update) {
    if (!PostMessageA(window_, RunUpdateMessage(), 0, reinterpret_cast<LPARAM>(update)))
        delete update;
}

void PostingRunView::ShowCurrentItem(size_t index) {
    RunUpdate* update = new RunUpdate(Call::CurrentItem);
    update->index = index;
    Post(update);
}

void PostingRunView::SetRowStatus(size_t index, const std::string& status) {
    RunUpdate* update = new RunUpdate(Call::RowStatus);
    update->index = index;
    update->text = status;
    Post(update);
}

void PostingRunView::SetRowInstalledVersion(size_t index, const std::string& version) {
    RunUpdate* update = new RunUpdate(Call::RowVersion);
    update->index = index;
    update->text = version;
    Post(update);
}

void PostingRunView::ItemChanged(size_t index, const ITEM& item) {
    RunUpdate* update = new RunUpdate(Call::Item);
    update->index = index;
    update->item = item;
    Post(update);
}

void PostingRunView::ShowProgress(int position, int count) {
    RunUpdate* update = new RunUpdate(Call::Progress);
    update->position = position;
    update->count = count;
    Post(update);
}

void PostingRunView::ShowMessageText(const std::string& text) {
    RunUpdate* update = new RunUpdate(Call::Message);
    update->text = text;
    Post(update);
}

void PostingRunView::RepaintList() {
    Post(new RunUpdate(Call::Repaint));
}

void PostingRunView::Notice(const std::string& text) {
    RunUpdate* update = new RunUpdate(Call::Notice);
    update->text = text;
    Post(update);
}

void PostingRunView::RunEnded(RunPhase phase) {
    RunUpdate* update = new RunUpdate(Call::Ended);
    update->phase = phase;
    Post(update);
}

void ApplyRunUpdate(LPARAM posted, RunView& view) {
    std::unique_ptr<RunUpdate> update(reinterpret_cast<RunUpdate*>(posted));
    switch (update->call) {
    case Call::CurrentItem:
        return view.ShowCurrentItem(update->index);
    case Call::RowStatus:
        return view.SetRowStatus(update->index, update->text);
    case Call::RowVersion:
        return view.SetRowInstalledVersion(update->index, update->text);
    case Call::Item:
        return view.ItemChanged(update->index, update->item);
    case Call::Progress:
        return view.ShowProgress(update->position, update->count);
    case Call::Message:
        return view.ShowMessageText(update->text);
    case Call::Repaint:
        return view.RepaintList();
    case Call::Notice:
        return view.Notice(update->text);
    case Call::Ended:
        return view.RunEnded(update->phase);
    }
}
