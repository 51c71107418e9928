// The main window under Wine: a fixture tab's rows read back from the real list view, the
// header and column widths, the buttons in each run state, the hints and the scrolling message
// area, ticking by real clicks, and a screenshot at the display's colour depth.
#include "installer/ui/main_form_win.h"

#include "installer/ui/main_form_layout.h"
#include "installer/ui/skin_pictures_win.h"
#include "tests/installer/ui/skin_test_support_win.h"
#include "tools/uidriver/ui_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr char kSelectAndGoText[] =
    "Please select the items you wish to install, and click GO to start the installation.";

// Builds an item with only the fields the list rows and the Go dialog read. Uninstall.Reboot and
// UpgradeType are fixed. The defaults give an installable item with reboot "0". Description is
// "About " plus the title, so the Audio Driver item yields "About Audio Driver", which the
// row-pointing test expects in the message area.
ITEM MakeItem(const char* number, const char* title, const char* version, const char* installed,
              bool installable = true, const char* reboot = "0", const char* dependency = "0xff") {
    ITEM item;
    item.Number = number;
    item.Title = title;
    item.Version = version;
    item.OldVersion = installed;
    item.Installable = installable;
    item.Install.Reboot = reboot;
    item.Uninstall.Reboot = "0";
    item.Dependency = dependency;
    item.UpgradeType = "1";
    item.Description = std::string("About ") + title;
    return item;
}

// A drivers tab with one row of each kind.
ItemList FixtureTab() {
    // Order matters: index i here is list row i and kFixtureRows[i], and the tests name rows by
    // these positions (2 is LAN Driver, 3 RAID Console, 4 RAID Driver).
    ItemList items = {
        MakeItem("1", "Chipset Driver", "9.1.0.1", "", true, "1"),
        MakeItem("2", "Audio Driver", "6.0.1.5", "5.10.0.1"),
        MakeItem("3", "LAN Driver", "12.5.0.0", "12.5.0.0"),
        MakeItem("4", "RAID Console", "2.0", "", false, "0", "0x12"),
        MakeItem("5", "RAID Driver", "3.1", "", true, "0", "0x11"),
        MakeItem("6", "Video Driver", "14.2", "14.2"),
    };
    // Index 5 is Video Driver. Its expected row is ticked and reads "Not installed" although its
    // installed version equals the available one, unlike LAN Driver, which shows "Updated".
    items[5].IsDefaultDriver = true;
    return items;
}

// The expected readback of one list row: its tick and the text of columns 1 to 5. Column 0 is
// expected to be empty because it holds only the check box.
struct Row {
    bool ticked;
    const char* title;
    const char* status;
    const char* available;
    const char* installed;
    const char* reboot;
};

const Row kFixtureRows[] = {
    {true, "Chipset Driver", "Not installed", "9.1.0.1", "None", "Yes"},
    {true, "Audio Driver", "Outdated", "6.0.1.5", "5.10.0.1", "No"},
    {false, "LAN Driver", "Updated", "12.5.0.0", "12.5.0.0", "No"},
    {false, "RAID Console", "Not installed", "2.0", "None", "No"}, // not installable
    {false, "RAID Driver", "Not installed", "3.1", "None", "No"},  // blocked by RAID Console
    {true, "Video Driver", "Not installed", "14.2", "14.2", "No"}, // Windows default driver
};

