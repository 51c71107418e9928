// How the command line selects the run mode, and where the work files are.
#include "installer/core/command_line.h"
#include "installer/core/work_file_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of a command-line table. StartPlanTable skips the tab check for Terminate rows, but the
// unattended table compares every field.
struct PlanCase {
    const char* name;
    std::vector<std::string> args;
    StartKind start;
    int tab;
    int singleItem;
    const char* title;
    std::vector<std::string> messages; // "W:" marks the command-line warning box
};

// Flattens each message to one string, prefixing "W:" for the warning box, so a row can state both
// the box kind and the text.
std::vector<std::string> Messages(const StartPlan& plan) {
    std::vector<std::string> texts;
    for (const StartMessage& message : plan.messages)
        texts.push_back((message.commandLineWarning ? "W:" : "") + message.text);
    return texts;
}

// In every row, the title is kWizard when any argument starts with -i (even an erroneous option or
// -i0), and kOrvo otherwise.
const char kOrvo[] = "Orvo Drovane";
const char kWizard[] = "Setup Wizard";

// The first argument of two or more characters that starts with 0 or 1 picks Normal or Resume, and
// its second character is the tab; further characters are ignored ("017" gives tab 1). A bad tab
// digit ("0x") or a one-character mode ends in Terminate. A digit outside 0–1 in Normal mode
// ("05") keeps going on tab 0 with a message. Resume accepts any tab digit ("17" gives 7).
const PlanCase kPlanCases[] = {
    {"drivers", {"00"}, StartKind::Normal, 0, 0, kOrvo, {}},
    {"utilities", {"01"}, StartKind::Normal, 1, 0, kOrvo, {}},
    {"no arguments", {}, StartKind::Normal, 0, 0, kOrvo, {"W:Command-line parameter error!!"}},
    {"only unknown arguments",
     {"hello", "/recover"},
     StartKind::Normal,
     0,
     0,
     kOrvo,
     {"W:Command-line parameter error!!"}},
    {"mode digit alone",
     {"0"},
     StartKind::Terminate,
     0,
     0,
     kOrvo,
     {"Parameter error: wanted 00 or 01, gotten 0"}},
    {"tab not a digit",
     {"0x"},
     StartKind::Terminate,
     0,
     0,
     kOrvo,
     {"Parameter error: wanted 00 or 01, gotten 0x"}},
    {"tab out of range",
     {"05"},
     StartKind::Normal,
     0,
     0,
     kOrvo,
     {"Parameter error: wanted 00 or 01, gotten 05"}},
    {"extra characters ignored", {"017"}, StartKind::Normal, 1, 0, kOrvo, {}},
    {"single item before the mode", {"-I12", "01"}, StartKind::Normal, 1, 12, kWizard, {}},
    {"first mode parameter wins", {"-i3", "10", "00"}, StartKind::Resume, 0, 3, kWizard, {}},
    {"resume utilities", {"11"}, StartKind::Resume, 1, 0, kOrvo, {}},
    {"resume keeps any tab digit", {"17"}, StartKind::Resume, 7, 0, kOrvo, {}},
    {"resume without tab digit",
     {"1"},
     StartKind::Terminate,
     0,
     0,
     kOrvo,
     {"Parameter error: wanted 00 or 01, gotten 1"}},
    {"item option without number",
     {"-ix", "00"},
     StartKind::Terminate,
     0,
     0,
     kWizard,
     {"Parameter error: wanted -i followed by an item number, gotten -ix"}},
    {"item option not at the start",
     {"x-i5", "00"},
     StartKind::Terminate,
     0,
     0,
     kWizard,
     {"Parameter error: wanted -i followed by an item number, gotten x-i5"}},
    {"item option empty",
     {"-i", "00"},
     StartKind::Terminate,
     0,
     0,
     kWizard,
     {"Parameter error: wanted -i followed by an item number, gotten -i"}},
    {"item number zero", {"00", "-i0"}, StartKind::Normal, 0, 0, kWizard, {}},
    {"only the first item option counts",
     {"-i4", "-iz", "00"},
     StartKind::Normal,
     0,
     4,
     kWizard,
     {}},
    {"empty argument skipped", {"", "01"}, StartKind::Normal, 1, 0, kOrvo, {}},
    {"item option error wins over a missing mode",
     {"-i?"},
     StartKind::Terminate,
     0,
     0,
     kWizard,
     {"Parameter error: wanted -i followed by an item number, gotten -i?"}},
    {"bad tab after the single item",
     {"-i3", "0"},
     StartKind::Terminate,
     0,
     3,
     kWizard,
     {"Parameter error: wanted 00 or 01, gotten 0"}},
};

