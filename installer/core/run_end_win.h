// The end of a run on the window thread: the one-second timer's handler. Once the run loop has
// completed it stops the animation, then ends a recover run silently, offers the restart that an
// item's installer asked Windows for, or tells the user how the run went (naming the items that
// failed), and returns the window to item selection.
#pragma once

#include "installer/core/install_run_win.h"
#include "installer/core/startup_sequence.h"
#include "installer/ui/main_form_win.h"

constexpr char kRestartNowQuestion[] =
    "System needs to reboot to complete the installation. Do you want to reboot now?";

class RunEnd {
public:
    RunEnd(TFormOB& form, InstallRun& run, const StartupState& state)
        : form_(form), run_(run), state_(state) {}
    // OnFinishTimer: each tick of the end-of-run timer.
    void OnFinishTimer();

private:
    // True when the application is ending.
    bool CloseRun();

    TFormOB& form_;
    InstallRun& run_;
    const StartupState& state_;
    // Set while the handler works (its questions pump messages) and for good once the program
    // is ending: the timer is then off.
    bool off_ = false;
};
