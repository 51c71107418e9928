// Ticking with dependency codes on the real window: clicks on the list's rows and check boxes,
// the selection rules behind them, the questions in the installer's own dialog and the notices.
#include "installer/catalogue/prerequisites.h"
#include "installer/core/form_selection_view_win.h"
#include "installer/engine/selection.h"
#include "installer/ui/drovane_dialog_win.h"
#include "installer/ui/main_form_win.h"
#include "installer/ui/skin_ids.h"
#include "tests/installer/ui/skin_test_support_win.h"
#include "tools/uidriver/ui_driver.h"

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Answers the dialog's questions from another thread, as a user would, until stopped.
class DialogAnswerer {
public:
    explicit DialogAnswerer(std::vector<bool> answers)
        : answers_(std::move(answers)), thread_([this] { Run(); }) {}
    ~DialogAnswerer() {
        stop_ = true;
        thread_.join();
    }
    std::vector<std::string> questions;

private:
    void Run() {
        while (!stop_) {
            HWND dialog =
                uidriver::WaitForWindow({kDialogClass, kDialogCaption, GetCurrentProcessId()}, 200);
            if (!dialog || !IsWindowVisible(dialog))
                continue;
            questions.push_back(uidriver::TextOf(uidriver::FindControl(dialog, kIdDlgLblMessage)));
            const bool yes = next_ < answers_.size() && answers_[next_];
            ++next_;
            uidriver::ClickControl(uidriver::FindControl(dialog, yes ? kIdDlgImgYes : kIdDlgImgNo));
            while (!stop_ && IsWindow(dialog) && IsWindowVisible(dialog))
                Sleep(20);
        }
    }
    std::vector<bool> answers_;
    size_t next_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// 'P' needs installation, 'U' up to date, 'X' cannot be installed here and is missing.
ITEM MakeItem(const char* title, const char* dependency, char state) {
    ITEM item;
    item.Number = title;
    item.Title = title;
    item.Dependency = dependency;
    item.Version = "2.0";
    item.OldVersion = state == 'U' ? "2.0" : (state == 'P' ? "1.0" : "");
    item.Installable = state != 'X';
    item.Done = "0";
    return item;
}

struct ClickCase {
    const char* name;
    std::vector<ITEM> items;
    std::vector<int> clicks; // row numbers; negative: a click on row -n-1's check box
    std::vector<bool> answers;
    std::vector<bool> ticks;
    size_t questions;
    size_t notices;
};

class SelectionClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(SelectionClicks, TicksAndQuestions) {
    const ClickCase& c = GetParam();
    UseSampleCdLanguage();
    ItemList items = c.items;
    TFormOB form;
    ASSERT_TRUE(form.Create(GetModuleHandleA(nullptr)));
    std::vector<std::string> notices;
    SetNoticeSink([&notices](const std::string& text) { notices.push_back(text); });
    ConnectSelection(form, items);
    form.FillItemList(items, 0);
    form.ApplyWindowState();
    form.Show();
    Pump();
    // Start from no ticks, as the user sees after unticking everything by hand.
    for (size_t row = 0; row < items.size(); ++row)
        form.SetTicked(row, false);

    DialogAnswerer answerer(c.answers);
    for (int click : c.clicks) {
        const int row = click < 0 ? -click - 1 : click;
        RECT rect{};
        ASSERT_TRUE(uidriver::ListViewRowRect(form.ListView(), row, rect));
        POINT at{rect.left + 100, (rect.top + rect.bottom) / 2};
        if (click < 0) {
            for (at.x = rect.left; at.x < rect.left + 30; ++at.x) {
                LVHITTESTINFO hit{};
                hit.pt = at;
                ListView_HitTest(form.ListView(), &hit);
                if (hit.flags & LVHT_ONITEMSTATEICON)
                    break;
            }
        }
        uidriver::ClickAt(form.ListView(), at);
        Pump(300);
    }
    std::vector<bool> ticks;
    for (size_t row = 0; row < items.size(); ++row)
        ticks.push_back(form.IsTicked(row));
    EXPECT_EQ(ticks, c.ticks) << c.name;
    EXPECT_EQ(answerer.questions.size(), c.questions) << c.name;
    EXPECT_EQ(notices.size(), c.notices) << c.name;
    SetNoticeSink(nullptr);
}

const ClickCase kCases[] = {
    {"a tick pulls in the prerequisite that needs installation",
     {MakeItem("Video", "0x20", 'P'), MakeItem("Chipset", "0x2F", 'P'),
      MakeItem("LAN", "0x40", 'P')},
     {0},
     {},
     {true, true, false},
     0,
     0},
    {"a chain goes one step per tick",
     {MakeItem("A", "0x20", 'P'), MakeItem("B", "0x2F,0x30", 'P'), MakeItem("C", "0x3F", 'P')},
     {0},
     {},
     {true, true, false},
     0,
     0},
    {"unticking a prerequisite asks; No ticks it again",
     {MakeItem("Video", "0x20", 'P'), MakeItem("Chipset", "0x2F", 'P')},
     {0, -2},
     {false},
     {true, true},
     1,
     0},
    {"unticking a prerequisite asks; Yes leaves it unticked",
     {MakeItem("Video", "0x20", 'P'), MakeItem("Chipset", "0x2F", 'P')},
     {0, -2},
     {true},
     {true, false},
     1,
     0},
    {"a prerequisite that cannot be installed here blocks the click",
     {MakeItem("Video", "0x20", 'P'), MakeItem("Chipset", "0x2F", 'X')},
     {0},
     {},
     {false, false},
     0,
     0},
    // The fill reports each row whose check meets the bad code once (three rows, not one box
    // per comparison), and the click's own walk meets it once more.
    {"an unconvertible code is reported once per row and fill, and by the click",
     {MakeItem("Video", "zz", 'P'), MakeItem("Chipset", "0x2F", 'P'), MakeItem("LAN", "0x2A", 'P')},
     {1},
     {},
     {false, true, false},
     0,
     4},
};

INSTANTIATE_TEST_SUITE_P(Table, SelectionClicks, ::testing::ValuesIn(kCases));

} // namespace
