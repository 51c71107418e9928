/*
 * Builds and drives the main window. Create registers the window class and makes a topmost popup
 * centred on the screen. It then creates the children, reads the colour depth, loads pictures for
 * that depth, sets the list fonts and applies the window region from the background. Finally it
 * places the components, wires events, starts the finish timer and applies the first run state, in
 * that order. Handle receives the window's messages: timers go to the finish callback or the
 * message scroller, notifications to the list, close requests to FormClose, and the rest to the
 * worker's posted calls.
 */
#include "installer/ui/main_form_win.h"

#include "common/ascii_text.h"
#include "common/language_service.h"
#include "installer/engine/window_thread_win.h"
#include "installer/ui/main_form_layout.h"
#include "installer/ui/notice_win.h"
#include "installer/ui/owner_window_proc_win.h"
#include "installer/ui/skin_colours.h"
#include "installer/ui/skin_pictures_win.h"

#include <commctrl.h>

namespace {

// Character set for the list, header and message fonts when the language name is Japanese.
constexpr BYTE kShiftJisCharSet = 128;

// Creates an image at a layout box; autoSize is passed through to SkinImage::Create.
bool CreateImage(SkinImage& image, HWND parent, const char* name, int id, const LayoutBox& box,
                 bool autoSize = false) {
    return image.Create(parent, name, id, box.left, box.top, box.width, box.height, autoSize);
}

void Place(SkinControl& control, const LayoutBox& box) {
    control.SetBounds(box.left, box.top, box.width, box.height);
}

} // namespace

