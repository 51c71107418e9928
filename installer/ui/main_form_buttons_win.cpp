// The main window's image buttons and run states: what Go, Cancel, minimise and close do, how
// the buttons look in each state and while the mouse is over them or presses them.
#include "installer/ui/main_form_win.h"

#include "common/ascii_text.h"
#include "common/language_service.h"

#include <commctrl.h>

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
    for (SkinSplitter& splitter : sptColumn) {
        splitter.onDragStart = [this, &splitter] {
            dragStartWidth_ = ColumnWidth(splitter.Tag) - 2;
        };
        splitter.onDrag = [this, &splitter](int offset) {
            const int width = dragStartWidth_ + offset;
            sptColumn1CanResize(splitter.Tag, width > 0 ? width : 0);
        };
    }
}

void TFormOB::ApplyWindowState() {
    CountCheckedItems();
    imgMini.SetPicture(imgMiniUp);
    imgClose.SetPicture(imgCloseUp);
    switch (RunState) {
    case Selecting:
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
    case Installing:
        plListView.SetEnabled(false);
        imgGo.SetPicture(imgStopUp);
        imgGo.SetEnabled(true);
        imgCancel.SetPicture(imgCancelUp);
        imgCancel.SetEnabled(true);
        imgClose.SetEnabled(true);
        if (hasClip_)
            Animate_Play(aniInstalling_, 0, -1, -1);
        ShowWindow(aniInstalling_, SW_SHOWNA);
        lblMessage.SetVisible(false);
        break;
    case Finishing:
        plListView.SetEnabled(false);
        imgGo.SetEnabled(false);
        imgCancel.SetEnabled(false);
        Animate_Stop(aniInstalling_);
        ShowWindow(aniInstalling_, SW_HIDE);
        lblMessage.SetVisible(true);
        break;
    case Paused:
        plListView.SetEnabled(true);
        imgGo.SetPicture(imgContUp);
        imgGo.SetEnabled(true);
        imgCancel.SetPicture(imgCancelUp);
        imgCancel.SetEnabled(true);
        imgClose.SetEnabled(true);
        Animate_Stop(aniInstalling_);
        ShowWindow(aniInstalling_, SW_SHOWNA);
        lblMessage.SetVisible(false);
        break;
    default:
        break;
    }
    InvalidateRect(listView_, nullptr, FALSE);
    if (onRunStateApplied)
        onRunStateApplied(RunState);
}

void TFormOB::SimpleHover(SkinImage& image, const Picture& over, const char* hint, WPARAM keys) {
    if (keys & MK_LBUTTON || hover_)
        return;
    hover_ = true;
    image.SetPicture(over);
    ShowMessageText(Translate(hint));
}

void TFormOB::imgGoMouseMove(WPARAM keys) {
    if (keys & MK_LBUTTON || hover_)
        return;
    hover_ = true;
    if (RunState == Selecting) {
        imgGo.SetPicture(imgGoOver);
        ShowMessageText(Translate(kHintGo));
    } else if (RunState == Installing) {
        imgGo.SetPicture(imgStopOver);
    } else if (RunState == Paused) {
        imgGo.SetPicture(imgContOver);
    }
}

void TFormOB::imgGoMouseDown() {
    if (RunState == Selecting)
        imgGo.SetPicture(imgGoDown);
    else if (RunState == Installing)
        imgGo.SetPicture(imgStopDown);
    else if (RunState == Paused)
        imgGo.SetPicture(imgContDown);
}

void TFormOB::imgGoMouseUp() {
    if (RunState == Selecting)
        imgGo.SetPicture(imgGoUp);
    else if (RunState == Installing)
        imgGo.SetPicture(imgStopUp);
    else if (RunState == Paused)
        imgGo.SetPicture(imgContUp);
}

void TFormOB::imgCancelMouseMove(WPARAM keys) {
    SimpleHover(imgCancel, imgCancelOver, kHintCancel, keys);
}

void TFormOB::imgCancelMouseDown() {
    imgCancel.SetPicture(imgCancelDown);
}

void TFormOB::imgCancelMouseUp() {
    if (imgCancel.Enabled())
        imgCancel.SetPicture(imgCancelUp);
}

void TFormOB::imgMiniClick() {
    ShowWindow(window_, SW_MINIMIZE);
}

void TFormOB::imgCloseClick() {
    PostMessageA(window_, WM_CLOSE, 0, 0);
}

void TFormOB::imgBgMouseDown(MouseButton) {
    // Nudging the last column repaints the list after the window has moved.
    const int last = ColumnWidth(5);
    SendMessageA(listView_, LVM_SETCOLUMNWIDTH, 5, last + 1);
    SendMessageA(listView_, LVM_SETCOLUMNWIDTH, 5, last);
}

void TFormOB::imgBgMouseMove() {
    if (!hover_)
        return;
    hover_ = false;
    ApplyWindowState();
    if (RunState == Selecting)
        ShowMessageText(Translate(imgGo.Enabled() ? kSelectAndGo : kSelectItems));
    else if (RunState == Finishing)
        ShowMessageText(Translate(kFinishingLast));
}

void TFormOB::btnInstallClick() {
    switch (RunState) {
    case Selecting: {
        if (CountCheckedItems() == 0) {
            // A recover run with nothing to install ends the program.
            if (RecoverMode)
                PostQuitMessage(0);
            return;
        }
        const int reboots = CountReboots();
        if (reboots > 0) {
            const std::string question = Translate(kRebootCount) + std::to_string(reboots) +
                                         "   \n" + Translate(kInstallNow);
            const bool yes = AskYesNo(question);
            ShowWindow(window_, SW_SHOW);
            RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
            if (!yes)
                return;
        }
        RunState = Installing;
        ApplyWindowState();
        if (onStartRun)
            onStartRun();
        return;
    }
    case Installing:
        RunState = Paused;
        ApplyWindowState();
        return;
    case Paused:
        RunState = Installing;
        ApplyWindowState();
        return;
    default:
        return;
    }
}

void TFormOB::btnCancelClick() {
    if (RunState == Selecting)
        return;
    if (RunState == Installing || RunState == Paused) {
        if (onConfirmCancel && !onConfirmCancel())
            return;
        ShowMessageText(Translate(kFinishingLast));
        WaitForRunEnd();
    }
    RunState = Selecting;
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

void TFormOB::WaitForRunEnd() {
    RunState = Finishing;
    ApplyWindowState();
    MSG message;
    while (isRunPhaseRunning && isRunPhaseRunning()) {
        // Keeps the window answering while the current installer ends.
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            // Yield instead of spinning a processor at full load while waiting.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
    }
}

bool TFormOB::FormClose() {
    if (RunState != Selecting && !AskYesNo(Translate(kStillRunning)))
        return false;
    if (onRemoveResume)
        onRemoveResume();
    return true;
}
