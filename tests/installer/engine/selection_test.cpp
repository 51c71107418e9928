// Ticking items with dependency codes, driven like clicks on the list's rows: which ticks follow,
// which questions are asked, and the row hints.
#include "common/language_service.h"
#include "installer/catalogue/prerequisites.h"
#include "installer/engine/selection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The window's side: check boxes, a question dialog answering from a script (No once the script
// runs out, as closing the dialog does), and a notice box; everything asked is recorded.
class ScriptedView : public SelectionView {
public:
    // ticks holds one '0' or '1' per row in list order; answers are handed out one per question,
    // in the order asked.
    ScriptedView(std::string ticks, std::vector<bool> answers)
        : ticks_(std::move(ticks)), answers_(std::move(answers)) {}

    // at() throws std::out_of_range for a row outside the string, so a call about a row beyond the
    // list fails the test instead of reading past the end.
    bool IsTicked(size_t index) const override { return ticks_.at(index) == '1'; }
    void SetTicked(size_t index, bool ticked) override { ticks_.at(index) = ticked ? '1' : '0'; }
    // The question is recorded before the answer is chosen and the counter moves on even past the
    // script's end, so every extra question is kept and answered No.
    bool AskYesNo(const std::string& question) override {
        questions.push_back(question);
        bool yes = next_ < answers_.size() && answers_[next_];
        ++next_;
        // Runs while the question counts as open, letting a test click rows as a user could with
        // the dialog still showing.
        if (duringQuestion)
            duringQuestion();
        return yes;
    }
    void Notice(const std::string& text) override { notices.push_back(text); }

    const std::string& Ticks() const { return ticks_; }

    std::vector<std::string> questions;
    std::vector<std::string> notices;
    std::function<void()> duringQuestion;

private:
    std::string ticks_;
    std::vector<bool> answers_;
    size_t next_ = 0;
};

// Item states: 'P' needs installation (outdated), 'U' up to date, 'N' not installed, 'D' needs
// installation but has run already, 'X' cannot be installed here and is missing.
ITEM MakeItem(const std::string& title, const std::string& dependency, char state) {
    ITEM item;
    item.Title = title;
    item.Dependency = dependency;
    item.Done = state == 'D' ? "1" : "0";
    item.Version = "2.0";
    // An up-to-date item has an old version equal to its version 2.0; every other state gets the
    // older 1.0, which N and X then clear.
    item.OldVersion = state == 'U' ? "2.0" : "1.0";
    if (state == 'N' || state == 'X')
        item.OldVersion.clear();
    item.Installable = state != 'X';
    return item;
}

// Rebuilds the English untick question: heading line, one title per line, a blank line, then the
// question; for {"A", "C"} that is the heading, "A\n", "C\n", "\n" and the closing question.
std::string UntickQuestion(const std::vector<std::string>& titles) {
    std::string text = "Please install this item before installing the following drivers\n";
    for (const std::string& title : titles)
        text += title + "\n";
    return text + "\nAre you sure to cancel this item?";
}

struct ItemSpec {
    const char* title;
    const char* dependency;
    char state;
};

// ticks is the check boxes before the first click, clicks the rows clicked in turn, answers the
// scripted replies, and expectedTicks the boxes after the last click.
struct ClickCase {
    const char* name;
    std::vector<ItemSpec> items;
    const char* ticks;
    std::vector<size_t> clicks;
    std::vector<bool> answers;
    const char* expectedTicks;
    std::vector<std::vector<std::string>> questions; // the dependents' titles of each question
    std::vector<std::string> notices;
};

