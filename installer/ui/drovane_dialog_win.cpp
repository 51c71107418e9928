/*
 * Builds and runs a skinned popup window that serves two roles: a modal question box with Yes and
 * No or a single OK, and a non-blocking choice between two radio options. Create registers the
 * class, makes the child controls, then picks panel colours and pictures by screen colour depth
 * and fonts by language. Each showing goes through FitAndCutOutline, which centres the window and
 * cuts its outline from the background picture. All image buttons share one set of handlers keyed
 * by component name; these swap the Up, Over and Down pictures and turn a click into result_,
 * which ends AskNow's own message loop, or act on the choice when choiceMode_ is set.
 */
#include "installer/ui/drovane_dialog_win.h"

#include "installer/engine/window_thread_win.h"

#include "common/ascii_text.h"
#include "common/language_service.h"
#include "common/log_win.h"
#include "installer/ui/owner_window_proc_win.h"
#include "installer/ui/skin_colours.h"
#include "installer/ui/skin_pictures_win.h"
#include "installer/ui/win_region_win.h"

#include <vector>

namespace {

// Layout in pixels: the window is the background picture's size plus kExtraWidth and kExtraHeight,
// and all buttons share one row at kButtonTop.
constexpr int kBgWidth = 421;
constexpr int kExtraWidth = 10;
constexpr int kExtraHeight = 50;
constexpr int kButtonTop = 108;
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 22;
constexpr int kRadioLeft = 10;
constexpr int kRadioWidth = 15;
constexpr int kRadioHeight = 17;
// Choice text starts 5 pixels right of its radio: 10 + 15 + 5 = 30.
constexpr int kConfigTextLeft = kRadioLeft + kRadioWidth + 5;
constexpr BYTE kShiftJisCharSet = 128;
constexpr char kTitle[] = "Drovane";
constexpr char kWizardTitle[] = "Setup Wizard";
constexpr char kChooseAction[] = "Please select your action";
// Indexed [tab][row]: row 0 is the automatic choice beside rbConfig1_, row 1 the custom one beside
// rbConfig2_.
const char* const kChoiceTexts[2][2] = {
    {"Install drivers automatically from Drovane(recommended)",
     "Customize the installations of drivers."},
    {"Install utilities automatically from Drovane(recommended)",
     "Customize the installations of utilities."},
};

// A system radio button with no text of its own; its caption is a separate lblConfig label, whose
// click handler sets the checks.
HWND CreateRadio(HWND parent, int id, int top, HFONT font) {
    HWND radio =
        CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, kRadioLeft,
                        top, kRadioWidth, kRadioHeight, parent,
                        reinterpret_cast<HMENU>(INT_PTR(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(radio, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return radio;
}

// Any code other than the three named ones, kAnswerClose included, is logged as closed.
const char* AnswerName(int answer) {
    switch (answer) {
    case kAnswerOK:
        return "OK";
    case kAnswerYes:
        return "Yes";
    case kAnswerNo:
        return "No";
    default:
        return "closed";
    }
}

// The windows a question disables while it is open: the thread's others, not the dialog.
struct EnabledWindows {
    HWND dialog;
    std::vector<HWND> list;
};

// Keeps only windows that are visible and enabled, so re-enabling the list afterwards never
// enables a window that was disabled before the question; TRUE lets the enumeration visit every
// window.
BOOL CALLBACK CollectEnabledWindow(HWND window, LPARAM param) {
    auto* windows = reinterpret_cast<EnabledWindows*>(param);
    if (window != windows->dialog && IsWindowVisible(window) && IsWindowEnabled(window))
        windows->list.push_back(window);
    return TRUE;
}

// A copy of the bitmap stretched to a new width.
HBITMAP StretchedWidth(HBITMAP source, int width) {
    // Null when the source cannot be read as a bitmap.
    BITMAP info{};
    if (!GetObjectA(source, sizeof info, &info))
        return nullptr;
    const WindowDc screen(nullptr);
    // Made compatible with the screen, so the copy has the screen's colour format rather than the
    // source's.
    HBITMAP wide = CreateCompatibleBitmap(screen.get(), width, info.bmHeight);
    const MemoryDc from(CreateCompatibleDC(screen.get()));
    const MemoryDc to(CreateCompatibleDC(screen.get()));
    const SelectedObject fromSource(from.get(), source);
    const SelectedObject toWide(to.get(), wide);
    // COLORONCOLOR drops stretched-away pixels instead of blending them, so no new colours appear.
    SetStretchBltMode(to.get(), COLORONCOLOR);
    StretchBlt(to.get(), 0, 0, width, info.bmHeight, from.get(), 0, 0, info.bmWidth, info.bmHeight,
               SRCCOPY);
    // The new bitmap is not freed here; the caller takes ownership of it, and the source is left
    // unchanged.
    return wide;
}

} // namespace

// The user data is cleared before DestroyWindow, so nothing read from it during destruction still
// points at this object.
TDrovaneDialog::~TDrovaneDialog() {
    if (window_) {
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

// The class registration result is not checked; only the window creation and CreateComponents
// decide success.
bool TDrovaneDialog::Create(HINSTANCE instance) {
    RegisterSkinControlClasses(instance);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = OwnerWindowProc<TDrovaneDialog>;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kDialogClass;
    RegisterClassExA(&windowClass);
    // Created at 0,0 with a provisional height of 200; FitAndCutOutline sets the real place and
    // size on each showing. this goes along as the creation parameter.
    window_ = CreateWindowExA(WS_EX_TOPMOST | WS_EX_DLGMODALFRAME, kDialogClass, kDialogCaption,
                              WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, kBgWidth + kExtraWidth, 200,
                              nullptr, nullptr, instance, this);
    if (!window_ || !CreateComponents())
        return false;
    // Must be known before LoadPictures, which picks the 16-colour pictures and button files by
    // it.
    colourDepth_ = ScreenColourDepth();
    if (UsesWhitePanels(colourDepth_)) {
        ScrollBox1.SetColour(kWhite);
        gbConfig.SetColour(kWhite);
        lblMessage.SetBackColour(kWhite);
        lblConfig1.SetBackColour(kWhite);
        lblConfig2.SetBackColour(kWhite);
    }
    LoadPictures();
    // Under a Japanese language the text fonts are remade with the Shift-JIS character set and
    // applied again.
    if (EqualsNoCase(LangName(), "Japanese"))
        SetFonts(kShiftJisCharSet);
    hover_ = false;
    choiceMode_ = false;
    return true;
}

// The && chain stops at the first control that fails, leaving the later ones uncreated, and Create
// then fails.
bool TDrovaneDialog::CreateComponents() {
    titleFont_ = CreateSkinFont("Arial", 9, DEFAULT_CHARSET, true);
    bool ok =
        imgBg.Create(window_, "imgBg", kIdDlgImgBg, 0, 0, kBgWidth, 142, true) &&
        Label1.Create(window_, kIdDlgLabel1, 11, 5, 200, 16, DT_LEFT | DT_SINGLELINE) &&
        imgClose.Create(window_, "imgClose", kIdDlgImgClose, 383, 3, 17, 17) &&
        ScrollBox1.Create(window_, "ScrollBox1", kIdDlgScrollBox1, 20, 36, 380, 65, kPanelColour,
                          SkinPanel::Kind::ScrollBox) &&
        lblMessage.Create(ScrollBox1.Window(), kIdDlgLblMessage, 0, 0, 356, 65,
                          DT_CENTER | DT_WORDBREAK | DT_VCENTER) &&
        imgYes.Create(window_, "imgYes", kIdDlgImgYes, 115, kButtonTop, kButtonWidth,
                      kButtonHeight) &&
        imgNo.Create(window_, "imgNo", kIdDlgImgNo, 219, kButtonTop, kButtonWidth, kButtonHeight) &&
        imgOK.Create(window_, "imgOK", kIdDlgImgOK, 167, kButtonTop, kButtonWidth, kButtonHeight) &&
        imgCancel.Create(window_, "imgCancel", kIdDlgImgCancel, 219, kButtonTop, kButtonWidth,
                         kButtonHeight) &&
        gbConfig.Create(window_, "gbConfig", kIdDlgGbConfig, 25, 30, 370, 76, kPanelColour,
                        SkinPanel::Kind::Group) &&
        lblConfig1.Create(gbConfig.Window(), kIdDlgLblConfig1, kConfigTextLeft, 19, 300, 16,
                          DT_LEFT | DT_SINGLELINE) &&
        lblConfig2.Create(gbConfig.Window(), kIdDlgLblConfig2, kConfigTextLeft, 46, 300, 16,
                          DT_LEFT | DT_SINGLELINE);
    if (!ok)
        return false;
    // The background goes to the bottom of the z-order so the controls placed over it stay
    // visible.
    SetWindowPos(imgBg.Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetFonts(DEFAULT_CHARSET);
    // Created after SetFonts so they take textFont_; in the group box they sit at 18 and 45, one
    // pixel above their labels at 19 and 46.
    rbConfig1_ = CreateRadio(gbConfig.Window(), kIdDlgRbConfig1, 18, textFont_.get());
    rbConfig2_ = CreateRadio(gbConfig.Window(), kIdDlgRbConfig2, 45, textFont_.get());
    // The automatic choice starts checked.
    SendMessageA(rbConfig1_, BM_SETCHECK, BST_CHECKED, 0);
    Label1.SetFont(titleFont_.get());
    Label1.SetText(kTitle);
    // Hidden here; AskNow and ShowActionChoice decide per showing which parts are visible.
    imgCancel.SetVisible(false);
    gbConfig.SetVisible(false);
    for (SkinLabel* label : {&lblMessage, &lblConfig1, &lblConfig2})
        label->SetBackColour(kPanelColour);
    lblConfig1.onClick = [this] { lblConfig1Click(); };
    lblConfig2.onClick = [this] { lblConfig2Click(); };
    // All five image buttons route to the same handlers, told apart by the name each lambda holds.
    WireButton(imgYes, "imgYes");
    WireButton(imgNo, "imgNo");
    WireButton(imgOK, "imgOK");
    WireButton(imgCancel, "imgCancel");
    WireButton(imgClose, "imgClose");
    // The background's mouse move is the only place where hover_ is cleared and the buttons go
    // back to Up.
    imgBg.onMouseMove = [this](WPARAM) { imgBgMouseMove(); };
    return true;
}

// Only the message and choice labels and the group box take the new font; Label1 keeps titleFont_.
void TDrovaneDialog::SetFonts(BYTE charSet) {
    textFont_ = CreateSkinFont("Arial", 9, charSet);
    for (SkinLabel* label : {&lblMessage, &lblConfig1, &lblConfig2})
        label->SetFont(textFont_.get());
    gbConfig.SetFont(textFont_.get());
}

// Both picture sets are loaded; on depths where UsesSixteenColourPictures holds, the 16-colour
// background and close pictures replace the working ones.
void TDrovaneDialog::LoadPictures() {
    imgBgPicture = LoadResourcePicture("DLGIMGBG", kPicBg);
    imgBg16 = LoadResourcePicture("DLGIMGBG16", kPicBg);
    imgCloseStores = {LoadResourcePicture("DLGIMGCLOSEUP", kPicCloseUp),
                      LoadResourcePicture("DLGIMGCLOSEOVER", kPicCloseOver),
                      LoadResourcePicture("DLGIMGCLOSEDOWN", kPicCloseDown)};
    imgClose16Stores = {LoadResourcePicture("DLGIMGCLOSEUP16", kPicCloseUp),
                        LoadResourcePicture("DLGIMGCLOSEOVER16", kPicCloseOver),
                        LoadResourcePicture("DLGIMGCLOSEDOWN16", kPicCloseDown)};
    if (UsesSixteenColourPictures(colourDepth_)) {
        imgBgPicture = imgBg16;
        imgCloseStores = imgClose16Stores;
    }
    imgBg.SetPicture(imgBgPicture);
    Label1.SetBackdrop(imgBgPicture);
    // Each entry pairs a button's stores with its picture ids and files in Up, Over, Down order;
    // each file name goes through ButtonFile with the colour depth.
    struct ButtonFiles {
        ButtonStores* stores;
        PictureId ids[3];
        const char* files[3];
    };
    const ButtonFiles buttons[] = {
        {&imgYesStores,
         {kPicYesUp, kPicYesOver, kPicYesDown},
         {"cfg_yes_n.bmp", "cfg_yes_o.bmp", "cfg_yes_d.bmp"}},
        {&imgNoStores,
         {kPicNoUp, kPicNoOver, kPicNoDown},
         {"cfg_no_n.bmp", "cfg_no_o.bmp", "cfg_no_d.bmp"}},
        {&imgOKStores,
         {kPicOKUp, kPicOKOver, kPicOKDown},
         {"cfg_ok_n.bmp", "cfg_ok_o.bmp", "cfg_ok_d.bmp"}},
        {&imgCancelStores,
         {kPicCancelUp, kPicCancelOver, kPicCancelDown},
         {"cfg_Cancel_n.bmp", "cfg_Cancel_o.bmp", "cfg_Cancel_d.bmp"}},
    };
    for (const ButtonFiles& b : buttons) {
        b.stores->Up = LoadFilePicture(ButtonFile(b.files[0], colourDepth_), b.ids[0]);
        b.stores->Over = LoadFilePicture(ButtonFile(b.files[1], colourDepth_), b.ids[1]);
        b.stores->Down = LoadFilePicture(ButtonFile(b.files[2], colourDepth_), b.ids[2]);
    }
    // Every button starts on its Up picture; the close button's comes from the set chosen above.
    for (const char* name : {"imgYes", "imgNo", "imgOK", "imgCancel", "imgClose"})
        ButtonByName(name).SetPicture(StoresByName(name).Up);
}

// Each lambda keeps its own copy of the name; the mouse button kind is ignored, so any button
// press swaps the picture.
void TDrovaneDialog::WireButton(SkinImage& image, const char* name) {
    const std::string component = name;
    image.onClick = [this, component] { imgYesClick(component); };
    image.onMouseDown = [this, component](MouseButton) { imgYesMouseDown(component); };
    image.onMouseUp = [this, component](MouseButton) { imgYesMouseUp(component); };
    image.onMouseMove = [this, component](WPARAM keys) { imgYesMouseMove(component, keys); };
}

// Any other name, "imgClose" included, gives the close button.
SkinImage& TDrovaneDialog::ButtonByName(const std::string& name) {
    if (name == "imgYes")
        return imgYes;
    if (name == "imgNo")
        return imgNo;
    if (name == "imgOK")
        return imgOK;
    if (name == "imgCancel")
        return imgCancel;
    return imgClose;
}

// Must list the same names as ButtonByName, or a button would show another button's pictures.
TDrovaneDialog::ButtonStores& TDrovaneDialog::StoresByName(const std::string& name) {
    if (name == "imgYes")
        return imgYesStores;
    if (name == "imgNo")
        return imgNoStores;
    if (name == "imgOK")
        return imgOKStores;
    if (name == "imgCancel")
        return imgCancelStores;
    return imgCloseStores;
}

// Skipped while the left button is held, so a pressed button keeps Down; once hover_ is set,
// moving onto another button without crossing the background changes nothing.
void TDrovaneDialog::imgYesMouseMove(const std::string& name, WPARAM keys) {
    if (keys & MK_LBUTTON || hover_)
        return;
    hover_ = true;
    ButtonByName(name).SetPicture(StoresByName(name).Over);
}

void TDrovaneDialog::imgYesMouseDown(const std::string& name) {
    ButtonByName(name).SetPicture(StoresByName(name).Down);
}

// Release returns to Up, not Over, even with the pointer still on the button.
void TDrovaneDialog::imgYesMouseUp(const std::string& name) {
    ButtonByName(name).SetPicture(StoresByName(name).Up);
}

// Only acts after a button went to Over; all five then return to Up at once.
void TDrovaneDialog::imgBgMouseMove() {
    if (!hover_)
        return;
    hover_ = false;
    for (const char* name : {"imgYes", "imgNo", "imgOK", "imgCancel", "imgClose"})
        ButtonByName(name).SetPicture(StoresByName(name).Up);
}

// The label acts as its radio's caption: it checks its own radio and unchecks the other
// explicitly.
void TDrovaneDialog::lblConfig1Click() {
    SendMessageA(rbConfig1_, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(rbConfig2_, BM_SETCHECK, BST_UNCHECKED, 0);
}

void TDrovaneDialog::lblConfig2Click() {
    SendMessageA(rbConfig2_, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(rbConfig1_, BM_SETCHECK, BST_UNCHECKED, 0);
}

// choiceMode_ is read and cleared first, so only the first click after ShowActionChoice acts on
// the choice. Every branch sets result_ to a non-zero code, which is what ends AskNow's loop.
void TDrovaneDialog::imgYesClick(const std::string& name) {
    const bool choice = choiceMode_;
    choiceMode_ = false;
    if (name == "imgYes") {
        result_ = kAnswerYes;
    } else if (name == "imgOK") {
        // OK hides the window itself; for Yes and No, AskNow hides it after its loop ends.
        ShowWindow(window_, SW_HIDE);
        result_ = kAnswerOK;
        // The automatic choice is the checked rbConfig1_.
        const bool automatic = SendMessageA(rbConfig1_, BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (choice)
            LogEvent(automatic ? "Action choice: automatic installation"
                               : "Action choice: select the items myself");
        // E.g. OK with rbConfig1_ checked in choice mode: hide, log automatic, start the
        // installation, then show the main window; with rbConfig2_, only the main window is shown.
        if (choice && automatic && onStartInstallation)
            onStartInstallation();
        if (choice && onShowMainWindow)
            onShowMainWindow();
    } else if (name == "imgNo") {
        result_ = kAnswerNo;
    } else {
        // The close button and any other name, imgCancel included, give kAnswerClose; only in
        // choice mode, where no AskNow loop waits for the answer, does it end the program.
        result_ = kAnswerClose;
        if (choice) {
            LogEvent("Action choice: closed, the installer ends");
            ShowWindow(window_, SW_HIDE);
            // Leaves WM_QUIT in the thread's queue for the main loop.
            PostQuitMessage(0);
        }
    }
}

// Centres on the work area, which excludes the taskbar: e.g. a 1920 by 1040 area at 0,0 and a 421
// by 142 picture give a 431 by 192 window at 744, 424. SWP_NOACTIVATE leaves activation to the
// later ShowWindow and SetForegroundWindow.
void TDrovaneDialog::FitAndCutOutline() {
    const SIZE bg = imgBg.CurrentPicture().Size();
    RECT area{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const int width = bg.cx + kExtraWidth;
    const int height = bg.cy + kExtraHeight;
    SetWindowPos(window_, HWND_TOPMOST, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, width, height, SWP_NOACTIVATE);
    // A region object for this showing only: the outline stays, the drag hook goes with it.
    WinRegion region(window_, imgBg);
    region.Apply();
}

// The question is logged before it is answered, so a question still open is already in the log.
int TDrovaneDialog::AskQuestion(const std::string& text, int mode) {
    LogEvent("Question" + std::string(answerFor ? " (answered for the user)" : "") + ": " + text);
    const int answer = AnswerOf(text, mode);
    LogEvent(std::string("Question answered: ") + AnswerName(answer));
    return answer;
}

// An answerFor function bypasses the dialog and asking_ altogether; asking_ marks that an AskNow
// loop is already running further down this thread.
int TDrovaneDialog::AnswerOf(const std::string& text, int mode) {
    if (answerFor)
        return answerFor(text, mode);
    if (!asking_) {
        asking_ = true;
        const int answer = AskNow(text, mode);
        asking_ = false;
        return answer;
    }
    // Asked while another question is open further down this thread (a timer, a posted call):
    // the open one is answered first, then this one takes the dialog, and the open one gets
    // its own answer back when its wait resumes.
    PumpMessagesWhile([this] { return result_ == 0; });
    // Saved because AskNow zeroes result_ and leaves the nested answer in it; restoring it lets
    // the outer loop, when control returns there, find its own non-zero answer and end.
    const int open = result_;
    const int answer = AskNow(text, mode);
    result_ = open;
    return answer;
}

int TDrovaneDialog::AskNow(const std::string& text, int mode) {
    // Only a positive SingleItemNumber changes the title here.
    if (SingleItemNumber > 0)
        Label1.SetText(kWizardTitle);
    FitAndCutOutline();
    // OK shows alone between the others' places; Yes and No share its row at 115 and 219.
    imgOK.SetVisible(mode != kModeYesNo);
    imgYes.SetVisible(mode == kModeYesNo);
    imgNo.SetVisible(mode == kModeYesNo);
    imgCancel.SetVisible(false);
    gbConfig.SetVisible(false);
    ScrollBox1.SetVisible(true);
    // Measured at the label's 356-pixel width; the label is never shorter than the 65-pixel box,
    // e.g. a text needing 40 pixels keeps 65, one needing 120 gets 120 and the box scrolls over
    // it.
    const SIZE needed = lblMessage.Measure(text, 356);
    lblMessage.SetBounds(0, 0, 356, needed.cy > 65 ? needed.cy : 65);
    ScrollBox1.SetContentHeight(needed.cy);
    lblMessage.SetText(text);

    // Modal: the program's other windows wait until the question is answered.
    EnabledWindows disabled{window_, {}};
    // EnumThreadWindows lists this thread's top-level windows only; disabling them makes the
    // dialog modal for the thread.
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow,
                      reinterpret_cast<LPARAM>(&disabled));
    for (HWND window : disabled.list)
        EnableWindow(window, FALSE);
    // Zeroed before showing so an earlier answer cannot end this loop; every answer code is
    // non-zero.
    result_ = 0;
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    MSG message;
    while (result_ == 0) {
        // GetMessage gives 0 for WM_QUIT; then and on an error, the question ends as closed.
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            // The program is ending: leave the quit message for the main loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            result_ = kAnswerClose;
            break;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Re-enabled before hiding; only the windows that were enabled before the question are in the
    // list.
    for (HWND window : disabled.list)
        EnableWindow(window, TRUE);
    ShowWindow(window_, SW_HIDE);
    return result_;
}

// The box must be as wide as the radio's right edge (25) plus the text plus 25. E.g. text 360 wide
// needs 410 against a 370-pixel box, so d is 40 and the box and background widen by 40, the close
// button moves to 40 from the new right edge and OK is centred again. Only lblConfig1's text is
// measured.
void TDrovaneDialog::WidenForChoiceText() {
    const RECT radio = {kRadioLeft, 0, kRadioLeft + kRadioWidth, 0};
    const int textWidth = lblConfig1.Measure(lblConfig1.Text(), 2000).cx;
    const RECT box = gbConfig.Bounds();
    const int boxWidth = box.right - box.left;
    const int need = radio.right + textWidth + 25;
    // Once widened, the box is at least need wide, so a later call with the same text returns
    // here.
    if (need <= boxWidth)
        return;
    const int d = need - boxWidth;
    gbConfig.SetBounds(box.left, box.top, need, box.bottom - box.top);
    const SIZE bg = imgBg.CurrentPicture().Size();
    // The stretched copy replaces the working background, so later size reads see the wider
    // picture.
    imgBgPicture.Reset(StretchedWidth(imgBgPicture.Handle(), bg.cx + d));
    imgBg.SetPicture(imgBgPicture);
    Label1.SetBackdrop(imgBgPicture);
    const int width = bg.cx + d;
    imgClose.SetBounds(width - 40, 3, 17, 17);
    const RECT ok = imgOK.Bounds();
    imgOK.SetBounds(width / 2 - kButtonWidth / 2, ok.top, kButtonWidth, kButtonHeight);
}

void TDrovaneDialog::ShowActionChoice(const std::string& /*text*/, int tab) {
    choiceMode_ = true;
    gbConfig.SetCaption(Translate(kChooseAction));
    // Tabs other than 0 and 1 keep the labels' earlier texts and bounds.
    if (tab == 0 || tab == 1) {
        for (SkinLabel* label : {&lblConfig1, &lblConfig2}) {
            // label == &lblConfig2 becomes 0 or 1 and picks the row.
            const std::string text = Translate(kChoiceTexts[tab][label == &lblConfig2]);
            const SIZE size = label->Measure(text, 2000);
            const RECT at = label->Bounds();
            // Each label keeps its position and takes its measured size, 2 pixels wider.
            label->SetBounds(at.left, at.top, size.cx + 2, size.cy);
            label->SetText(text);
        }
    }
    imgYes.SetVisible(false);
    imgNo.SetVisible(false);
    ScrollBox1.SetVisible(false);
    imgOK.SetVisible(true);
    gbConfig.SetVisible(true);
    // Widened before FitAndCutOutline, which sizes the window from the background picture that
    // widening may have stretched.
    WidenForChoiceText();
    FitAndCutOutline();
    // Nothing waits here; the next click, through imgYesClick with choiceMode_ set, acts on the
    // choice.
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
}

LRESULT TDrovaneDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        // Closing by the system (Alt+F4) answers as the close button does.
        imgYesClick("imgClose");
        // Returning 0 instead of calling DefWindowProcA keeps the window from being destroyed.
        return 0;
    case WM_ERASEBKGND:
        // Claims the background erased without painting it, so the class brush is never drawn.
        return 1;
    default:
        return DefWindowProcA(window_, message, wParam, lParam);
    }
}
