// Command forming, number texts and finish-rule decisions of the install engine.
#include "installer/engine/finish_rules.h"
#include "installer/engine/launch_command.h"
#include "installer/engine/number_text.h"

#include <gtest/gtest.h>

namespace {

// The expected texts show how the command is formed: the root as given, then Bin\, then the item's
// Path, then the fixed setup program name, a blank and the switch text. The root keeps its own
// trailing backslash, so "C:\CD\" gives "C:\CD\Bin\...". The three switches appear as -s, -su and
// -a.
TEST(BuildItemCommand, JoinsRootBinItemFolderProgramAndSwitch) {
    ITEM item;
    item.Path = "Chipset\\";
    EXPECT_EQ(BuildItemCommand("C:\\CD\\", item, kInstallSwitch),
              "C:\\CD\\Bin\\Chipset\\OrvoSetup.exe -s");
    // A blank inside the folder is not quoted. The BlankInFolder split case below shows such a
    // command is still cut at the right blank.
    item.Path = "My Item\\";
    EXPECT_EQ(BuildItemCommand("D:\\", item, kUninstallSwitch),
              "D:\\Bin\\My Item\\OrvoSetup.exe -su");
    // The folder is appended as it stands: without its backslash the names run together.
    item.Path = "Audio";
    EXPECT_EQ(BuildItemCommand("E:\\", item, kDirectStartSwitch), "E:\\Bin\\AudioOrvoSetup.exe -a");
}

// One row of the split table: name becomes the gtest parameter name, and the other four fields are
// the expected parts of command.
struct SplitCase {
    const char* name;
    const char* command;
    const char* file;
    const char* parameters;
    const char* folder;
    const char* verb;
};

class SplitLaunchCommandTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLaunchCommandTest, Splits) {
    const SplitCase& c = GetParam();
    const LaunchParts parts = SplitLaunchCommand(c.command);
    EXPECT_EQ(parts.File, c.file);
    EXPECT_EQ(parts.Parameters, c.parameters);
    EXPECT_EQ(parts.Folder, c.folder);
    EXPECT_EQ(parts.Verb, c.verb);
}

// The folder runs through the last backslash, or through the drive colon when there is none, and
// the parameters start at the first blank after it. With neither a backslash nor a colon, the
// whole text, blank included, is the file and the folder is empty. A command ending in a backslash
// is a folder and gets the verb explore; every other case, including the empty one, gets open.
const SplitCase kSplitCases[] = {
    {"ItemInstaller", "C:\\CD\\Bin\\Chipset\\OrvoSetup.exe -s",
     "C:\\CD\\Bin\\Chipset\\OrvoSetup.exe", "-s", "C:\\CD\\Bin\\Chipset\\", "open"},
    {"BlankInFolder", "C:\\CD\\Bin\\My Item\\OrvoSetup.exe -s",
     "C:\\CD\\Bin\\My Item\\OrvoSetup.exe", "-s", "C:\\CD\\Bin\\My Item\\", "open"},
    {"SeveralParameters", "C:\\a b\\x.exe -s -q", "C:\\a b\\x.exe", "-s -q", "C:\\a b\\", "open"},
    {"NoParameters", "C:\\CD\\Bin\\Lan\\OrvoSetup.exe", "C:\\CD\\Bin\\Lan\\OrvoSetup.exe", "",
     "C:\\CD\\Bin\\Lan\\", "open"},
    {"EndsInBackslash", "C:\\CD\\Bin\\Lan\\", "C:\\CD\\Bin\\Lan\\", "", "C:\\CD\\Bin\\Lan\\",
     "explore"},
    {"NoBackslashIsAllFile", "OrvoSetup.exe -s", "OrvoSetup.exe -s", "", "", "open"},
    {"DriveOnly", "C:setup.exe", "C:setup.exe", "", "C:", "open"},
    {"ColonInParameters", "C:\\CD\\x.exe -log:on", "C:\\CD\\x.exe", "-log:on", "C:\\CD\\", "open"},
    // A backslash in the parameters makes them part of the file: they must hold none.
    {"BackslashInParameters", "C:\\a\\x.exe -f C:\\y", "C:\\a\\x.exe -f C:\\y", "",
     "C:\\a\\x.exe -f C:\\", "open"},
    {"Empty", "", "", "", "", "open"},
};

