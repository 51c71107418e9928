// The main window's image buttons and run states: what Go, Cancel, minimise and close do, how
// the buttons look in each state and while the mouse is over them or presses them.
#include "installer/ui/main_form_win.h"

#include "common/ascii_text.h"
#include "common/language_service.h"
#include "installer/engine/window_thread_win.h"

#include <commctrl.h>

// Connects each skin control's callbacks to the form's handlers. Go and Cancel get state-aware
// handlers. Mini and Close have one face per state, so their press, hover and release are set
// inline.
void TFormOB::WireEvents() {
    imgGo.onClick = [this] { btnInstallClick(); };
    imgGo.onMouseDown = [this](MouseButton) { imgGoMouseDown(); };
    imgGo.onMouseMove = [this](WPARAM keys) { imgGoMouseMove(keys); };
    imgGo.onMouseUp = [this](MouseButton) { imgGoMouseUp(); };
    imgCancel.onClick = [this] { btnCancelClick(); };
    imgCancel.onMouseDown = [this](MouseButton) { imgCancelMouseDown(); };
    imgCancel.onMouseMove = [this](WPARAM keys) { imgCancelMouseMove(keys); };
    imgCancel.onMouseUp = [this](MouseButton) { imgCancelMouseUp(); };
    imgMini.onClick = [this] { imgMiniClick(); };
    imgMini.onMouseDown = [this](MouseButton) { imgMini.SetPicture(imgMiniDown); };
    imgMini.onMouseMove = [this](WPARAM keys) {
        SimpleHover(imgMini, imgMiniOver, kHintMinimize, keys);
    };
    imgMini.onMouseUp = [this](MouseButton) { imgMini.SetPicture(imgMiniUp); };
    imgClose.onClick = [this] { imgCloseClick(); };
    imgClose.onMouseDown = [this](MouseButton) { imgClose.SetPicture(imgCloseDown); };
    imgClose.onMouseMove = [this](WPARAM keys) {
        SimpleHover(imgClose, imgCloseOver, kHintClose, keys);
    };
    imgClose.onMouseUp = [this](MouseButton) { imgClose.SetPicture(imgCloseUp); };
    // The outline's drag hook keeps this handler and calls it after the move.
    imgBg.onMouseDown = [this](MouseButton button) { imgBgMouseDown(button); };
    imgBg.onMouseMove = [this](WPARAM) { imgBgMouseMove(); };
    imgLblMessage.onMouseMove = [this](WPARAM) { imgBgMouseMove(); };
    // Each splitter's Tag is its index. onDragStart stores the column's width less the 2-pixel
    // splitter, and onDrag adds the offset to that. A 200-wide column dragged by +10 asks
    // sptColumn1CanResize for 208, which adds the splitter back to make 210.
    for (SkinSplitter& splitter : sptColumn) {
        splitter.onDragStart = [this, &splitter] {
            dragStartWidth_ = ColumnWidth(splitter.Tag) - 2;
        };
        splitter.onDrag = [this, &splitter](int offset) {
            const int width = dragStartWidth_ + offset;
            // A drag past the left edge asks for width 0, never a negative width.
            sptColumn1CanResize(splitter.Tag, width > 0 ? width : 0);
        };
    }
}