// Each case is checked only by its final ticks, questions and notices; in the first case ticking A
// ticks B and D but leaves C, which is up to date, unticked.
const ClickCase kClickCases[] = {
    {"a tick pulls in the prerequisites that need installation",
     {{"A", "0x20", 'P'}, {"B", "0x2F", 'P'}, {"C", "0x25", 'U'}, {"D", "0x2A", 'N'}},
     "0000",
     {0},
     {},
     "1101",
     {},
     {}},
    {"unrelated and equal codes are left alone",
     {{"A", "0x21", 'P'}, {"B", "0x31", 'P'}, {"C", "0x21", 'P'}},
     "000",
     {0},
     {},
     "100",
     {},
     {}},
    {"a chain goes one step per tick",
     {{"A", "0x20", 'P'}, {"B", "0x2F,0x30", 'P'}, {"C", "0x3F", 'P'}},
     "000",
     {0},
     {},
     "110",
     {},
     {}},
    {"ticking the middle of a chain ticks its own prerequisite",
     {{"A", "0x20", 'P'}, {"B", "0x2F,0x30", 'P'}, {"C", "0x3F", 'P'}},
     "000",
     {1},
     {},
     "011",
     {},
     {}},
    {"the first related pair decides, so two items can need each other",
     {{"A", "0x21,0x3F", 'P'}, {"B", "0x31,0x2F", 'P'}},
     "00",
     {0, 0, 1, 1},
     {},
     "11",
     {},
     {}},
    {"unticking an item that ticked items depend on asks; No ticks it again",
     {{"A", "0x20", 'P'}, {"B", "0x2F", 'P'}},
     "11",
     {1},
     {false},
     "11",
     {{"A"}},
     {}},
    {"answering Yes leaves it unticked",
     {{"A", "0x20", 'P'}, {"B", "0x2F", 'P'}},
     "11",
     {1},
     {true},
     "10",
     {{"A"}},
     {}},
    {"the question names every ticked dependent that has not run, in list order",
     {{"A", "0x20", 'P'},
      {"B", "0x21", 'D'},
      {"C", "0x22", 'U'},
      {"D", "0x23", 'P'},
      {"E", "0x2F", 'P'}},
     "11101",
     {4},
     {true},
     "11100",
     {{"A", "C"}},
     {}},
    {"unticking an up-to-date item never asks",
     {{"A", "0x20", 'P'}, {"B", "0x2F", 'U'}},
     "11",
     {1},
     {},
     "10",
     {},
     {}},
    {"a row with a missing prerequisite it cannot install stays as it is",
     {{"A", "0x20", 'P'}, {"B", "0x2F", 'X'}, {"C", "0x31", 'P'}},
     "000",
     {0, 1, 2},
     {},
     "001",
     {},
     {}},
    {"a prerequisite of an item that has run is not ticked",
     {{"A", "0x20", 'D'}, {"B", "0x2F", 'P'}},
     "00",
     {0},
     {},
     "10",
     {},
     {}},
    {"a first code 0xff starts nothing, even with further codes",
     {{"A", "0xff,0x20", 'P'}, {"B", "0x2F", 'P'}},
     "00",
     {0},
     {},
     "10",
     {},
     {}},
    {"0xff is still a prerequisite of the codes 0xF0 to 0xFE",
     {{"A", "0xF0", 'P'}, {"B", "0xff", 'P'}},
     "00",
     {0},
     {},
     "11",
     {},
     {}},
    {"a negative code depends on every other code",
     {{"A", "-1", 'P'}, {"B", "0x21", 'P'}, {"C", "0x75", 'U'}, {"D", "12", 'N'}},
     "0000",
     {0},
     {},
     "1101",
     {},
     {}},
    {"an item that is its own prerequisite ticks and unticks without a question",
     {{"A", "0x21,0x2F", 'P'}},
     "0",
     {0, 0},
     {},
     "0",
     {},
     {}},
    {"its own unconvertible code is reported after the click has toggled",
     {{"A", "0xzz", 'P'}, {"B", "0x2F", 'P'}},
     "00",
     {0},
     {},
     "10",
     {},
     {"Dependency check error on item 0"}},
    {"a later unconvertible code stops the walk and keeps the ticks so far",
     {{"A", "0x20", 'P'}, {"B", "0x2F", 'P'}, {"C", "1,23", 'P'}, {"D", "0x2E", 'P'}},
     "0000",
     {0},
     {},
     "1100",
     {},
     {"Dependency check error on item 0"}},
    {"an unconvertible code stops the untick walk before any question",
     {{"A", "0x20", 'P'}, {"B", "zz", 'P'}, {"C", "0x2F", 'P'}},
     "111",
     {2},
     {},
     "110",
     {},
     {"Dependency check error on item 2"}},
    {"an unticked item with an unconvertible code is not compared when unticking",
     {{"A", "0x20", 'P'}, {"B", "zz", 'P'}, {"C", "0x2F", 'P'}},
     "101",
     {2},
     {false},
     "101",
     {{"A"}},
     {}},
};

