// The action dialog under Wine: each question mode's texts, buttons and answers, the action
// choice's two answers and its close button, and the widening for a long translation. A second
// thread reads and clicks the dialog through the UI driver while the test's thread runs it.
#include "installer/ui/drovane_dialog_win.h"
#include "tests/installer/engine/call_window_win.h"

#include "tests/installer/ui/skin_test_support_win.h"
#include "tools/uidriver/ui_driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Upper limit in milliseconds for finding the dialog and for each pumping loop.
constexpr DWORD kWaitMs = 15000;

// What the driver thread saw before it answered.
struct Seen {
    bool found = false;
    std::string title, message;
    bool yes = false, no = false, ok = false, cancel = false, box = false, choice = false;
    // -1 until the driver reads the picture.
    int yesPicture = -1, hoverPicture = -1, restPicture = -1;
};

// Matches class, caption and this process id, so a dialog of another process with the same class
// and caption is not picked.
HWND WaitForDialog() {
    uidriver::WindowQuery query;
    query.className = kDialogClass;
    query.caption = kDialogCaption;
    query.processId = GetCurrentProcessId();
    return uidriver::WaitForWindow(query, kWaitMs);
}

// True only when the control exists and is visible, so a missing control reads as hidden.
bool VisibleControl(HWND dialog, int id) {
    HWND control = uidriver::FindControl(dialog, id);
    return control && IsWindowVisible(control);
}

int PictureOf(HWND control) {
    return static_cast<int>(SendMessageA(control, kMsgGetPictureId, 0, 0));
}

// Polls until the control shows the picture (posted input is handled in its own time).
int WaitForPicture(HWND control, int wanted) {
    // At most 200 rounds of 25 ms, about 5 s; the last picture read is returned so a failed
    // expectation shows what was displayed.
    for (int round = 0; round < 200 && PictureOf(control) != wanted; ++round)
        Sleep(25);
    return PictureOf(control);
}

// Reads titles, message and button visibility; only the Yes button's picture is taken.
void ReadDialog(HWND dialog, Seen& seen) {
    seen.found = true;
    seen.title = uidriver::TextOf(uidriver::FindControl(dialog, kIdDlgLabel1));
    seen.message = uidriver::TextOf(uidriver::FindControl(dialog, kIdDlgLblMessage));
    seen.yes = VisibleControl(dialog, kIdDlgImgYes);
    seen.no = VisibleControl(dialog, kIdDlgImgNo);
    seen.ok = VisibleControl(dialog, kIdDlgImgOK);
    seen.cancel = VisibleControl(dialog, kIdDlgImgCancel);
    seen.box = VisibleControl(dialog, kIdDlgScrollBox1);
    seen.choice = VisibleControl(dialog, kIdDlgGbConfig);
    seen.yesPicture = PictureOf(uidriver::FindControl(dialog, kIdDlgImgYes));
}

class DrovaneDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sample CD's language is set before Create so the dialog is built with those texts.
        UseSampleCdLanguage();
        ASSERT_TRUE(dialog_.Create(GetModuleHandleA(nullptr)));
    }

    // Asks on this thread; the driver thread reads the dialog, then clicks the button.
    int AskAndClick(const std::string& text, int mode, int buttonId, Seen& seen,
                    const char* screenshot = nullptr) {
        // The driver thread starts before AskQuestion because AskQuestion returns only once a
        // button is clicked; if the dialog never appears the thread leaves seen.found false.
        std::thread driver([&] {
            HWND dialog = WaitForDialog();
            if (!dialog)
                return;
            ReadDialog(dialog, seen);
            if (screenshot)
                SaveTestScreenshot(dialog, screenshot);
            uidriver::ClickControl(uidriver::FindControl(dialog, buttonId));
        });
        const int result = dialog_.AskQuestion(text, mode);
        // Joining before returning makes everything the driver wrote into seen visible to the
        // caller.
        driver.join();
        return result;
    }

    TDrovaneDialog dialog_;
};

