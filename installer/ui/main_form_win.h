// TFormOB: the installer's skinned main window. A 670 x 450 stay-on-top window whose outline is
// cut from its background picture; it lists the setup items of the selected tab with a check
// box each (ListView1, five columns under a home-made header), shows status and hint texts in
// the message area, and has the image buttons Go (Pause, Continue) and Cancel.
//
// The run's state belongs to a RunSession: the window shows it and reports its clicks to it as
// events. Selection logic, the run and the restart handling plug in through the callbacks below;
// without them (and without an attached session) the window still follows the state rules.
#pragma once

#include "installer/catalogue/item.h"
#include "installer/engine/run_session.h"
#include "installer/ui/drovane_dialog_win.h"
#include "installer/ui/main_form_layout.h"
#include "installer/ui/skin_controls_win.h"
#include "installer/ui/skin_ids.h"
#include "installer/ui/win_region_win.h"

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

constexpr char kMainFormClass[] = "TFormOB";
constexpr char kMainFormCaption[] = "Drovane";
// The list view carries its component name as window text so tools can find it.
constexpr char kListViewName[] = "ListView1";
constexpr int kListViewId = kIdListView1;

// English texts of the window; shown translated.
constexpr char kSelectAndGo[] =
    "Please select the items you wish to install, and click GO to start the installation.";
constexpr char kSelectItems[] = "Please select items to install";
constexpr char kFinishingLast[] = "Finishing the last installation...please wait...";
constexpr char kRebootCount[] = "Number of Reboots after the installation:";
constexpr char kInstallNow[] = "Install now?";
constexpr char kStillRunning[] =
    "Setup program is still running, closing this window can NOT stop the program. Are you "
    "sure to close the window?";
constexpr char kHintMinimize[] = "Minimize the window";
constexpr char kHintClose[] = "Close this application";
constexpr char kHintGo[] = "Start to install the selected items";
constexpr char kHintCancel[] = "Abort the installation";

class TFormOB {
public:
    TFormOB() = default;
    TFormOB(const TFormOB&) = delete;
    TFormOB& operator=(const TFormOB&) = delete;
    ~TFormOB();

    // Creates the window hidden, with its components, pictures and outline; the start-up
    // sequence decides when it is shown.
    bool Create(HINSTANCE instance);
    HWND Window() const { return window_; }
    HWND ListView() const { return listView_; }
    TDrovaneDialog& QuestionDialog() { return dialog_; }
    int ColourDepth() const { return colourDepth_; }

    // Font character set of the list, its header and the message area (128 for Japanese).
    void SetListCharSet(BYTE charSet);
    // The busy animation's clip file; empty: no animation.
    void SetAnimationClip(const std::string& path);
    // The banners of the single-item mode (imgWizard) and of SupportDrovaneLevel 2 (imgLogoWB).
    void ShowWizardBanner();
    void ShowLogoBanner();

    // Builds the list from the items, which the window keeps using (they must outlive it or be
    // given again); the title column is headed for the selected tab.
    void FillItemList(ItemList& items, int selectedTab);
    void FillItemList();
    // The session whose RunState the window shows; it must outlive the window.
    void AttachSession(RunSession& session) { session_ = &session; }
    RunSession& Session() { return *session_; }
    RunState State() const { return session_->State(); }
    // Sets buttons, list, animation and message area for the session's RunState. Reads the
    // ticks (CheckedCount), never writes the items.
    void ApplyWindowState();
    // Shows a status or hint text in the message area.
    void ShowMessageText(const std::string& text);
    // Shows RunPosition/CheckedCount in lblPercent, or hides it.
    void ShowProgress(bool visible);
    // Counts the ticked rows into CheckedCount.
    int CountCheckedItems();
    // The check box of every row, in list order.
    std::vector<bool> Ticks() const;
    // As Cancel does outside a run: RunState Selecting and the list built again.
    void ReturnToSelection();
    // Shows the window, top-most.
    void Show();
    // Stops the busy animation (the end of a run).
    void StopAnimation();

    // Check boxes of the list, for the selection logic. SetTicked changes the box only.
    bool IsTicked(size_t index) const;
    void SetTicked(size_t index, bool ticked);
    // The question dialog in Yes/No mode; true only for Yes.
    bool AskYesNo(const std::string& question);

    int CurrentItem = -1;
    int RunPosition = 0;
    int CheckedCount = 0;
    int SelectedTab = 0;
    bool RecoverMode = false;