// Xvfb has no 16-colour display: the choice of the 16-colour folder is checked by depth.
TEST(ButtonFaces, SixteenColourFolderAtFourBitsOrFewer) {
    // The language must be chosen before ButtonFile resolves folders, since the expected folder is
    // built from the sample CD's English language folder.
    UseSampleCdLanguage();
    const std::string folder = SampleCdFile("Bin/Drovane/Lang/English");
    EXPECT_EQ(ButtonFile("go_n.bmp", 32), folder + "\\go_n.bmp");
    EXPECT_EQ(ButtonFile("go_n.bmp", 8), folder + "\\go_n.bmp");
    // Depths 4 and 1 switch to the "16" subfolder while 8 and 32 keep the language folder, so the
    // switch lies between 8 and 4 bits.
    EXPECT_EQ(ButtonFile("go_n.bmp", 4), folder + "\\16\\go_n.bmp");
    EXPECT_EQ(ButtonFile("go_n.bmp", 1), folder + "\\16\\go_n.bmp");
    // Both folders must hold a Go face of exactly the Go box's size, so either depth loads a
    // picture that matches the layout.
    for (const int depth : {32, 4}) {
        const Picture face = LoadFilePicture(ButtonFile("go_n.bmp", depth), kPicGoUp);
        EXPECT_EQ(face.Size().cx, kGoBox.width) << depth;
        EXPECT_EQ(face.Size().cy, kGoBox.height) << depth;
    }
    // A missing file gives a picture that tests false rather than an error.
    EXPECT_FALSE(LoadFilePicture(ButtonFile("missing_n.bmp", 32), kPicGoUp));
}

// Each test gets a freshly created and shown form, filled with the fixture tab, with every
// reported tick change recorded in tickChanges_.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseSampleCdLanguage();
        items_ = FixtureTab();
        ASSERT_TRUE(form_.Create(GetModuleHandleA(nullptr)));
        // The handler is set before the fill. The ticking test expects only its two click-driven
        // changes, so the ticks the fill sets up must not be reported through it.
        form_.onItemTickChanged = [this](size_t row, bool ticked) {
            tickChanges_.push_back({row, ticked});
        };
        // The second argument picks the header captions: 0 gives "Driver" over column 1, and the
        // column test's fill with 1 gives "Utility".
        form_.FillItemList(items_, 0);
        form_.ApplyWindowState();
        form_.Show();
        // Here, as after every later posted or sent message, Pump runs before any effect is read
        // back from the window.
        Pump();
    }

    HWND Control(int id) { return uidriver::FindControl(form_.Window(), id); }
    std::string Message() { return uidriver::TextOf(Control(kIdLblMessage)); }
    // Asks the control for its current picture id through kMsgGetPictureId, for comparison against
    // the kPic constants.
    int Picture(int id) {
        return static_cast<int>(SendMessageA(Control(id), kMsgGetPictureId, 0, 0));
    }
    // Drives the form's own session to state by the events that reach it.
    void SetState(RunState state) {
        RunSession& session = form_.Session();
        // RunClosed and RunStopped come first so each replayed path starts from the same state,
        // whatever the previous case left behind.
        session.Apply(RunEvent::RunClosed);
        session.Apply(RunEvent::RunStopped);
        // The rows are indexed by the RunState value, so they must follow the enum's order. The
        // ASSERT_EQ below fails if a path ends anywhere else.
        const std::vector<RunEvent> path[] = {
            {},
            {RunEvent::Go},
            {RunEvent::Go, RunEvent::Pause, RunEvent::CancelConfirmed},
            {RunEvent::Go, RunEvent::Pause},
            {},
            {RunEvent::Go, RunEvent::RunCompleted}};
        for (RunEvent event : path[int(state)])
            session.Apply(event);
        ASSERT_EQ(form_.State(), state);
        // Changing the session alone is not what the tests check. The window state is applied so
        // the buttons, list and animation follow the new state.
        form_.ApplyWindowState();
        Pump();
    }
    // A left click in the row's title cell, or on its check box.
    void ClickRow(int row, bool checkBox = false) {
        RECT rect{};
        ASSERT_TRUE(uidriver::ListViewRowRect(form_.ListView(), row, rect));
        const int y = (rect.top + rect.bottom) / 2;
        // The title cell is taken to start 100 pixels in from the row's left edge.
        int x = rect.left + 100;
        if (checkBox) {
            // The check box's position depends on the list's metrics, so the first 30 pixels of
            // the row are hit-tested until one lands on the state icon.
            for (x = rect.left; x < rect.left + 30; ++x) {
                LVHITTESTINFO hit{};
                hit.pt = {x, y};
                ListView_HitTest(form_.ListView(), &hit);
                if (hit.flags & LVHT_ONITEMSTATEICON)
                    break;
            }
            // If no pixel hit the icon, the loop leaves x at rect.left + 30 and the assertion
            // fails.
            ASSERT_LT(x, rect.left + 30) << "no check box found in row " << row;
        }
        uidriver::ClickAt(form_.ListView(), {x, y});
        Pump();
    }
    // Reads every row's tick in row order, for comparison with whole vectors.
    std::vector<bool> Ticks() {
        std::vector<bool> ticks;
        for (int row = 0; row < uidriver::ListViewRowCount(form_.ListView()); ++row)
            ticks.push_back(uidriver::ListViewChecked(form_.ListView(), row));
        return ticks;
    }

    ItemList items_;
    TFormOB form_;
    std::vector<std::pair<size_t, bool>> tickChanges_;
};