TEST_F(DrovaneDialogTest, QuestionModesAndTheirAnswers) {
    struct Case {
        const char* name;
        int mode;
        int button;
        int result;
    };
    const Case cases[] = {
        {"Yes of Yes/No", kModeYesNo, kIdDlgImgYes, kAnswerYes},
        {"No of Yes/No", kModeYesNo, kIdDlgImgNo, kAnswerNo},
        {"close button of Yes/No", kModeYesNo, kIdDlgImgClose, kAnswerClose},
        {"OK", kModeOK, kIdDlgImgOK, kAnswerOK},
        {"close button of OK", kModeOK, kIdDlgImgClose, kAnswerClose},
    };
    for (const Case& c : cases) {
        Seen seen;
        const std::string text = std::string("Question: ") + c.name;
        EXPECT_EQ(AskAndClick(text, c.mode, c.button, seen), c.result) << c.name;
        ASSERT_TRUE(seen.found) << c.name;
        EXPECT_EQ(seen.title, "Drovane") << c.name;
        EXPECT_EQ(seen.message, text) << c.name;
        EXPECT_EQ(seen.yes, c.mode == kModeYesNo) << c.name;
        EXPECT_EQ(seen.no, c.mode == kModeYesNo) << c.name;
        EXPECT_EQ(seen.ok, c.mode == kModeOK) << c.name;
        EXPECT_FALSE(seen.cancel) << c.name;
        EXPECT_TRUE(seen.box) << c.name;
        EXPECT_FALSE(seen.choice) << c.name;
        // Each answer hides the dialog, so the same dialog_ is reused by the next case.
        EXPECT_FALSE(IsWindowVisible(dialog_.Window())) << c.name << ": hidden after the answer";
    }
}

TEST_F(DrovaneDialogTest, QuestionLooksAndOutline) {
    Seen seen;
    const std::string text = "Number of Reboots after the installation:2   \nInstall now?";
    ASSERT_EQ(AskAndClick(text, kModeYesNo, kIdDlgImgYes, seen, "dialog-question"), kAnswerYes);
    EXPECT_EQ(seen.yesPicture, kPicYesUp) << "the sample CD's cfg_yes_n.bmp";
    // The outline: the frame and caption are cut, the background's own corners too.
    GdiObject<HRGN> outline(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(dialog_.Window(), outline.get()), ERROR);
    HWND bg = uidriver::FindControl(dialog_.Window(), kIdDlgImgBg);
    POINT origin{0, 0};
    ClientToScreen(bg, &origin);
    RECT frame{};
    GetWindowRect(dialog_.Window(), &frame);
    const int dx = origin.x - frame.left, dy = origin.y - frame.top;
    EXPECT_FALSE(PtInRegion(outline.get(), dx - 1, dy + 20));
    EXPECT_FALSE(PtInRegion(outline.get(), dx, dy)) << "rounded corner";
    EXPECT_TRUE(PtInRegion(outline.get(), dx + 200, dy + 60));
    EXPECT_FALSE(PtInRegion(outline.get(), dx + 421, dy + 60));
}

TEST_F(DrovaneDialogTest, SingleItemModeTitle) {
    // A nonzero single-item number swaps the title from "Drovane" to "Setup Wizard".
    dialog_.SingleItemNumber = 7;
    Seen seen;
    AskAndClick("Install?", kModeOK, kIdDlgImgOK, seen);
    EXPECT_EQ(seen.title, "Setup Wizard");
}

// Hovering Yes must switch its picture to the hover one, moving to the background must switch it
// back, and No then ends the question.
TEST_F(DrovaneDialogTest, ButtonsChangeLookUnderTheMouse) {
    Seen seen;
    std::thread driver([&] {
        HWND dialog = WaitForDialog();
        if (!dialog)
            return;
        HWND yes = uidriver::FindControl(dialog, kIdDlgImgYes);
        uidriver::HoverControl(yes);
        seen.hoverPicture = WaitForPicture(yes, kPicYesOver);
        uidriver::HoverControl(uidriver::FindControl(dialog, kIdDlgImgBg));
        seen.restPicture = WaitForPicture(yes, kPicYesUp);
        uidriver::ClickControl(uidriver::FindControl(dialog, kIdDlgImgNo));
    });
    EXPECT_EQ(dialog_.AskQuestion("Hover", kModeYesNo), kAnswerNo);
    driver.join();
    EXPECT_EQ(seen.hoverPicture, kPicYesOver);
    EXPECT_EQ(seen.restPicture, kPicYesUp);
}

std::string MessageOf(HWND dialog) {
    return uidriver::TextOf(uidriver::FindControl(dialog, kIdDlgLblMessage));
}

bool WaitForMessage(HWND dialog, const std::string& text) {
    // At most 400 rounds of 25 ms, about 10 s.
    for (int round = 0; round < 400 && MessageOf(dialog) != text; ++round)
        Sleep(25);
    return MessageOf(dialog) == text;
}

TEST_F(DrovaneDialogTest, AskedFromTheRunLoopsThreadThroughTheWindowThread) {
    WindowThread window(CreateCallWindow());
    std::atomic<int> result{-1};
    Seen seen;
    std::thread worker([&] {
        // The second argument is what Ask returns once waits are given up, as the next test shows.
        result = window.Ask([this] { return dialog_.AskQuestion("From the worker", kModeYesNo); },
                            kAnswerClose);
    });
    std::thread driver([&] {
        HWND dialog = WaitForDialog();
        if (dialog) {
            ReadDialog(dialog, seen);
            uidriver::ClickControl(uidriver::FindControl(dialog, kIdDlgImgYes));
        }
    });
    // -1 means the worker has no answer yet; this thread pumps so the question can run on the call
    // window's thread.
    EXPECT_TRUE(PumpUntil([&] { return result.load() != -1; }, kWaitMs));
    worker.join();
    driver.join();
    EXPECT_EQ(result.load(), kAnswerYes);
    EXPECT_EQ(seen.message, "From the worker");
    DestroyWindow(window.Window());
}

