#include "installer/core/run_end_win.h"
#include "common/message_box_win.h"

#include "common/language_service.h"
#include "common/log_win.h"
#include "installer/core/unattended.h"
#include "installer/engine/resume_win.h"

void RunEnd::OnFinishTimer() {
    // A question of the run (Cancel) that is open gets its answer first.
    if (off_ || run_.Phase() != RunPhase::Completed || run_.Session().QuestionOpen())
        return;
    // A Cancel that waited for the last item returns to selection itself.
    const RunState state = run_.Session().State();
    if (state == RunState::Selecting)
        run_.ResetPhase();
    if (state != RunState::Installing && state != RunState::Paused)
        return;
    off_ = true;
    off_ = CloseRun();
}

bool RunEnd::CloseRun() {
    form_.StopAnimation();
    run_.Session().Apply(RunEvent::RunCompleted);
    form_.ApplyWindowState();
    const bool restartRequested = IsRestartRequested();
    LogEvent(LogText() << "End of the run: " << FinishedRunText(state_.items)
                       << (restartRequested ? " (an installer asked for a restart)" : ""));
    // Unattended: nobody to ask; the exit code says whether a restart is still needed.
    if (state_.mode.Unattended) {
        const int code = RunExitCode(state_.items, restartRequested);
        LogEvent(LogText() << "Unattended run ends with exit code " << code);
        PostQuitMessage(code);
        return true;
    }
    if (form_.RecoverMode) {
        PostQuitMessage(0);
        return true;
    }
    if (restartRequested) {
        const std::string question = Translate(kRestartNowQuestion);
        if (ShowMessageBox(form_.Window(), question, state_.title, MB_YESNO | MB_ICONQUESTION) ==
            IDYES) {
            RestartMachine(state_.settings.PlatformName);
            PostQuitMessage(0);
            return true;
        }
    } else {
        form_.QuestionDialog().AskQuestion(FinishedRunText(state_.items), kModeOK);
    }
    // Back to item selection as Cancel does outside a run: the list is built again.
    form_.ReturnToSelection();
    run_.ResetPhase();
    return false;
}