TEST(Selection, ClicksFollowTheDependencyCodes) {
    for (const ClickCase& test : kClickCases) {
        SCOPED_TRACE(test.name);
        ItemList items;
        for (const ItemSpec& spec : test.items)
            items.push_back(MakeItem(spec.title, spec.dependency, spec.state));
        // The blocking row of each item is worked out once before any click and passed unchanged
        // to every toggle of that row.
        const std::vector<int> blocking = FindBlockingPrerequisites(items, nullptr);
        ScriptedView view(test.ticks, test.answers);
        // The re-entry flag shared by all clicks of a case; it must be back to false after the
        // last click.
        bool guard = false;
        // Clicks run in order on one view, so a later click sees what the earlier ones ticked; in
        // the case of two items needing each other, A, A, B, B ends with both ticked.
        for (size_t row : test.clicks)
            ToggleItemTick(items, row, blocking[row], guard, view);
        EXPECT_FALSE(guard);
        EXPECT_EQ(view.Ticks(), test.expectedTicks);
        std::vector<std::string> questions;
        // Expected questions are built from title lists so each case compares the full text, line
        // breaks included.
        for (const std::vector<std::string>& titles : test.questions)
            questions.push_back(UntickQuestion(titles));
        EXPECT_EQ(view.questions, questions);
        EXPECT_EQ(view.notices, test.notices);
    }
}

// A nested click while the untick question about B is open toggles C alone; the No answer ticks B
// again, so A, B and C end ticked and D does not.
TEST(Selection, AClickDuringTheQuestionOnlyToggles) {
    const ItemList items = {MakeItem("A", "0x20", 'P'), MakeItem("B", "0x2F", 'P'),
                            MakeItem("C", "0x30", 'P'), MakeItem("D", "0x3F", 'P')};
    ScriptedView view("1100", {false});
    bool guard = false;
    // While the question about B is open the user ticks C; its prerequisite D is not followed.
    view.duringQuestion = [&] { EXPECT_TRUE(ToggleItemTick(items, 2, -1, guard, view)); };
    EXPECT_TRUE(ToggleItemTick(items, 1, -1, guard, view));
    EXPECT_EQ(view.Ticks(), "1110");
    EXPECT_FALSE(guard);
}

// Row 1 of a one-item list is refused with false, and a change reported for row 5 ticks nothing
// and reports nothing; any view call about those rows would throw from at().
TEST(Selection, TickChangesAreOnlyFollowedForRowsOfTheList) {
    const ItemList items = {MakeItem("A", "0x20", 'P')};
    ScriptedView view("0", {});
    bool guard = false;
    EXPECT_FALSE(ToggleItemTick(items, 1, -1, guard, view));
    OnItemTickChanged(items, 5, true, view);
    EXPECT_EQ(view.Ticks(), "0");
    EXPECT_TRUE(view.notices.empty());
}

TEST(SingleItemStart, FirstPendingPrerequisiteAndQuestion) {
    const ItemList items = {MakeItem("Base", "0x2F", 'U'), MakeItem("Audio", "0x20", 'P'),
                            MakeItem("Chipset", "0x2E", 'N'), MakeItem("LAN", "0x2D", 'P')};
    // Audio's first pending prerequisite is Chipset at row 2, not installed, rather than Base at
    // row 0, which is up to date.
    EXPECT_EQ(FirstPendingPrerequisite(items, 1), 2);
    EXPECT_EQ(FirstPendingPrerequisite(items, 2), 1);
    // With only Base and Audio nothing is pending, since Base is up to date; an empty list also
    // gives -1.
    EXPECT_EQ(FirstPendingPrerequisite({items[0], items[1]}, 1), -1);
    EXPECT_EQ(FirstPendingPrerequisite({}, 0), -1);

    struct Case {
        const char* prerequisite;
        const char* item;
        const char* question;
    };
    // Placeholders inside titles are copied as written, and empty titles leave doubled spaces in
    // the sentence.
    const Case cases[] = {
        {"Chipset", "Audio",
         "You should install Chipset before installing Audio. Install Chipset now?"},
        {"Fix %2", "Audio %1",
         "You should install Fix %2 before installing Audio %1. Install Fix %2 now?"},
        {"", "", "You should install  before installing . Install  now?"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.question);
        EXPECT_EQ(InstallFirstQuestionText(test.prerequisite, test.item), test.question);
    }
}