// Without pumping, the worker is still waiting after 200 ms; GiveUpWaits releases it with its
// fallback, and every later Ask returns the fallback at once without running its function, hence
// No instead of Yes.
TEST_F(DrovaneDialogTest, AWaitingWorkerIsReleasedWhenTheProgramGivesUp) {
    WindowThread window(CreateCallWindow());
    std::atomic<int> result{-1};
    // Nobody pumps the window's messages: only giving up ends the worker's wait.
    std::thread worker([&] { result = window.Ask([] { return kAnswerYes; }, kAnswerClose); });
    Sleep(200);
    EXPECT_EQ(result.load(), -1);
    window.GiveUpWaits();
    worker.join();
    EXPECT_EQ(result.load(), kAnswerClose);
    EXPECT_EQ(window.Ask([] { return kAnswerYes; }, kAnswerNo), kAnswerNo) << "after giving up";
    DestroyWindow(window.Window());
}

// A question asked while another is open (the end-of-run timer or a call of the worker while
// the Cancel question waits) waits for the open one; each caller gets its own answer.
TEST_F(DrovaneDialogTest, AQuestionAskedWhileAnotherIsOpenWaitsForIt) {
    WindowThread window(CreateCallWindow());
    std::atomic<int> inner{-1};
    std::string shownWhileOuterOpen, outerTextSeen;
    std::thread driver([&] {
        HWND dialog = WaitForDialog();
        if (!dialog || !WaitForMessage(dialog, "Outer"))
            return;
        // Queues the inner question to the call window, whose messages this test's thread handles
        // while the outer question is open.
        window.Post([&] { inner = dialog_.AskQuestion("Inner", kModeOK); });
        Sleep(500);
        // Half a second after queueing, the message must still be the outer one.
        shownWhileOuterOpen = MessageOf(dialog);
        uidriver::ClickControl(uidriver::FindControl(dialog, kIdDlgImgYes));
        if (WaitForMessage(dialog, "Inner"))
            uidriver::ClickControl(uidriver::FindControl(dialog, kIdDlgImgOK));
    });
    const int outer = dialog_.AskQuestion("Outer", kModeYesNo);
    EXPECT_TRUE(PumpUntil([&] { return inner.load() != -1; }, kWaitMs));
    driver.join();
    EXPECT_EQ(shownWhileOuterOpen, "Outer") << "the second question took the open one's place";
    EXPECT_EQ(outer, kAnswerYes);
    EXPECT_EQ(inner.load(), kAnswerOK);
    DestroyWindow(window.Window());
}

// The action choice: modeless, so this thread pumps while the driver answers.
class ActionChoiceTest : public DrovaneDialogTest {
protected:
    // The counters show which callbacks the choice ran.
    void SetUp() override {
        DrovaneDialogTest::SetUp();
        dialog_.onStartInstallation = [this] { ++started_; };
        dialog_.onShowMainWindow = [this] { ++shown_; };
    }