// The region is released first, then the window's user data is zeroed before DestroyWindow.
TFormOB::~TFormOB() {
    region_.reset();
    if (window_) {
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

bool TFormOB::Create(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_LISTVIEW_CLASSES | ICC_ANIMATE_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterSkinControlClasses(instance);
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = OwnerWindowProc<TFormOB>;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    windowClass.lpszClassName = kMainFormClass;
    RegisterClassExA(&windowClass);

    // Centred on the primary screen: a 1920-pixel-wide screen gives a left of (1920 - 670) / 2 =
    // 625.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - kFormWidth) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - kFormHeight) / 2;
    // this goes in as the creation parameter for OwnerWindowProc.
    window_ = CreateWindowExA(WS_EX_TOPMOST, kMainFormClass, kMainFormCaption,
                              WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, left, top,
                              kFormWidth, kFormHeight, nullptr, nullptr, instance, this);
    if (!window_)
        return false;
    // Made before the components because CreateComponents hands it to lblPercent.
    formFont_ = CreateSkinFont("MS Sans Serif", 8);
    if (!CreateComponents(instance))
        return false;

    // Read before LoadPictures, which picks the 16-colour resources and button files from it.
    colourDepth_ = ScreenColourDepth();
    if (UsesWhitePanels(colourDepth_)) {
        plListView.SetColour(kWhite);
        for (SkinPanel& cell : plColumn)
            cell.SetColour(kWhite);
    }
    LoadPictures();
    // SetListCharSet needs listView_, the header cells and lblMessage, so it runs after
    // CreateComponents.
    SetListCharSet(EqualsNoCase(LangName(), "Japanese") ? kShiftJisCharSet : DEFAULT_CHARSET);
    // The region is built from imgBg after LoadPictures has given it its picture.
    region_ = std::make_unique<WinRegion>(window_, imgBg);
    region_->Apply();
    PlaceComponents();
    WireEvents();
    // Fires every second for the window's life; Handle passes each tick to onFinishTimer.
    SetTimer(window_, kFinishTimerId, kFinishTimerMs, nullptr);
    dialog_.Create(instance);
    ApplyWindowState();
    return true;
}

// The && chain stops at the first failure, so later components are not created. The list
// components come last, and the animation control is made after them.
bool TFormOB::CreateComponents(HINSTANCE instance) {
    bool ok = imgBg.Create(window_, "imgBg", kIdImgBg, 0, 0, kFormWidth, kFormHeight, true) &&
              CreateImage(imgMini, window_, "imgMini", kIdImgMini, kMiniBox) &&
              CreateImage(imgClose, window_, "imgClose", kIdImgClose, kCloseBox) &&
              CreateImage(imgGo, window_, "imgGo", kIdImgGo, kGoBox) &&
              CreateImage(imgCancel, window_, "imgCancel", kIdImgCancel, kCancelBox) &&
              CreateImage(imgWizard, window_, "imgWizard", kIdImgWizard,
                          {kWizardBannerLeft, 0, 1, 1}, true) &&
              CreateImage(imgLogoWB, window_, "imgLogoWB", kIdImgLogoWB, {kLogoBannerLeft, 0, 1, 1},
                          true) &&
              plMessage.Create(window_, "plMessage", kIdPlMessage, kMessageBox.left,
                               kMessageBox.top, kMessageBox.width, kMessageBox.height, kBlack) &&
              CreateImage(imgLblMessage, plMessage.Window(), "imgLblMessage", kIdImgLblMessage,
                          {0, 0, kMessageBox.width, kMessageBox.height}, true) &&
              lblMessage.Create(plMessage.Window(), kIdLblMessage, 0, 0, kMessageBox.width,
                                kMessageBox.height, DT_CENTER | DT_WORDBREAK | DT_VCENTER) &&
              lblPercent.Create(window_, kIdLblPercent, kPercentBox.left, kPercentBox.top,
                                kPercentBox.width, kPercentBox.height, DT_LEFT | DT_SINGLELINE) &&
              CreateListComponents(instance);
    if (!ok)
        return false;
    imgWizard.SetVisible(false);
    imgLogoWB.SetVisible(false);
    lblPercent.SetVisible(false);
    lblMessage.SetTextColour(kWhite);
    lblPercent.SetTextColour(kWhite);
    lblPercent.SetFont(formFont_.get());
    // Created without WS_VISIBLE; ApplyWindowState shows it when Installing or Paused.
    aniInstalling_ = CreateWindowExA(
        0, ANIMATE_CLASSA, "aniInstalling", WS_CHILD | WS_CLIPSIBLINGS | ACS_CENTER,
        kAnimationBox.left, kAnimationBox.top, kAnimationBox.width, kAnimationBox.height, window_,
        reinterpret_cast<HMENU>(INT_PTR(kIdAniInstalling)), instance, nullptr);
    // Earlier children lie above later ones: put the pictures below what is drawn over them.
    SetWindowPos(imgBg.Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(imgLblMessage.Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(aniInstalling_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetWindowPos(lblPercent.Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // The result also depends on whether the animation control was created.
    return aniInstalling_ != nullptr;
}

// Background, message, Mini, Close and banner pictures come from resources with 16-colour
// variants. The Go, Cancel, Stop and Continue faces come from files that ButtonFile chooses by
// colour depth. The Stop faces load the pause files.
void TFormOB::LoadPictures() {
    const bool sixteen = UsesSixteenColourPictures(colourDepth_);
    auto resource = [sixteen](const char* name, const char* name16, PictureId id) {
        return LoadResourcePicture(sixteen ? name16 : name, id);
    };
    imgBgPicture = resource("IMGBG", "IMGBG16", kPicBg);
    imgMessagePicture = resource("IMGLBLMESSAGE", "IMG16MESSAGE", kPicMessage);
    imgMiniUp = resource("IMGMINIUP", "IMGMINIUP16", kPicMiniUp);
    imgMiniOver = resource("IMGMINIOVER", "IMGMINIOVER16", kPicMiniOver);
    imgMiniDown = resource("IMGMINIDOWN", "IMGMINIDOWN16", kPicMiniDown);
    imgCloseUp = resource("IMGCLOSEUP", "IMGCLOSEUP16", kPicCloseUp);
    imgCloseOver = resource("IMGCLOSEOVER", "IMGCLOSEOVER16", kPicCloseOver);
    imgCloseDown = resource("IMGCLOSEDOWN", "IMGCLOSEDOWN16", kPicCloseDown);
    imgWizardPicture = resource("IMGWIZARD", "IMGWIZARD16", kPicWizard);
    imgLogoWBPicture = resource("IMGLOGOWB", "IMGLOGOWB16", kPicLogoWB);
    struct ButtonFace {
        Picture* store;
        const char* file;
        PictureId id;
    };
    const ButtonFace buttons[] = {
        {&imgGoUp, "go_n.bmp", kPicGoUp},
        {&imgGoDis, "go_ue.bmp", kPicGoDis},
        {&imgGoOver, "go_o.bmp", kPicGoOver},
        {&imgGoDown, "go_d.bmp", kPicGoDown},
        {&imgCancelUp, "cancel_n.bmp", kPicCancelUp},
        {&imgCancelDis, "cancel_ue.bmp", kPicCancelDis},
        {&imgCancelOver, "cancel_o.bmp", kPicCancelOver},
        {&imgCancelDown, "cancel_d.bmp", kPicCancelDown},
        {&imgStopUp, "pause_n.bmp", kPicStopUp},
        {&imgStopOver, "pause_o.bmp", kPicStopOver},
        {&imgStopDown, "pause_d.bmp", kPicStopDown},
        {&imgContUp, "continue_n.bmp", kPicContUp},
        {&imgContOver, "continue_o.bmp", kPicContOver},
        {&imgContDown, "continue_d.bmp", kPicContDown},
    };
    for (const ButtonFace& button : buttons)
        *button.store = LoadFilePicture(ButtonFile(button.file, colourDepth_), button.id);
    // Every button starts with its up face; ApplyWindowState changes Go and Cancel afterwards.
    imgBg.SetPicture(imgBgPicture);
    imgLblMessage.SetPicture(imgMessagePicture);
    imgMini.SetPicture(imgMiniUp);
    imgClose.SetPicture(imgCloseUp);
    imgGo.SetPicture(imgGoUp);
    imgCancel.SetPicture(imgCancelUp);
    imgWizard.SetPicture(imgWizardPicture);
    imgLogoWB.SetPicture(imgLogoWBPicture);
    lblMessage.SetBackdrop(imgMessagePicture);
    // lblPercent sits on the message area's right end.
    lblPercent.SetBackdrop(imgMessagePicture, {-54, -295});
}

void TFormOB::PlaceComponents() {
    // Reasserts the window size and topmost place without moving or activating it.
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, kFormWidth, kFormHeight, SWP_NOMOVE | SWP_NOACTIVATE);
    Place(imgGo, kGoBox);
    Place(imgCancel, kCancelBox);
    Place(imgMini, kMiniBox);
    Place(imgClose, kCloseBox);
    Place(plListView, kListPanelBox);
    Place(plMessage, kMessageBox);
    // Resets every column to its default width; SetupColumns later resizes the last one to fit the
    // rows.
    for (int column = 0; column < kColumns; ++column)
        SetColumnWidth(column, kColumnWidths[column]);
    LayoutHeader();
}

void TFormOB::SetListCharSet(BYTE charSet) {
    // Three fonts of the same face and charset: one for the list, one for the header cells and one
    // for the message label.
    listFont_ = CreateSkinFont("Arial", 8, charSet);
    headerFont_ = CreateSkinFont("Arial", 8, charSet);
    messageFont_ = CreateSkinFont("Arial", 8, charSet);
    // TRUE makes the list redraw with the new font at once.
    SendMessageA(listView_, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_.get()), TRUE);
    for (SkinPanel& cell : plColumn)
        cell.SetFont(headerFont_.get());
    lblMessage.SetFont(messageFont_.get());
}

void TFormOB::SetAnimationClip(const std::string& path) {
    // hasClip_ is true only for a non-empty path that opens. Otherwise the control is closed and
    // ApplyWindowState never plays it.
    hasClip_ = !path.empty() && Animate_Open(aniInstalling_, path.c_str());
    if (!hasClip_)
        Animate_Close(aniInstalling_);
}

void TFormOB::ShowWizardBanner() {
    // Placed at the top edge and sized to its picture.
    imgWizard.SetBounds(kWizardBannerLeft, 0, imgWizardPicture.Size().cx,
                        imgWizardPicture.Size().cy);
    imgWizard.SetVisible(true);
}

void TFormOB::ShowLogoBanner() {
    imgLogoWB.SetBounds(kLogoBannerLeft, 0, imgLogoWBPicture.Size().cx, imgLogoWBPicture.Size().cy);
    imgLogoWB.SetVisible(true);
}

void TFormOB::Show() {
    // The list takes the panel's colour when the window is shown.
    ListView_SetBkColor(listView_, plListView.Colour());
    ListView_SetTextBkColor(listView_, plListView.Colour());
    ShowWindow(window_, SW_SHOW);
    // The window is made topmost again each time it is shown.
    SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UpdateWindow(window_);
}

void TFormOB::StopAnimation() {
    Animate_Stop(aniInstalling_);
}

bool TFormOB::AskYesNo(const std::string& question) {
    // Any answer other than kAnswerYes counts as No.
    return dialog_.AskQuestion(question, kModeYesNo) == kAnswerYes;
}

void TFormOB::ShowMessageText(const std::string& text) {
    ShowMessageTextNow(text);
}

void TFormOB::ShowProgress(bool visible) {
    // The text reads RunPosition/CheckedCount, for example 2/5, and is set even while hidden.
    lblPercent.SetText(std::to_string(RunPosition) + "/" + std::to_string(CheckedCount));
    lblPercent.SetVisible(visible);
}

LRESULT TFormOB::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        // Any timer id other than the finish timer goes to the message scroller. A finish tick
        // with no onFinishTimer is dropped.
        if (wParam == kFinishTimerId && onFinishTimer)
            onFinishTimer();
        else if (wParam != kFinishTimerId)
            tmrLblMessageTimer();
        return 0;
    case WM_NOTIFY:
        return HandleListNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_ERASEBKGND:
        // Nothing is erased, since imgBg covers the whole window.
        return 1;
    case WM_CLOSE:
        // The program quits only when FormClose allows it.
        if (FormClose())
            PostQuitMessage(0);
        return 0;
    default:
        // The worker's posted calls (WindowThread::Post).
        if (RunWindowCall(message, lParam))
            return 0;
        return DefWindowProcA(window_, message, wParam, lParam);
    }
}
