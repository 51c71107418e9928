// The start-up's view of the main window: StartupWindow over TFormOB, with the run the resumed
// start begins and the second action dialog that offers the first choice.
#pragma once

#include "installer/core/install_run_win.h"
#include "installer/core/startup_sequence.h"
#include "installer/ui/main_form_win.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

class FormStartupWindow : public StartupWindow {
public:
    FormStartupWindow(HINSTANCE instance, TFormOB& form, StartupState& state, InstallRun& run)
        : instance_(instance), form_(form), state_(state), run_(run) {}

    void SetTitle(const std::string& title) override;
    void ShowLogoBanner() override;
    void AskOk(const std::string& text) override;
    void ShowProgress(bool visible) override;
    void FillItemList(ItemList& items) override;
    void SetTicked(size_t index, bool ticked) override;
    void ApplyWindowState() override;
    void ClickGo() override;
    void EnableWindow(bool enabled) override;
    void ShowWindow() override;
    void StartResumedRun() override;
    void ShowActionChoice(const std::string& platformText, int selectedTab) override;
    void Terminate() override;

    // The application was told to end during the start-up.
    bool Terminated() const { return terminated_; }
    // Before a resumed run starts: the resume entry made again where Windows has consumed it.
    std::function<void()> onResumedRun;

private:
    HINSTANCE instance_;
    TFormOB& form_;
    StartupState& state_;
    InstallRun& run_;
    std::unique_ptr<TDrovaneDialog> choice_;
    bool terminated_ = false;
};