    // Shows the choice for the tab; the driver reads it and clicks the given controls in turn.
    void ChooseAndPump(int tab, std::initializer_list<int> clicks, Seen& seen,
                       const char* screenshot = nullptr) {
        std::atomic<bool> done{false};
        std::vector<int> order(clicks);
        std::thread driver([&] {
            HWND dialog = WaitForDialog();
            if (dialog) {
                ReadDialog(dialog, seen);
                choice1_ = uidriver::TextOf(uidriver::FindControl(dialog, kIdDlgLblConfig1));
                choice2_ = uidriver::TextOf(uidriver::FindControl(dialog, kIdDlgLblConfig2));
                caption_ = uidriver::TextOf(uidriver::FindControl(dialog, kIdDlgGbConfig));
                if (screenshot)
                    SaveTestScreenshot(dialog, screenshot);
                for (int id : order)
                    uidriver::ClickControl(uidriver::FindControl(dialog, id));
            }
            done = true;
        });
        // The choice is modeless, so this returns at once and the loop below must pump for the
        // driver's clicks to be handled.
        dialog_.ShowActionChoice("English", tab);
        sawQuit_ = false;
        const DWORD end = GetTickCount() + kWaitMs;
        MSG message;
        // Pumps as the program's loop would, noting a request to end the program.
        while (!(done.load() && !IsWindowVisible(dialog_.Window())) &&
               static_cast<LONG>(GetTickCount() - end) < 0) {
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                // WM_QUIT is noted but not dispatched, and pumping continues so the dialog can
                // still hide.
                if (message.message == WM_QUIT) {
                    sawQuit_ = true;
                    continue;
                }
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
            // Sleeps up to 20 ms, waking early on any input.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        // Drains what is left, catching a WM_QUIT posted as the dialog closed.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            sawQuit_ = sawQuit_ || message.message == WM_QUIT;
        driver.join();
    }

    // Reads the radio button's state straight from the control, after the dialog has closed.
    bool Checked(int id) {
        return SendMessageA(uidriver::FindControl(dialog_.Window(), id), BM_GETCHECK, 0, 0) ==
               BST_CHECKED;
    }

    int started_ = 0, shown_ = 0;
    bool sawQuit_ = false;
    std::string choice1_, choice2_, caption_;
};

// OK on the first tab's default option starts the installation and shows the list, each once,
// without ending the program.
TEST_F(ActionChoiceTest, AutomaticInstallationStartsAndShowsTheList) {
    Seen seen;
    ChooseAndPump(0, {kIdDlgImgOK}, seen, "dialog-choice");
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(seen.ok);
    EXPECT_FALSE(seen.yes || seen.no || seen.box);
    EXPECT_TRUE(seen.choice);
    EXPECT_EQ(caption_, "Please select your action");
    EXPECT_EQ(choice1_, "Install drivers automatically from Drovane(recommended)");
    EXPECT_EQ(choice2_, "Customize the installations of drivers.");
    EXPECT_EQ(started_, 1);
    EXPECT_EQ(shown_, 1);
    EXPECT_FALSE(sawQuit_);
}

// The second tab's texts speak of utilities; clicking the second option's text and then OK shows
// the list without starting anything.
TEST_F(ActionChoiceTest, CustomisedInstallationOnlyShowsTheList) {
    Seen seen;
    // Clicking the second option's text checks its radio button.
    ChooseAndPump(1, {kIdDlgLblConfig2, kIdDlgImgOK}, seen);
    EXPECT_EQ(choice1_, "Install utilities automatically from Drovane(recommended)");
    EXPECT_EQ(choice2_, "Customize the installations of utilities.");
    EXPECT_TRUE(Checked(kIdDlgRbConfig2));
    EXPECT_FALSE(Checked(kIdDlgRbConfig1));
    EXPECT_EQ(started_, 0);
    EXPECT_EQ(shown_, 1);
    EXPECT_FALSE(sawQuit_);
}

// The close button runs neither callback and posts WM_QUIT.
TEST_F(ActionChoiceTest, CloseButtonEndsTheProgram) {
    Seen seen;
    ChooseAndPump(0, {kIdDlgImgClose}, seen);
    EXPECT_EQ(started_, 0);
    EXPECT_EQ(shown_, 0);
    EXPECT_TRUE(sawQuit_);
}

// Only the first choice's English text is replaced by a longer one; every other text passes
// through.
const char* LongFirstChoice(const char* english) {
    static const char* const kLong =
        "Install every driver of this board automatically with Drovane (recommended for most "
        "users)";
    return std::strcmp(english, "Install drivers automatically from Drovane(recommended)") == 0
               ? kLong
               : english;
}

// Traced with a need of 450: the box is 450 wide, the background 421 + 80 = 501, OK at 501 / 2 -
// 38 = 212, close at 461 and the frame 511.
TEST_F(ActionChoiceTest, LongTranslationWidensDialogBoxAndBackground) {
    UseSampleCdLanguage(LongFirstChoice);
    Seen seen;
    ChooseAndPump(0, {kIdDlgImgOK}, seen, "dialog-choice-wide");
    HWND window = dialog_.Window();
    const RECT label = ChildBounds(uidriver::FindControl(window, kIdDlgLblConfig1));
    const RECT box = ChildBounds(uidriver::FindControl(window, kIdDlgGbConfig));
    const RECT bg = ChildBounds(uidriver::FindControl(window, kIdDlgImgBg));
    const RECT ok = ChildBounds(uidriver::FindControl(window, kIdDlgImgOK));
    const RECT close = ChildBounds(uidriver::FindControl(window, kIdDlgImgClose));
    // The label's width minus 2 is taken as the text width the layout worked from.
    const int textWidth = label.right - label.left - 2;
    const int need = 10 + 15 + textWidth + 25;
    // Only a need above 370 widens anything, so a shorter text would make the later checks
    // meaningless.
    ASSERT_GT(need, 370);
    EXPECT_EQ(box.right - box.left, need);
    const int bgWidth = bg.right - bg.left;
    EXPECT_EQ(bgWidth, 421 + need - 370);
    EXPECT_EQ(ok.left, bgWidth / 2 - 76 / 2);
    EXPECT_EQ(close.left, bgWidth - 40);
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.right - frame.left, bgWidth + 10);
}

} // namespace