// The unattended switches must never be taken for the options of today.
const PlanCase kUnattendedPlanCases[] = {
    {"quiet is not a mode",
     {"/quiet"},
     StartKind::Normal,
     0,
     0,
     kOrvo,
     {"W:Command-line parameter error!!"}},
    {"quiet with a mode", {"01", "/QUIET"}, StartKind::Normal, 1, 0, kOrvo, {}},
    {"a log path holding -i is no item option",
     {"00", "/log=C:\\Drivers-Inst\\x.log"},
     StartKind::Normal,
     0,
     0,
     kOrvo,
     {}},
    {"the item option beside a log path",
     {"/log=C:\\a-i.log", "-i4", "00"},
     StartKind::Normal,
     0,
     4,
     kWizard,
     {}},
};

// The unattended switches must not count as a mode or an item option, so these rows compare every
// plan field, including the tab.
TEST(CommandLine, UnattendedSwitchesLeaveThePlanAlone) {
    for (const PlanCase& test : kUnattendedPlanCases) {
        SCOPED_TRACE(test.name);
        StartPlan plan = PlanStart(test.args);
        EXPECT_EQ(plan.start, test.start);
        EXPECT_EQ(plan.selectedTab, test.tab);
        EXPECT_EQ(plan.singleItemNumber, test.singleItem);
        EXPECT_EQ(plan.title, test.title);
        EXPECT_EQ(Messages(plan), test.messages);
    }
    // The quiet switch is matched regardless of case but only in its slash form. LogCopyPath
    // returns the text after /LOG= and "" when there is none.
    EXPECT_TRUE(HasQuietSwitch({"00", "/Quiet"}));
    EXPECT_FALSE(HasQuietSwitch({"00", "-quiet"}));
    EXPECT_FALSE(HasQuietSwitch({"00"}));
    EXPECT_EQ(LogCopyPath({"00", "/LOG=C:\\My Logs\\run.log"}), "C:\\My Logs\\run.log");
    EXPECT_EQ(LogCopyPath({"00", "/quiet"}), "");
}

// Terminate rows leave selectedTab out of the comparison, because a plan that ends is not checked
// for a tab.
TEST(CommandLine, StartPlanTable) {
    for (const PlanCase& test : kPlanCases) {
        SCOPED_TRACE(test.name);
        StartPlan plan = PlanStart(test.args);
        EXPECT_EQ(plan.start, test.start);
        if (test.start != StartKind::Terminate) {
            EXPECT_EQ(plan.selectedTab, test.tab);
        }
        EXPECT_EQ(plan.singleItemNumber, test.singleItem);
        EXPECT_EQ(plan.title, test.title);
        EXPECT_EQ(Messages(plan), test.messages);
    }
}

// Only a single hyphen followed by exactly "recover", in any case, counts. A slash, no prefix, a
// longer word or a double hyphen does not.
TEST(CommandLine, RecoverSwitchNeedsAHyphen) {
    struct Case {
        std::vector<std::string> args;
        bool recover;
    };
    const Case cases[] = {
        {{"00", "-recover"}, true}, {{"-RECOVER", "00"}, true},   {{"00", "/recover"}, false},
        {{"00", "recover"}, false}, {{"00", "-recovery"}, false}, {{"00"}, false},
        {{"--recover"}, false},
    };
    for (const Case& test : cases) {
        // The trace label is the last argument, or "" for an empty list.
        SCOPED_TRACE(test.args.empty() ? "" : test.args.back());
        EXPECT_EQ(HasRecoverSwitch(test.args), test.recover);
    }
}

// A backslash is inserted only when the folder lacks a trailing one, so "C:\\" joined with the
// state file name gives "C:\\Oxcd_log.ini".
TEST(WorkFiles, JoinedWithOneBackslash) {
    EXPECT_EQ(JoinWorkFilePath("C:\\windows", kSetupIniName), "C:\\windows\\Oxcd_tmp.ini");
    EXPECT_EQ(JoinWorkFilePath("C:\\", kStateFileName), "C:\\Oxcd_log.ini");
    EXPECT_EQ(JoinWorkFilePath("D:\\WIN", kStateFileName), "D:\\WIN\\Oxcd_log.ini");
}

} // namespace