// Sets the buttons, list panel, animation and message label to match the session's RunState. Go
// shows Go while Selecting, Stop while Installing and Continue while Paused. Finishing disables Go
// and Cancel but leaves their faces as they were. Any other state changes nothing beyond the Mini
// and Close faces and the list repaint.
void TFormOB::ApplyWindowState() {
    // CheckedCount must be current before the Selecting case decides whether Go is enabled.
    CountCheckedItems();
    // Mini and Close go back to their up faces, which clears any hover or pressed face.
    imgMini.SetPicture(imgMiniUp);
    imgClose.SetPicture(imgCloseUp);
    switch (State()) {
    case RunState::Selecting:
        plListView.SetEnabled(true);
        imgGo.SetPicture(CheckedCount > 0 ? imgGoUp : imgGoDis);
        imgGo.SetEnabled(CheckedCount > 0);
        imgCancel.SetPicture(imgCancelDis);
        imgCancel.SetEnabled(false);
        imgClose.SetEnabled(true);
        Animate_Stop(aniInstalling_);
        ShowWindow(aniInstalling_, SW_HIDE);
        lblMessage.SetVisible(true);
        break;
    case RunState::Installing:
        plListView.SetEnabled(false);
        imgGo.SetPicture(imgStopUp);
        imgGo.SetEnabled(true);
        imgCancel.SetPicture(imgCancelUp);
        imgCancel.SetEnabled(true);
        imgClose.SetEnabled(true);
        // The clip plays only when SetAnimationClip opened one; the animation window is shown
        // either way.
        if (hasClip_)
            Animate_Play(aniInstalling_, 0, -1, -1);
        ShowWindow(aniInstalling_, SW_SHOWNA);
        lblMessage.SetVisible(false);
        break;
    case RunState::Finishing:
        plListView.SetEnabled(false);
        imgGo.SetEnabled(false);
        imgCancel.SetEnabled(false);
        Animate_Stop(aniInstalling_);
        ShowWindow(aniInstalling_, SW_HIDE);
        lblMessage.SetVisible(true);
        break;
    case RunState::Paused:
        plListView.SetEnabled(true);
        imgGo.SetPicture(imgContUp);
        imgGo.SetEnabled(true);
        imgCancel.SetPicture(imgCancelUp);
        imgCancel.SetEnabled(true);
        imgClose.SetEnabled(true);
        Animate_Stop(aniInstalling_);
        // Paused keeps the animation window visible but stopped, with the message label hidden.
        ShowWindow(aniInstalling_, SW_SHOWNA);
        lblMessage.SetVisible(false);
        break;
    default:
        break;
    }
    // Repaints the list so custom draw picks up the new state's row colours.
    InvalidateRect(listView_, nullptr, FALSE);
}

// hover_ limits the hover face and hint to one change per entry; imgBgMouseMove clears it again.
// Nothing changes while the left button is held, so the pressed face stays.
void TFormOB::SimpleHover(SkinImage& image, const Picture& over, const char* hint, WPARAM keys) {
    if (keys & MK_LBUTTON || hover_)
        return;
    hover_ = true;
    image.SetPicture(over);
    ShowMessageText(Translate(hint));
}

// Only Selecting shows a hint. Installing and Paused only swap the face, and Finishing changes
// nothing, yet still sets hover_.
void TFormOB::imgGoMouseMove(WPARAM keys) {
    if (keys & MK_LBUTTON || hover_)
        return;
    hover_ = true;
    if (State() == RunState::Selecting) {
        imgGo.SetPicture(imgGoOver);
        ShowMessageText(Translate(kHintGo));
    } else if (State() == RunState::Installing) {
        imgGo.SetPicture(imgStopOver);
    } else if (State() == RunState::Paused) {
        imgGo.SetPicture(imgContOver);
    }
}

// The pressed face follows Go's role in the current state.
void TFormOB::imgGoMouseDown() {
    if (State() == RunState::Selecting)
        imgGo.SetPicture(imgGoDown);
    else if (State() == RunState::Installing)
        imgGo.SetPicture(imgStopDown);
    else if (State() == RunState::Paused)
        imgGo.SetPicture(imgContDown);
}

void TFormOB::imgGoMouseUp() {
    if (State() == RunState::Selecting)
        imgGo.SetPicture(imgGoUp);
    else if (State() == RunState::Installing)
        imgGo.SetPicture(imgStopUp);
    else if (State() == RunState::Paused)
        imgGo.SetPicture(imgContUp);
}

void TFormOB::imgCancelMouseMove(WPARAM keys) {
    SimpleHover(imgCancel, imgCancelOver, kHintCancel, keys);
}

void TFormOB::imgCancelMouseDown() {
    imgCancel.SetPicture(imgCancelDown);
}

// Only an enabled Cancel gets its up face back on release.
void TFormOB::imgCancelMouseUp() {
    if (imgCancel.Enabled())
        imgCancel.SetPicture(imgCancelUp);
}

void TFormOB::imgMiniClick() {
    ShowWindow(window_, SW_MINIMIZE);
}

void TFormOB::imgCloseClick() {
    // Posted, not handled here, so the close goes through Handle and FormClose, which may ask
    // before quitting.
    PostMessageA(window_, WM_CLOSE, 0, 0);
}

