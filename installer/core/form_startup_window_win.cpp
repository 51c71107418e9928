/*
 * Lets the start-up sequence drive the main window. Most calls forward straight to the form, while
 * the title goes into the shared start-up state and the item list is filled for the tab held in
 * that state. The class also starts a resumed run on the installer run, shows the action-choice
 * dialog and ends start-up.
 */
#include "installer/core/form_startup_window_win.h"

#include "installer/core/run_log_win.h"
#include "installer/core/unattended.h"

void FormStartupWindow::SetTitle(const std::string& title) {
    state_.title = title;
}

void FormStartupWindow::ShowLogoBanner() {
    form_.ShowLogoBanner();
}

void FormStartupWindow::AskOk(const std::string& text) {
    form_.QuestionDialog().AskQuestion(text, kModeOK);
}

void FormStartupWindow::ShowProgress(bool visible) {
    form_.ShowProgress(visible);
}

void FormStartupWindow::FillItemList(ItemList& items) {
    form_.FillItemList(items, state_.mode.SelectedTab);
}

void FormStartupWindow::SetTicked(size_t index, bool ticked) {
    form_.SetTicked(index, ticked);
}

void FormStartupWindow::ApplyWindowState() {
    form_.ApplyWindowState();
}

void FormStartupWindow::ClickGo() {
    form_.btnInstallClick();
}

void FormStartupWindow::EnableWindow(bool enabled) {
    ::EnableWindow(form_.Window(), enabled ? TRUE : FALSE);
}

void FormStartupWindow::ShowWindow() {
    form_.Show();
}

void FormStartupWindow::StartResumedRun() {
    LogRunStart(state_.items, -1, "Resumed run");
    // The hook runs before the worker is started, so whatever it sets up is in place when the run
    // begins.
    if (onResumedRun)
        onResumedRun();
    run_.StartRunThread(state_.items, state_.settings);
    form_.ApplyWindowState();
    RedrawWindow(form_.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void FormStartupWindow::ShowActionChoice(const std::string& platformText, int selectedTab) {
    // Unattended: the automatic choice, as its OK would take it.
    if (state_.mode.Unattended) {
        form_.btnInstallClick();
        form_.Show();
        return;
    }
    // The dialog is kept in choice_ so that it outlives this call; a second call replaces the
    // first one.
    choice_ = std::make_unique<TDrovaneDialog>();
    choice_->Create(instance_);
    choice_->SingleItemNumber = form_.QuestionDialog().SingleItemNumber;
    choice_->onStartInstallation = [this] { form_.btnInstallClick(); };
    choice_->onShowMainWindow = [this] { form_.Show(); };
    choice_->ShowActionChoice(platformText, selectedTab);
}

void FormStartupWindow::Terminate() {
    terminated_ = true;
    // The quit message carries the exit code: kExitFailed only in an unattended run, and 0
    // otherwise.
    PostQuitMessage(state_.mode.Unattended ? kExitFailed : 0);
}