TEST_F(MainFormTest, RowsOfAFixtureTab) {
    HWND list = form_.ListView();
    // "ListView1" is the same name the placement test expects for kIdListView1.
    EXPECT_EQ(uidriver::TextOf(list), "ListView1");
    ASSERT_EQ(uidriver::ListViewRowCount(list), 6);
    for (int row = 0; row < 6; ++row) {
        const Row& want = kFixtureRows[row];
        EXPECT_EQ(uidriver::ListViewChecked(list, row), want.ticked) << want.title;
        EXPECT_EQ(uidriver::ListViewText(list, row, 0), "") << want.title;
        EXPECT_EQ(uidriver::ListViewText(list, row, 1), want.title);
        EXPECT_EQ(uidriver::ListViewText(list, row, 2), want.status) << want.title;
        EXPECT_EQ(uidriver::ListViewText(list, row, 3), want.available) << want.title;
        EXPECT_EQ(uidriver::ListViewText(list, row, 4), want.installed) << want.title;
        EXPECT_EQ(uidriver::ListViewText(list, row, 5), want.reboot) << want.title;
    }
    EXPECT_EQ(Message(), kSelectAndGoText);
}

// Every box is in its parent's coordinates and is compared edge by edge through Right() and
// Bottom(). The animation and percent label are skipped for name text because they carry none.
TEST_F(MainFormTest, ComponentsAtTheirPlaces) {
    struct Place {
        int id;
        const char* name;
        LayoutBox box; // in the parent
    };
    const Place places[] = {
        {kIdImgMini, "imgMini", kMiniBox},
        {kIdImgClose, "imgClose", kCloseBox},
        {kIdImgGo, "imgGo", kGoBox},
        {kIdImgCancel, "imgCancel", kCancelBox},
        {kIdPlListView, "plListView", kListPanelBox},
        {kIdListView1, "ListView1", kListViewBox},
        {kIdPlMessage, "plMessage", kMessageBox},
        {kIdLblPercent, "", kPercentBox},
        {kIdAniInstalling, "aniInstalling", kAnimationBox},
    };
    for (const Place& place : places) {
        const RECT at = ChildBounds(Control(place.id));
        EXPECT_EQ(at.left, place.box.left) << place.name;
        EXPECT_EQ(at.top, place.box.top) << place.name;
        EXPECT_EQ(at.right, place.box.Right()) << place.name;
        EXPECT_EQ(at.bottom, place.box.Bottom()) << place.name;
        if (place.id != kIdAniInstalling && place.id != kIdLblPercent) {
            EXPECT_EQ(uidriver::TextOf(Control(place.id)), place.name);
        }
    }
    RECT window{};
    GetWindowRect(form_.Window(), &window);
    EXPECT_EQ(window.right - window.left, kFormWidth);
    EXPECT_EQ(window.bottom - window.top, kFormHeight);
    // The form is expected to be created topmost.
    EXPECT_TRUE(GetWindowLongA(form_.Window(), GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(MainFormTest, BannersAtTheTopEdge) {
    // Both banners stay hidden until their Show calls.
    EXPECT_FALSE(IsWindowVisible(Control(kIdImgWizard)));
    EXPECT_FALSE(IsWindowVisible(Control(kIdImgLogoWB)));
    form_.ShowWizardBanner();
    form_.ShowLogoBanner();
    const RECT wizard = ChildBounds(Control(kIdImgWizard));
    const RECT logo = ChildBounds(Control(kIdImgLogoWB));
    EXPECT_TRUE(IsWindowVisible(Control(kIdImgWizard)));
    EXPECT_EQ(wizard.left, kWizardBannerLeft);
    EXPECT_EQ(wizard.top, 0);
    // A width over 1 shows the wizard banner was resized to its loaded picture.
    EXPECT_GT(wizard.right - wizard.left, 1) << "sized to its picture";
    EXPECT_TRUE(IsWindowVisible(Control(kIdImgLogoWB)));
    EXPECT_EQ(logo.left, kLogoBannerLeft);
    EXPECT_EQ(Picture(kIdImgWizard), kPicWizard);
    EXPECT_EQ(Picture(kIdImgLogoWB), kPicLogoWB);
}

// The header is made of panels kIdPlColumn0+n with splitters kIdSptColumn0+n. Each cell is its
// column width less the splitter, and splitter n starts where column n ends less the splitter.
// With widths 20 and 150 and a 4-pixel splitter, splitter 1 would start at 20 + 150 − 4 = 166.
TEST_F(MainFormTest, HeaderAndColumnWidths) {
    const char* captions[] = {"",      "Driver", "Status", "Available Version", "Installed Version",
                              "Reboot"};
    int others = 0; // the widths of the columns before the last
    for (int column = 0; column < kColumns - 1; ++column) {
        EXPECT_EQ(ListView_GetColumnWidth(form_.ListView(), column), kColumnWidths[column])
            << column;
        const RECT cell = ChildBounds(Control(kIdPlColumn0 + column));
        EXPECT_EQ(cell.right - cell.left, kColumnWidths[column] - kSplitterWidth) << column;
        const RECT splitter = ChildBounds(Control(kIdSptColumn0 + column));
        EXPECT_EQ(splitter.left, others + kColumnWidths[column] - kSplitterWidth) << column;
        others += kColumnWidths[column];
    }
    for (int column = 0; column < kColumns; ++column)
        EXPECT_EQ(uidriver::TextOf(Control(kIdPlColumn0 + column)), captions[column]);
    // The last column and its header cell fill the rest of the list's width.
    const int last = kColumns - 1;
    // LastColumnWidth takes the sum of the other widths and the row count, so the same call
    // predicts both the six-row and the scrolling width.
    EXPECT_EQ(ListView_GetColumnWidth(form_.ListView(), last),
              LastColumnWidth(others, static_cast<int>(items_.size())));
    const RECT lastCell = ChildBounds(Control(kIdPlColumn0 + last));
    EXPECT_EQ(lastCell.left, others);
    EXPECT_EQ(lastCell.right, kListViewBox.width);
    // Twelve rows need the vertical scroll bar: the last column leaves room for it.
    items_.resize(kScrollBarRows, MakeItem("9", "More", "1.0", ""));
    form_.FillItemList(items_, 1);
    const int narrowed = ListView_GetColumnWidth(form_.ListView(), last);
    EXPECT_EQ(narrowed, LastColumnWidth(others, kScrollBarRows));
    // The narrowed last column plus the system's vertical scroll bar width must fit in the list.
    EXPECT_LE(others + narrowed + GetSystemMetrics(SM_CXVSCROLL), kListViewBox.width);
    EXPECT_EQ(uidriver::TextOf(Control(kIdPlColumn0 + 1)), "Utility");
}

TEST_F(MainFormTest, ColumnResizingByTheSplitters) {
    struct Case {
        const char* name;
        int splitter;
        int drag;
        int moved; // pixels the third column takes from the last one
    };
    // moved is the expected change in column 2. A drag wider than the last column can give changes
    // nothing, and splitter 0 never resizes anything.
    const Case cases[] = {
        {"narrower gives the last column room", 2, -20, -20},
        {"wider takes it back from the last column", 2, 30, 30},
        {"wider than the last column allows: no change", 2, 200, 0},
        {"the first splitter changes nothing", 0, 10, 0},
    };
    const int last = kColumns - 1;
    for (const Case& c : cases) {
        form_.FillItemList();
        const int freshLast = ListView_GetColumnWidth(form_.ListView(), last);
        // Reset the columns as a fresh fill leaves them.
        HWND splitter = Control(kIdSptColumn0 + c.splitter);
        // The drag is posted as press, move and release inside splitter c.splitter, at x = 1 then
        // x = 1 + drag with y = 5. Pump then delivers the three messages in order.
        PostMessageA(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 5));
        PostMessageA(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1 + c.drag, 5));
        PostMessageA(splitter, WM_LBUTTONUP, 0, MAKELPARAM(1 + c.drag, 5));
        Pump();
        EXPECT_EQ(ListView_GetColumnWidth(form_.ListView(), 2), kColumnWidths[2] + c.moved)
            << c.name;
        // The last column gives up or gains exactly what column 2 takes, so the columns' total
        // width is kept.
        EXPECT_EQ(ListView_GetColumnWidth(form_.ListView(), last), freshLast - c.moved) << c.name;
        // Put the column back for the next case.
        ListView_SetColumnWidth(form_.ListView(), 2, kColumnWidths[2]);
    }
}

TEST_F(MainFormTest, ButtonsListAndAnimationPerRunState) {
    struct Case {
        const char* name;
        RunState state;
        int goPicture;
        bool goEnabled;
        int cancelPicture;
        bool cancelEnabled;
        bool listEnabled, animation, message;
    };
    const Case cases[] = {
        {"selecting", RunState::Selecting, kPicGoUp, true, kPicCancelDis, false, true, false, true},
        {"installing", RunState::Installing, kPicStopUp, true, kPicCancelUp, true, false, true,
         false},
        {"paused", RunState::Paused, kPicContUp, true, kPicCancelUp, true, true, true, false},
        // Finishing keeps the pictures of the state before (paused here).
        {"finishing", RunState::Finishing, kPicContUp, false, kPicCancelUp, false, false, false,
         true},
        {"finished changes nothing", RunState::Finished, kPicContUp, false, kPicCancelUp, false,
         false, false, true},
    };
    // The cases run in this order, so Finishing is reached from Paused and keeps Paused's Continue
    // and Cancel pictures. Finished then repeats what Finishing left.
    for (const Case& c : cases) {
        SetState(c.state);
        EXPECT_EQ(Picture(kIdImgGo), c.goPicture) << c.name;
        EXPECT_EQ(IsWindowEnabled(Control(kIdImgGo)) != 0, c.goEnabled) << c.name;
        EXPECT_EQ(Picture(kIdImgCancel), c.cancelPicture) << c.name;
        EXPECT_EQ(IsWindowEnabled(Control(kIdImgCancel)) != 0, c.cancelEnabled) << c.name;
        EXPECT_EQ(IsWindowEnabled(Control(kIdPlListView)) != 0, c.listEnabled) << c.name;
        EXPECT_EQ(IsWindowVisible(Control(kIdAniInstalling)) != 0, c.animation) << c.name;
        EXPECT_EQ(IsWindowVisible(Control(kIdLblMessage)) != 0, c.message) << c.name;
        // The close button's picture stays the same in every state.
        EXPECT_EQ(Picture(kIdImgClose), kPicCloseUp) << c.name;
    }
    // Selecting with nothing ticked: Go is greyed out.
    for (size_t row = 0; row < items_.size(); ++row)
        form_.SetTicked(row, false);
    SetState(RunState::Selecting);
    EXPECT_EQ(Picture(kIdImgGo), kPicGoDis);
    EXPECT_FALSE(IsWindowEnabled(Control(kIdImgGo)));
    EXPECT_EQ(form_.CheckedCount, 0);
}

TEST_F(MainFormTest, ProgressText) {
    // The progress text is RunPosition over CheckedCount, so 3 and 7 read "3/7".
    form_.RunPosition = 3;
    form_.CheckedCount = 7;
    form_.ShowProgress(true);
    EXPECT_TRUE(IsWindowVisible(Control(kIdLblPercent)));
    EXPECT_EQ(uidriver::TextOf(Control(kIdLblPercent)), "3/7");
    form_.ShowProgress(false);
    EXPECT_FALSE(IsWindowVisible(Control(kIdLblPercent)));
}

// Go first asks about reboots in a dialog. A second thread waits up to 15000 ms for that dialog in
// this process, reads its question and clicks the answer, while this thread pumps until it is
// done. No comes first, then Yes.
TEST_F(MainFormTest, GoAsksAboutRebootsThenRunsPausesAndCancels) {
    int starts = 0, confirms = 0;
    form_.onStartRun = [&starts] { ++starts; };
    // Always confirms, counting how many times the form asks.
    form_.onConfirmCancel = [&confirms] { return ++confirms > 0; };
    for (const int answer : {kIdDlgImgNo, kIdDlgImgYes}) {
        std::string question;
        std::atomic<bool> answered{false};
        std::thread driver([&] {
            HWND dialog = uidriver::WaitForWindow(
                {kDialogClass, kDialogCaption, GetCurrentProcessId()}, 15000);
            if (dialog) {
                question = uidriver::TextOf(uidriver::FindControl(dialog, kIdDlgLblMessage));
                uidriver::ClickControl(uidriver::FindControl(dialog, answer));
            }
            // Set even when no dialog appeared, so the pump loop ends and the empty question fails
            // the check below instead of hanging.
            answered = true;
        });
        uidriver::ClickControl(Control(kIdImgGo));
        PumpUntil([&] { return answered.load(); });
        driver.join();
        Pump();
        // Chipset is the only ticked item with Install.Reboot "1", which gives the count of 1 in
        // the question.
        EXPECT_EQ(question, "Number of Reboots after the installation:1   \nInstall now?");
    }
    EXPECT_EQ(starts, 1) << "only Yes starts the run";
    EXPECT_EQ(form_.State(), RunState::Installing);
    // Starting the run writes Selected: "1" for ticked row 0 and "0" for unticked row 2.
    EXPECT_EQ(items_[0].Selected, "1");
    EXPECT_EQ(items_[2].Selected, "0");

    // While installing, Go pauses, and pressing it again continues.
    uidriver::ClickControl(Control(kIdImgGo));
    Pump();
    EXPECT_EQ(form_.State(), RunState::Paused);
    uidriver::ClickControl(Control(kIdImgGo));
    Pump();
    EXPECT_EQ(form_.State(), RunState::Installing);

    // CurrentItem is set so the cancel's reset to -1 can be seen.
    form_.CurrentItem = 1;
    uidriver::ClickControl(Control(kIdImgCancel));
    Pump();
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(form_.State(), RunState::Selecting);
    EXPECT_EQ(form_.CurrentItem, -1);
    EXPECT_EQ(Picture(kIdImgGo), kPicGoUp);
    EXPECT_EQ(uidriver::ListViewRowCount(form_.ListView()), 6);
}

TEST_F(MainFormTest, HintsInTheMessageArea) {
    struct Case {
        const char* name;
        RunState state;
        int control;
        // The Pause and Continue cases leave the message alone.
        const char* hint; // null: the message stays
        int picture;
    };
    const Case cases[] = {
        {"Go while selecting", RunState::Selecting, kIdImgGo, "Start to install the selected items",
         kPicGoOver},
        {"minimise", RunState::Selecting, kIdImgMini, "Minimize the window", kPicMiniOver},
        {"close", RunState::Selecting, kIdImgClose, "Close this application", kPicCloseOver},
        {"Cancel while installing", RunState::Installing, kIdImgCancel, "Abort the installation",
         kPicCancelOver},
        {"Pause while installing", RunState::Installing, kIdImgGo, nullptr, kPicStopOver},
        {"Continue while paused", RunState::Paused, kIdImgGo, nullptr, kPicContOver},
    };
    for (const Case& c : cases) {
        SetState(c.state);
        // Start from the background, wherever the pointer was.
        uidriver::HoverControl(Control(kIdImgBg));
        Pump();
        // A marker text that a control without a hint must leave in place.
        form_.ShowMessageText("before");
        uidriver::HoverControl(Control(c.control));
        Pump();
        EXPECT_EQ(Message(), c.hint ? c.hint : "before") << c.name;
        EXPECT_EQ(Picture(c.control), c.picture) << c.name;
        // Back over the background: the pictures and, while selecting, the status return.
        uidriver::HoverControl(Control(kIdImgBg));
        Pump();
        // Leaving the control swaps its hover picture back to another face.
        EXPECT_NE(Picture(c.control), c.picture) << c.name;
        if (c.state == RunState::Selecting) {
            EXPECT_EQ(Message(), kSelectAndGoText) << c.name;
        }
    }
}

TEST_F(MainFormTest, PointingAtARowShowsItsDescription) {
    RECT rect{};
    ASSERT_TRUE(uidriver::ListViewRowRect(form_.ListView(), 1, rect));
    // The move is posted straight to the list at a point in row 1's title cell, which is Audio
    // Driver.
    PostMessageA(form_.ListView(), WM_MOUSEMOVE, 0,
                 MAKELPARAM(rect.left + 100, (rect.top + rect.bottom) / 2));
    Pump();
    EXPECT_EQ(Message(), "About Audio Driver");
    uidriver::HoverControl(Control(kIdImgBg));
    Pump();
    EXPECT_EQ(Message(), kSelectAndGoText);
}

TEST_F(MainFormTest, TickingByClicksAndTheSpaceKey) {
    // These are the fixture's ticks, matching kFixtureRows.
    const std::vector<bool> initial = {true, true, false, false, false, true};
    ASSERT_EQ(Ticks(), initial);

    ClickRow(2); // LAN Driver: ticked by a click on its title
    EXPECT_TRUE(Ticks()[2]);
    ClickRow(2, true); // and unticked by a click on its check box
    EXPECT_FALSE(Ticks()[2]);
    // Row 3 is not installable, so neither a box click nor a title click changes it.
    ClickRow(3, true); // not installable: no change
    ClickRow(3);
    EXPECT_FALSE(Ticks()[3]);
    ClickRow(4); // its prerequisite cannot be installed: no change
    EXPECT_FALSE(Ticks()[4]);
    // Only the two accepted LAN clicks reach the callback. Refused clicks report nothing.
    const std::vector<std::pair<size_t, bool>> changes = {{2, true}, {2, false}};
    EXPECT_EQ(tickChanges_, changes);

    // The space key toggles the focused row.
    ListView_SetItemState(form_.ListView(), 0, LVIS_FOCUSED | LVIS_SELECTED,
                          LVIS_FOCUSED | LVIS_SELECTED);
    SetFocus(form_.ListView());
    // Row 0 is focused and ticked, so a space press and release should untick it.
    PostMessageA(form_.ListView(), WM_KEYDOWN, VK_SPACE, 0);
    PostMessageA(form_.ListView(), WM_KEYUP, VK_SPACE, 0);
    Pump();
    EXPECT_FALSE(Ticks()[0]);

    // Unticking everything greys Go out.
    ClickRow(1);
    ClickRow(5);
    EXPECT_EQ(Picture(kIdImgGo), kPicGoDis);

    // While installing, clicks change nothing.
    SetState(RunState::Installing);
    ClickRow(2);
    EXPECT_FALSE(Ticks()[2]);
}

TEST_F(MainFormTest, MessagesScrollWhenTheyDoNotFit) {
    const RECT area = ChildBounds(Control(kIdPlMessage));
    HWND label = Control(kIdLblMessage);
    // The @ signs are dropped from the shown text.
    form_.ShowMessageText("Short @status@ text");
    EXPECT_EQ(Message(), "Short status text");
    RECT at = ChildBounds(label);
    EXPECT_EQ(at.top, 0);
    // A text that fits keeps the label at the area's top and at the area's full height.
    EXPECT_EQ(at.bottom - at.top, area.bottom - area.top) << "a short text fills the area";

    std::string longText;
    // Six sentences wrap to a label taller than the area, which the ASSERT_GT requires.
    for (int line = 1; line <= 6; ++line)
        longText += "Line " + std::to_string(line) + " of a message that has to wrap. ";
    form_.ShowMessageText(longText);
    at = ChildBounds(label);
    const int height = at.bottom - at.top;
    const int areaHeight = area.bottom - area.top;
    ASSERT_GT(height, areaHeight);
    // Each tick of the scrolling timer moves the text up a step until its end is a margin above
    // the area's bottom; the next tick puts it back at the top.
    int lowest = 0, steps = 0;
    // The loop is capped at 500 ticks so a scroll that never returns to the top fails rather than
    // looping forever. lowest starts at 0, so each top must be one step below the one before.
    for (; steps < 500; ++steps) {
        SendMessageA(form_.Window(), WM_TIMER, kMessageTimerId, 0);
        const int top = ChildBounds(label).top;
        if (top == 0)
            break;
        EXPECT_EQ(top, lowest - kMessageStepPixels);
        lowest = top;
    }
    // The scroll stops at the first step whose text end is more than the margin above the area's
    // bottom. With a label of 120, an area of 40, a margin of 5 and steps of 2, top −86 gives 120
    // − 40 − 86 + 5 < 0 but −84 would not.
    EXPECT_LT(height - areaHeight + lowest + kMessageEndMargin, 0);
    EXPECT_GE(height - areaHeight + lowest + kMessageStepPixels + kMessageEndMargin, 0);

    // The same text again does not restart the scrolling.
    SendMessageA(form_.Window(), WM_TIMER, kMessageTimerId, 0);
    SendMessageA(form_.Window(), WM_TIMER, kMessageTimerId, 0);
    form_.ShowMessageText(longText);
    EXPECT_EQ(ChildBounds(label).top, -2 * kMessageStepPixels);
}

TEST_F(MainFormTest, ScreenshotAtTheDisplaysColourDepth) {
    const int depth = form_.ColourDepth();
    // At 8 bits or fewer the list background is expected to be white, and otherwise light grey.
    const COLORREF panel = depth <= 8 ? RGB(255, 255, 255) : RGB(0xEB, 0xEB, 0xEB);
    EXPECT_EQ(ListView_GetBkColor(form_.ListView()), panel);
    RECT rect{};
    uidriver::ListViewRowRect(form_.ListView(), 1, rect);
    // Pointing at row 1 puts its description in the message area for the screenshot.
    PostMessageA(form_.ListView(), WM_MOUSEMOVE, 0,
                 MAKELPARAM(rect.left + 100, (rect.top + rect.bottom) / 2));
    Pump();
    const std::string path =
        SaveTestScreenshot(form_.Window(), "drovane-main-" + std::to_string(depth) + "bit");
    EXPECT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());

    // A run in progress: the busy animation over the message area and the progress text.
    form_.SetAnimationClip(
        SampleCdFile(depth <= 4 ? "Bin/Drovane/16copy.avi" : "Bin/Drovane/copy.avi"));
    form_.CurrentItem = 1;
    form_.RunPosition = 2;
    SetState(RunState::Installing);
    form_.ShowProgress(true);
    EXPECT_TRUE(IsWindowVisible(Control(kIdAniInstalling)));
    // Rows 0, 1 and 5 are ticked, so CheckedCount is 3 and RunPosition 2 reads "2/3".
    EXPECT_EQ(uidriver::TextOf(Control(kIdLblPercent)), "2/3");
    EXPECT_FALSE(
        SaveTestScreenshot(form_.Window(), "drovane-installing-" + std::to_string(depth) + "bit")
            .empty());
}

} // namespace
