#include "installer/core/run_end_win.h"

#include "common/language_service.h"
#include "installer/engine/resume_win.h"

void RunEnd::OnFinishTimer() {
    if (off_ || run_.Phase() != RunPhase::Completed)
        return;
    off_ = true;
    off_ = CloseRun();
}

bool RunEnd::CloseRun() {
    form_.StopAnimation();
    form_.RunState = Finished;
    form_.ApplyWindowState();
    if (form_.RecoverMode) {
        PostQuitMessage(0);
        return true;
    }
    if (IsRestartRequested()) {
        const std::string question = Translate(kRestartNowQuestion);
        if (MessageBoxA(form_.Window(), question.c_str(), state_.title.c_str(),
                        MB_YESNO | MB_ICONQUESTION) == IDYES) {
            RestartMachine(state_.settings.PlatformName);
            PostQuitMessage(0);
            return true;
        }
    } else {
        form_.QuestionDialog().AskQuestion(FinishedRunText(state_.items), kModeOK);
    }
    // Back to item selection as Cancel does outside a run: the list is built again.
    form_.btnCancelClick();
    run_.ResetPhase();
    return false;
}