// Wraps every text it is asked to translate in brackets, showing which parts of a message went
// through translation; the returned pointer stays valid only until the next call overwrites the
// static string.
const char* OV_STDCALL Bracketed(const char* english) {
    static std::string shown;
    shown = std::string("[") + english + "]";
    return shown.c_str();
}

class TranslatedTexts : public ::testing::Test {
protected:
    // Every test of this fixture sees bracketed translations; TearDown installs an empty set so
    // later tests get plain texts again.
    void SetUp() override {
        LanguageFunctions functions;
        functions.translateStr = Bracketed;
        InstallLanguageFunctions(functions);
    }
    void TearDown() override { InstallLanguageFunctions({}); }
};

TEST_F(TranslatedTexts, QuestionTranslatesItsTwoTextsButNotTheTitles) {
    const ItemList items = {MakeItem("Chipset", "0x20", 'P'), MakeItem("LAN", "0x21", 'P'),
                            MakeItem("Base", "0x2F", 'P')};
    ScriptedView view("111", {});
    // Unticking Base, on which the ticked Chipset and LAN depend, asks once; no answer is
    // scripted, so it reads as No and all three stay ticked.
    OnItemTickChanged(items, 2, false, view);
    ASSERT_EQ(view.questions.size(), 1u);
    EXPECT_EQ(view.questions[0], "[Please install this item before installing the following "
                                 "drivers]\nChipset\nLAN\n\n[Are you sure to cancel this item?]");
    EXPECT_EQ(view.Ticks(), "111");
}

TEST_F(TranslatedTexts, SingleItemQuestionFillsTheTranslatedText) {
    // The brackets enclose the whole sentence, names included.
    EXPECT_EQ(InstallFirstQuestionText("A", "B"),
              "[You should install A before installing B. Install A now?]");
}

TEST_F(TranslatedTexts, RowHints) {
    ItemList items = {MakeItem("Audio", "0x20", 'P'), MakeItem("Base", "0x2F", 'X'),
                      MakeItem("Video", "0x31", 'P')};
    for (ITEM& item : items)
        item.Description = item.Title + " driver";
    struct Case {
        const char* name;
        size_t row;
        int blocking;
        bool defaultDriver;
        const char* hint;
    };
    // A blocking row adds a line with the translated heading and that row's title; a row that
    // cannot be installed shows only the notice; the default-driver note goes in parentheses at
    // the end; a row beyond the list gives an empty hint.
    const Case cases[] = {
        {"description", 2, -1, false, "Video driver"},
        {"blocking prerequisite named", 0, 1, false,
         "Audio driver\n[Please install the following item(s) first:]Base"},
        {"not installable here", 1, -1, false,
         "[Drovane does not support the installation of Base. Please install this software "
         "from Support CD.]"},
        {"default driver note", 2, -1, true,
         "Video driver ([The driver in use now for this device is Windows default driver.])"},
        {"blocked on a default driver", 0, 1, true,
         "Audio driver\n[Please install the following item(s) first:]Base ([The driver "
         "in use now for this device is Windows default driver.])"},
        {"beyond the list", 3, -1, false, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case works on a copy so one case's default-driver flag does not carry into the
        // next.
        ItemList shown = items;
        if (test.row < shown.size())
            shown[test.row].IsDefaultDriver = test.defaultDriver;
        EXPECT_EQ(ItemHintText(shown, test.row, test.blocking), test.hint);
    }
}

} // namespace