    // Handler of the one-second end-of-run timer.
    std::function<void()> onFinishTimer;
    // A row's tick was changed by the user (OnItemTickChanged); called under the guard flag.
    std::function<void(size_t index, bool ticked)> onItemTickChanged;
    // The blocking prerequisite of every row for a fill (-1: none). Default: one
    // FindBlockingPrerequisite per row, its notices shown.
    std::function<std::vector<int>(const ItemList& items)> findBlockingPrerequisites;
    // The message-area text for pointing at a row. Default: the item's description.
    std::function<std::string(const ItemList& items, size_t index, int blocking)> itemHintText;
    // Go while selecting, after the reboot question: PrepareRun and StartRunThread.
    std::function<void()> onStartRun;
    // Cancel while installing or paused: true when the user confirmed (ConfirmCancel, which
    // reports CancelAsked and its answer to the session). Unset: confirmed at once.
    std::function<bool()> onConfirmCancel;
    // The list rebuilt after Cancel (re-initialisation); default: FillItemList again.
    std::function<void()> onRebuildList;
    // Runs when the window closes (RemoveResume).
    std::function<void()> onRemoveResume;

    // Event handlers, public so that the start-up and the action dialog can start a run.
    void btnInstallClick();
    void btnCancelClick();

private:
    template <typename Owner> friend LRESULT CALLBACK OwnerWindowProc(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleListNotify(NMHDR* header);
    bool CreateComponents(HINSTANCE instance);
    bool CreateListComponents(HINSTANCE instance);
    void LoadPictures();
    void WireEvents();
    void PlaceComponents();

    // List (main_form_list_win.cpp)
    void SetupColumns();
    void LayoutHeader();
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    void AddRow(size_t index, int blocking);
    // The row's blocking prerequisite found by the last fill; -1 for none or an unknown row.
    int BlockingOf(int row) const;
    void ListView1Click(const NMITEMACTIVATE* click);
    bool ListView1MouseDown(POINT at);
    void ListView1KeyPress(WPARAM key);
    void ListView1MouseMove(POINT at);
    LRESULT ListView1CustomDrawItem(NMLVCUSTOMDRAW* draw);
    bool ListView1ItemChanging(const NMLISTVIEW* change) const;
    void ToggleRow(int row);
    void sptColumn1CanResize(int tag, int newWidth);

    // Buttons and states (main_form_buttons_win.cpp)
    void imgGoMouseDown();
    void imgGoMouseMove(WPARAM keys);
    void imgGoMouseUp();
    void imgCancelMouseDown();
    void imgCancelMouseMove(WPARAM keys);
    void imgCancelMouseUp();
    void imgMiniClick();
    void imgCloseClick();
    void imgBgMouseDown(MouseButton button);
    void imgBgMouseMove();
    void SimpleHover(SkinImage& image, const Picture& over, const char* hint, WPARAM keys);
    void StartRunClicked();
    bool ConfirmCancel();
    void WaitForRunEnd();
    bool FormClose();

    // Message area (main_form_message_win.cpp)
    void ShowMessageTextNow(const std::string& text);
    void tmrLblMessageTimer();
    void SetMessageTimer(bool enabled, UINT interval);

    RunSession ownSession_;
    RunSession* session_ = &ownSession_;
    HWND window_ = nullptr;
    HWND listView_ = nullptr;
    HWND aniInstalling_ = nullptr;
    HWND tooltip_ = nullptr;
    WNDPROC listViewDefault_ = nullptr;
    int colourDepth_ = 0;
    bool hover_ = false;
    bool tickGuard_ = false;
    bool settingTick_ = false;
    bool handCursor_ = false;
    bool hasClip_ = false;
    UINT messageInterval_ = 3000;
    int dragStartWidth_ = 0;
    ItemList* items_ = nullptr;
    std::vector<int> blocking_;

    SkinImage imgBg, imgMini, imgClose, imgGo, imgCancel, imgLblMessage, imgWizard, imgLogoWB;
    SkinPanel plListView, plHeader, plColumn[kColumns], plMessage;
    SkinSplitter sptColumn[kColumns - 1];
    SkinLabel lblMessage, lblPercent;
    // Picture stores.
    Picture imgBgPicture, imgGoUp, imgGoOver, imgGoDown, imgGoDis, imgStopUp, imgStopOver,
        imgStopDown, imgContUp, imgContOver, imgContDown, imgCancelUp, imgCancelOver, imgCancelDown,
        imgCancelDis, imgMiniUp, imgMiniOver, imgMiniDown, imgCloseUp, imgCloseOver, imgCloseDown,
        imgMessagePicture, imgWizardPicture, imgLogoWBPicture;
    GdiObject<HFONT> formFont_, listFont_, headerFont_, messageFont_;
    std::unique_ptr<WinRegion> region_;
    TDrovaneDialog dialog_;
};