// Each case's name becomes its test name, so names must stay unique and hold only letters, digits
// and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Commands, SplitLaunchCommandTest, testing::ValuesIn(kSplitCases),
                         [](const testing::TestParamInfo<SplitCase>& info) {
                             return std::string(info.param.name);
                         });

// Accepted forms are decimal with an optional sign and surrounding blanks, and hex after $, 0x or
// 0X. Hex reads up to 32 bits and wraps into the signed range, so $FFFFFFFF gives -1. Leading
// zeros do not count, so 0x000000010 gives 16, while 0x1FFFFFFFF needs 33 bits and fails. Decimal
// must fit int32_t, so 2147483648 fails. A bare sign or prefix, inner blanks or trailing letters
// also fail.
TEST(TextToInteger, ConvertsNumbersAndRejectsTheRest) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    const Case cases[] = {
        {"120", true, 120},
        {"-1", true, -1},
        {"+5", true, 5},
        {" 7 ", true, 7},
        {"$1F", true, 31},
        {"0x10", true, 16},
        {"0X10", true, 16},
        {"$FFFFFFFF", true, -1},
        {"0x000000010", true, 16},
        {"-2147483648", true, INT32_MIN},
        {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"0x1FFFFFFFF", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"abc", false, 0},
        {"12a", false, 0},
        {"1.5", false, 0},
        {"-", false, 0},
        {"0x", false, 0},
        {"$", false, 0},
        {"$G", false, 0},
        {"1 2", false, 0},
    };
    for (const Case& c : cases) {
        // The output starts at 12345, so the second check proves that a failed conversion leaves
        // it untouched.
        int32_t value = 12345;
        EXPECT_EQ(TextToInteger(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
}

// Every action built here shares one registry path and value name and defaults to a 120 s
// time-out, so cases differ only in the fields they set.
FinishTerm Action(const char* name, const char* type, const char* timeOut = "120") {
    FinishTerm action;
    action.Name = name;
    action.FinishType = type;
    action.FinishTimeOutSecond = timeOut;
    action.FinishRegistryPath = "HKCU\\Software\\Orvo\\Test";
    action.FinishRegistryValueName = "Finish";
    return action;
}

// The type text picks the kind. -1 means no wait; 4, an unknown number, or an empty or non-numeric
// type falls back to time-out only, and hex such as 0x1 is read. A time-out text that does not
// convert turns a flag rule into time-out only at 120 s, while a negative one is kept as -5. A
// registry rule needs a numeric value kind, and for kind 0 a numeric value, except on Uninstall. A
// message rule needs a name, and a window rule a numeric count.
TEST(PrepareFinishRule, KindsAndTimeOuts) {
    struct Case {
        const char* name;
        FinishTerm action;
        FinishRuleKind kind;
        int32_t timeOut;
    };
    FinishTerm registryText = Action("Install", "0");
    registryText.FinishRegistryValueType = "1";
    FinishTerm registryNumberNotNumeric = Action("Install", "0");
    registryNumberNotNumeric.FinishRegistryValueType = "0";
    registryNumberNotNumeric.FinishRegistryValue = "done";
    FinishTerm registryKindNotNumeric = Action("Install", "0");
    registryKindNotNumeric.FinishRegistryValueType = "int";
    FinishTerm uninstallKindNotNumeric = Action("Uninstall", "0");
    uninstallKindNotNumeric.FinishRegistryValueType = "int";
    FinishTerm message = Action("Install", "3");
    message.FinishMessage = "Drovaane_INSTALL_FINISH";
    FinishTerm processCountNotNumeric = Action("Install", "2");
    processCountNotNumeric.ProcessCount = "two";

    const Case cases[] = {
        {"NoneEvenWithBadTimeOut", Action("Install", "-1", "soon"), FinishRuleKind::NoWait, 120},
        {"TimeOutType", Action("Install", "4", "30"), FinishRuleKind::TimeOutOnly, 30},
        {"UnknownType", Action("Install", "9"), FinishRuleKind::TimeOutOnly, 120},
        {"EmptyType", Action("Install", ""), FinishRuleKind::TimeOutOnly, 120},
        {"TypeNotNumeric", Action("Install", "reg"), FinishRuleKind::TimeOutOnly, 120},
        {"HexType", Action("Install", "0x1"), FinishRuleKind::FinishFlag, 120},
        {"TimeOutNotNumeric", Action("Install", "1", "2 min"), FinishRuleKind::TimeOutOnly, 120},
        {"NegativeTimeOut", Action("Install", "1", "-5"), FinishRuleKind::FinishFlag, -5},
        {"RegistryText", registryText, FinishRuleKind::RegistryValue, 120},
        {"RegistryNumberNotNumeric", registryNumberNotNumeric, FinishRuleKind::TimeOutOnly, 120},
        {"RegistryKindNotNumeric", registryKindNotNumeric, FinishRuleKind::TimeOutOnly, 120},
        {"UninstallIgnoresKind", uninstallKindNotNumeric, FinishRuleKind::RegistryValue, 120},
        {"Message", message, FinishRuleKind::WindowMessage, 120},
        {"MessageWithoutName", Action("Install", "3"), FinishRuleKind::TimeOutOnly, 120},
        {"ProcessCountNotNumeric", processCountNotNumeric, FinishRuleKind::TimeOutOnly, 120},
    };
    for (const Case& c : cases) {
        const FinishRule rule = PrepareFinishRule(c.action);
        EXPECT_EQ(rule.Kind, c.kind) << c.name;
        EXPECT_EQ(rule.TimeOutSeconds, c.timeOut) << c.name;
    }
}

// A finish flag compares the registry value as an integer against 1, ignoring the kind 1 and text
// 7 set here. Path and value name pass through as given.
TEST(PrepareFinishRule, FinishFlagComparesWithOneWhateverTheValueText) {
    FinishTerm action = Action("Install", "1");
    action.FinishRegistryValueType = "1";
    action.FinishRegistryValue = "7";
    const FinishRule rule = PrepareFinishRule(action);
    EXPECT_EQ(rule.Compare, RegistryCompare::Integer);
    EXPECT_EQ(rule.ExpectedInteger, 1);
    EXPECT_EQ(rule.RegistryPath, "HKCU\\Software\\Orvo\\Test");
    EXPECT_EQ(rule.ValueName, "Finish");
}

// Windows follow the count, not the name lists. Names fill the first entries in list order, and
// each missing one becomes an entry with an empty class and caption.
TEST(PrepareFinishRule, NamedWindowsInListOrderWithUnnamedFillers) {
    FinishTerm action = Action("Install", "2");
    action.ProcessCount = "3";
    // Entry 0 is process number 3, the one waited for first.
    action.ProcessClassNames = {"Class3", "Class2"};
    action.ProcessCaptionNames = {"Caption3", "Caption2"};
    const FinishRule rule = PrepareFinishRule(action);
    ASSERT_EQ(rule.Kind, FinishRuleKind::NamedWindows);
    ASSERT_EQ(rule.Windows.size(), 3u);
    EXPECT_EQ(rule.Windows[0].ClassName, "Class3");
    EXPECT_EQ(rule.Windows[0].Caption, "Caption3");
    EXPECT_EQ(rule.Windows[1].ClassName, "Class2");
    EXPECT_EQ(rule.Windows[2].ClassName, "");
    EXPECT_EQ(rule.Windows[2].Caption, "");

    action.ProcessCount = "-2";
    EXPECT_TRUE(PrepareFinishRule(action).Windows.empty());

    // The wait never passes an unnamed entry, so a damaged count keeps just one of them.
    action.ProcessCount = "2147483647";
    // The list is still the two names plus one filler, so its size is bounded by the names rather
    // than by the count's value.
    const FinishRule damaged = PrepareFinishRule(action);
    ASSERT_EQ(damaged.Windows.size(), 3u);
    EXPECT_EQ(damaged.Windows[1].ClassName, "Class2");
    EXPECT_EQ(damaged.Windows[2].ClassName, "");
}

// Every description starts with "Finish rule:" and ends with the time-out in seconds, except
// no-wait, which names its type instead. An Uninstall registry rule describes the key going away;
// a flag reports = 1 (integer), and a text rule quotes the expected text.
TEST(DescribeFinishRule, NamesWhatTheWaitLooksFor) {
    FinishTerm flag = Action("Install", "1", "30");
    FinishTerm text = Action("Install", "0");
    text.FinishRegistryValueType = "1";
    text.FinishRegistryValue = "done";
    FinishTerm windows = Action("Install", "2");
    windows.ProcessCount = "1";
    windows.ProcessClassNames = {"#32770"};
    windows.ProcessCaptionNames = {"Setup"};
    FinishTerm message = Action("Install", "3");
    message.FinishMessage = "Drovaane_INSTALL_FINISH";
    const std::pair<FinishTerm, std::string> cases[] = {
        {flag, "Finish rule: registry HKCU\\Software\\Orvo\\Test value 'Finish' = 1 (integer), "
               "time-out 30 s"},
        {text, "Finish rule: registry HKCU\\Software\\Orvo\\Test value 'Finish' = 'done' (text), "
               "time-out 120 s"},
        {Action("Uninstall", "0"),
         "Finish rule: registry key HKCU\\Software\\Orvo\\Test gone, time-out 120 s"},
        {windows, "Finish rule: windows [class '#32770', caption 'Setup'] appear and their "
                  "processes end, time-out 120 s"},
        {message, "Finish rule: window message 'Drovaane_INSTALL_FINISH', time-out 120 s"},
        {Action("Install", "4", "5"), "Finish rule: the time-out only, time-out 5 s"},
        {Action("Install", "-1"), "Finish rule: none (finish type -1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeFinishRule(PrepareFinishRule(c.first)), c.second);
}

// An Install rule holds only when the key opened and the value has the asked kind and equals the
// expected one. Text is compared case-sensitively, a text "5" never matches integer 5, and kind -1
// matches nothing. A flag holds only on integer 1. Both Uninstall rules hold only when the key
// could not be opened, whatever the value. A non-registry rule never holds.
TEST(RegistryRuleHolds, InstallComparesUninstallWaitsForKeyGone) {
    using T = RegistryValueRead::Type;
    // Builds a read result; number and text default to 0 and empty for kinds that do not use them.
    auto read = [](T type, int32_t number = 0, const char* text = "") {
        RegistryValueRead value;
        value.Kind = type;
        value.Integer = number;
        value.Text = text;
        return value;
    };
    FinishTerm integer = Action("Install", "0");
    integer.FinishRegistryValueType = "0";
    integer.FinishRegistryValue = "5";
    FinishTerm text = Action("Install", "0");
    text.FinishRegistryValueType = "1";
    text.FinishRegistryValue = "Done";
    FinishTerm never = Action("Install", "0"); // kind "-1" as read by default
    never.FinishRegistryValueType = "-1";
    never.FinishRegistryValue = "5";
    const FinishTerm flag = Action("Install", "1");
    const FinishTerm uninstall = Action("Uninstall", "0");
    const FinishTerm uninstallFlag = Action("Uninstall", "1");
    const FinishTerm timeOutOnly = Action("Install", "4");

    // action refers to one of the locals above, which outlive the loop over the cases.
    struct Case {
        const char* name;
        const FinishTerm& action;
        bool keyOpened;
        RegistryValueRead value;
        bool holds;
    };
    const Case cases[] = {
        {"InstallKeyMissing", integer, false, read(T::Missing), false},
        {"InstallValueMissing", integer, true, read(T::Missing), false},
        {"IntegerEqual", integer, true, read(T::Integer, 5), true},
        {"IntegerOther", integer, true, read(T::Integer, 4), false},
        {"IntegerAskedTextFound", integer, true, read(T::Text, 0, "5"), false},
        {"IntegerAskedBinaryFound", integer, true, read(T::Other), false},
        {"TextEqual", text, true, read(T::Text, 0, "Done"), true},
        {"TextOtherCase", text, true, read(T::Text, 0, "done"), false},
        {"TextAskedIntegerFound", text, true, read(T::Integer, 0), false},
        {"KindNeverMatches", never, true, read(T::Integer, 5), false},
        {"FlagOne", flag, true, read(T::Integer, 1), true},
        {"FlagTwo", flag, true, read(T::Integer, 2), false},
        {"FlagAsText", flag, true, read(T::Text, 0, "1"), false},
        {"UninstallKeyGone", uninstall, false, read(T::Missing), true},
        {"UninstallKeyThere", uninstall, true, read(T::Missing), false},
        {"UninstallFlagKeyGone", uninstallFlag, false, read(T::Missing), true},
        {"UninstallFlagKeyThereWithOne", uninstallFlag, true, read(T::Integer, 1), false},
        {"NotARegistryRule", timeOutOnly, false, read(T::Missing), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegistryRuleHolds(PrepareFinishRule(c.action), c.keyOpened, c.value), c.holds)
            << c.name;
}

} // namespace