void TFormOB::imgBgMouseDown(MouseButton) {
    // Nudging the last column repaints the list after the window has moved.
    const int last = ColumnWidth(5);
    SendMessageA(listView_, LVM_SETCOLUMNWIDTH, 5, last + 1);
    SendMessageA(listView_, LVM_SETCOLUMNWIDTH, 5, last);
}

// Moving onto the background or the message picture ends a hover. ApplyWindowState restores the
// faces, and the state's standing message replaces the hint. With no hover active it returns at
// once.
void TFormOB::imgBgMouseMove() {
    if (!hover_)
        return;
    hover_ = false;
    ApplyWindowState();
    if (State() == RunState::Selecting)
        ShowMessageText(Translate(imgGo.Enabled() ? kSelectAndGo : kSelectItems));
    else if (State() == RunState::Finishing)
        ShowMessageText(Translate(kFinishingLast));
}

// Go starts a run while Selecting, pauses while Installing and continues while Paused; in
// Finishing it does nothing.
void TFormOB::btnInstallClick() {
    switch (State()) {
    case RunState::Selecting:
        StartRunClicked();
        return;
    case RunState::Installing:
        session_->Apply(RunEvent::Pause);
        ApplyWindowState();
        return;
    case RunState::Paused:
        session_->Apply(RunEvent::Continue);
        ApplyWindowState();
        return;
    default:
        return;
    }
}

// Go while selecting: the ticks go to the session, which counts the restarts they need.
void TFormOB::StartRunClicked() {
    // With no item list, TakeTicks is not called at all.
    if (!items_ || session_->TakeTicks(*items_, Ticks()) == 0) {
        // A recover run with nothing to install ends the program.
        if (RecoverMode)
            PostQuitMessage(0);
        return;
    }
    // After the question the window is shown and fully redrawn. A No leaves the session in
    // Selecting.
    if (session_->Reboots() > 0) {
        const bool yes = AskYesNo(session_->RebootQuestion());
        ShowWindow(window_, SW_SHOW);
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
        if (!yes)
            return;
    }
    // The session changes state first, the window follows it, and only then is onStartRun called.
    session_->Apply(RunEvent::Go);
    ApplyWindowState();
    if (onStartRun)
        onStartRun();
}

// Cancel does nothing while Selecting. In Installing or Paused it asks, then waits for the current
// item to end. Every state except Selecting ends in ReturnToSelection.
void TFormOB::btnCancelClick() {
    const RunState state = State();
    if (state == RunState::Selecting)
        return;
    if (state == RunState::Installing || state == RunState::Paused) {
        // A declined confirmation leaves the run as it is.
        if (!ConfirmCancel())
            return;
        ShowMessageText(Translate(kFinishingLast));
        WaitForRunEnd();
    }
    ReturnToSelection();
}

// Without onConfirmCancel the cancel counts as confirmed.
bool TFormOB::ConfirmCancel() {
    if (onConfirmCancel && !onConfirmCancel())
        return false;
    session_->Apply(RunEvent::CancelConfirmed);
    return true;
}

void TFormOB::ReturnToSelection() {
    // ApplyWindowState runs twice: once after RunClosed and again after the list is rebuilt, so
    // CheckedCount and Go's face reflect the new ticks.
    session_->Apply(RunEvent::RunClosed);
    ApplyWindowState();
    CurrentItem = -1;
    RunPosition = 0;
    ShowProgress(false);
    if (onRebuildList)
        onRebuildList();
    else
        FillItemList();
    ApplyWindowState();
}

// After a confirmed Cancel: the window answers while the current item ends.
void TFormOB::WaitForRunEnd() {
    ApplyWindowState();
    // Loops until the session's phase is no longer Running.
    PumpMessagesWhile([this] { return session_->Phase() == RunPhase::Running; });
}

// Returning false keeps the window open; outside Selecting, answering No keeps it. onRemoveResume
// runs only when the close goes ahead.
bool TFormOB::FormClose() {
    if (State() != RunState::Selecting && !AskYesNo(Translate(kStillRunning)))
        return false;
    if (onRemoveResume)
        onRemoveResume();
    return true;
}
