// Unattended runs: the exit code a deployment tool reads, and the arguments the resumed copy
// carries on so that it stays unattended after the restart.
#include "installer/core/unattended.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ITEM Item(const char* selected, const char* done) {
    ITEM item;
    item.Selected = selected;
    item.Done = done;
    return item;
}

// Within each case the priority runs like this: 1603 if any selected item has Done "2", even when
// a restart is asked for. Otherwise 3010 if a restart is requested, and otherwise 0. An unselected
// item's Done value is never looked at.
TEST(Unattended, ExitCodeOfARunThatReachedItsEnd) {
    struct Case {
        const char* name;
        ItemList items;
        bool restartRequested;
        int code;
    };
    // Selected "1" means ticked. Done "1" marks a completed item, and Done "2" marks a failed one.
    const Case cases[] = {
        {"all completed", {Item("1", "1"), Item("0", "0")}, false, 0},
        {"nothing ticked", {Item("0", "0")}, false, 0},
        {"a restart still needed", {Item("1", "1")}, true, 3010},
        {"an item failed", {Item("1", "1"), Item("1", "2")}, false, 1603},
        {"a failure outweighs the restart", {Item("1", "2")}, true, 1603},
        {"an unticked item's old failure does not count",
         {Item("0", "2"), Item("1", "1")},
         false,
         0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunExitCode(c.items, c.restartRequested), c.code) << c.name;
}

// The leading "00"/"01" argument is dropped. An -i switch keeps its case and comes first. The
// /quiet and /norestorepoint switches are lower-cased and put in a fixed order, with /quiet first.
// A /log value keeps its case and gets quotes when it contains a space.
TEST(Unattended, ResumedCopyKeepsTheSwitches) {
    struct Case {
        std::vector<std::string> args;
        const char* extra;
    };
    const Case cases[] = {
        {{"00"}, ""},
        {{"01", "-I7"}, "-I7"},
        {{"00", "/quiet"}, "/quiet"},
        {{"/QUIET", "00", "-i3"}, "-i3 /quiet"},
        {{"00", "/quiet", "/log=C:\\Logs\\run.log"}, "/quiet /log=C:\\Logs\\run.log"},
        {{"00", "/log=C:\\My Logs\\x-i.log"}, "\"/log=C:\\My Logs\\x-i.log\""},
        {{"00", "/NoRestorePoint", "/quiet"}, "/quiet /norestorepoint"},
    };
    // The message shows the expected text, so a failing case can be found by it.
    for (const Case& c : cases)
        EXPECT_EQ(ResumeExtraArguments(c.args), c.extra) << c.extra;
}

// The argument only picks which of the two answers is given. Both answers let the run continue
// without a user.
TEST(Unattended, QuestionsAreAnsweredSoThatTheRunGoesOn) {
    EXPECT_EQ(UnattendedQuestionAnswer(true), 6);  // IDYES
    EXPECT_EQ(UnattendedQuestionAnswer(false), 1); // IDOK
}

} // namespace
