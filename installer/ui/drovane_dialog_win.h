// TDrovaneDialog: the installer's own skinned message box. As a question box (AskQuestion) it
// asks modally with Yes and No or a single OK; as the action choice (ShowActionChoice) it asks,
// without waiting, whether to install everything recommended at once or to choose items.
#pragma once

#include "installer/ui/skin_controls_win.h"

#include <windows.h>

#include <functional>
#include <string>

constexpr char kDialogClass[] = "TDrovaneDialog";
constexpr char kDialogCaption[] = "Drovane";

// Results of a question: the standard dialog result codes.
constexpr int kAnswerOK = 1;    // IDOK
constexpr int kAnswerClose = 2; // IDCANCEL: the close or cancel button
constexpr int kAnswerYes = 6;   // IDYES
constexpr int kAnswerNo = 7;    // IDNO
constexpr int kModeOK = 0;
constexpr int kModeYesNo = 1;

class TDrovaneDialog {
public:
    TDrovaneDialog() = default;
    TDrovaneDialog(const TDrovaneDialog&) = delete;
    TDrovaneDialog& operator=(const TDrovaneDialog&) = delete;
    ~TDrovaneDialog();

    // Creates the dialog hidden, with its pictures for the screen's colour depth.
    bool Create(HINSTANCE instance);
    HWND Window() const { return window_; }

    // Mode kModeYesNo: Yes and No; kModeOK: OK. Modal; returns the result code. On the
    // dialog's thread only (the worker asks through WindowThread::Ask). A question asked while
    // another is open waits until that one is answered; each caller gets its own answer.
    int AskQuestion(const std::string& text, int mode);
    // Tab 0: drivers, 1: utilities. The text is not used. Shows the dialog and returns at once;
    // the answer acts through onStartInstallation and onShowMainWindow, or ends the program.
    void ShowActionChoice(const std::string& text, int tab);

    // Single-item mode: the title reads "Setup Wizard".
    int SingleItemNumber = 0;
    // OK on the first choice: start as a click on Go does while the user selects items.
    std::function<void()> onStartInstallation;
    // OK in the action choice, after any start: show the main window.
    std::function<void()> onShowMainWindow;
    // When set, questions are not shown: this gives each answer (an unattended run).
    std::function<int(const std::string& text, int mode)> answerFor;

private:
    template <typename Owner> friend LRESULT CALLBACK OwnerWindowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool CreateComponents();
    void LoadPictures();
    void SetFonts(BYTE charSet);
    void WireButton(SkinImage& image, const char* name);
    void imgYesClick(const std::string& name);
    void imgYesMouseDown(const std::string& name);
    void imgYesMouseMove(const std::string& name, WPARAM keys);
    void imgYesMouseUp(const std::string& name);
    void imgBgMouseMove();
    void lblConfig1Click();
    void lblConfig2Click();
    void WidenForChoiceText();
    void FitAndCutOutline();
    int AnswerOf(const std::string& text, int mode);
    int AskNow(const std::string& text, int mode);
    // The Up, Over and Down stores of one button (imgYesUp, imgYesOver, imgYesDown, ...).
    struct ButtonStores {
        Picture Up, Over, Down;
    };
    SkinImage& ButtonByName(const std::string& name);
    ButtonStores& StoresByName(const std::string& name);

    HWND window_ = nullptr;
    int colourDepth_ = 0;
    int result_ = 0;
    bool asking_ = false;
    bool hover_ = false;
    bool choiceMode_ = false;
    HWND rbConfig1_ = nullptr;
    HWND rbConfig2_ = nullptr;

    SkinImage imgBg, imgClose, imgYes, imgNo, imgOK, imgCancel;
    SkinLabel Label1, lblMessage, lblConfig1, lblConfig2;
    SkinPanel ScrollBox1, gbConfig;
    Picture imgBgPicture, imgBg16;
    ButtonStores imgYesStores, imgNoStores, imgOKStores, imgCancelStores, imgCloseStores;
    ButtonStores imgClose16Stores;
    GdiObject<HFONT> titleFont_, textFont_;
};
