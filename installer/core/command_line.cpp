/*
 * Turns the installer's command line into a StartPlan without touching the system. PlanStart first
 * looks for the "-i" single-item option, then for the mode parameter, whose first character
 * chooses a normal start (0) or a resume (1) and whose second character is the tab. The switch
 * helpers compare whole arguments, ignoring case. Each problem found adds a message to the plan,
 * and where the start cannot go on, the plan is set to terminate.
 */
#include "installer/core/command_line.h"

#include "common/ascii_text.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal with an optional sign, within the range of int.
bool ParseDecimal(const std::string& text, int& value) {
    std::string::size_type at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // A bare sign or empty text has no digits and is refused, as is any non-digit after the sign,
    // such as "12a".
    if (at == text.size())
        return false;
    long long total = 0;
    for (; at < text.size(); ++at) {
        if (!IsDigit(text[at]))
            return false;
        total = total * 10 + (text[at] - '0');
        // The total may reach 2147483648 so that "-2147483648" can pass; stopping just above it
        // also keeps long long from overflowing on long digit runs.
        if (total > 2147483648LL)
            return false;
    }
    if (negative)
        total = -total;
    // Only the positive side can exceed int now: "2147483648" stops here, while "-2147483648" was
    // negated above and is kept.
    if (total > 2147483647LL)
        return false;
    value = static_cast<int>(total);
    return true;
}

bool HasSwitch(const std::vector<std::string>& args, const char* name) {
    for (const std::string& arg : args) {
        // The whole argument must match, in any case: "/QUIET" counts, "/quiet=1" does not.
        if (ToLowerAscii(arg) == name)
            return true;
    }
    return false;
}

} // namespace

ItemOption ScanItemOption(const std::vector<std::string>& args, int& number, std::string& found) {
    for (const std::string& arg : args) {
        // The "-i" may stand anywhere in the argument, but the number is always read from the
        // third character on, so "-i12" gives 12 and "-I" alone gives Invalid. Only the first
        // matching argument is examined.
        if (ToLowerAscii(arg).find("-i") == std::string::npos || IsLogCopyArgument(arg))
            continue;
        found = arg;
        const std::string digits = arg.size() > 2 ? arg.substr(2) : std::string();
        return ParseDecimal(digits, number) ? ItemOption::Found : ItemOption::Invalid;
    }
    return ItemOption::Absent;
}

bool FindModeParameter(const std::vector<std::string>& args, std::string& parameter) {
    for (const std::string& arg : args) {
        // Only the first character is tested, so "1x" is taken here and judged later by the tab
        // readers.
        if (!arg.empty() && (arg[0] == '0' || arg[0] == '1')) {
            parameter = arg;
            return true;
        }
    }
    return false;
}

bool HasQuietSwitch(const std::vector<std::string>& args) {
    return HasSwitch(args, kQuietSwitch);
}

bool HasNoRestorePointSwitch(const std::vector<std::string>& args) {
    return HasSwitch(args, kNoRestorePointSwitch);
}

bool IsLogCopyArgument(const std::string& arg) {
    const std::string prefix = kLogCopySwitch;
    // substr stops at the end of a shorter argument, so "/lo" simply fails the comparison. The
    // path that LogCopyPath cuts off after the prefix keeps its case.
    return ToLowerAscii(arg.substr(0, prefix.size())) == prefix;
}

std::string LogCopyPath(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (IsLogCopyArgument(arg))
            return arg.substr(std::string(kLogCopySwitch).size());
    }
    return std::string();
}

bool HasRecoverSwitch(const std::vector<std::string>& args) {
    return HasSwitch(args, "-recover");
}

TabCheck CheckNormalParameter(const std::string& parameter, int& tab) {
    if (parameter.size() < 2 || !IsDigit(parameter[1]))
        return TabCheck::Unreadable;
    // Only the second character is read: "00" and "001" give tab 0, "05" gives WrongTab, and "0"
    // or "0x" give Unreadable.
    tab = parameter[1] - '0';
    if (tab != 0 && tab != 1) {
        // A wrong digit becomes tab 0 so that the start can go on after its warning.
        tab = 0;
        return TabCheck::WrongTab;
    }
    return TabCheck::Ok;
}

bool ReadResumeTab(const std::string& parameter, int& tab) {
    if (parameter.size() < 2 || !IsDigit(parameter[1]))
        return false;
    // Unlike a normal start, any digit passes: "17" resumes on tab 7.
    tab = parameter[1] - '0';
    return true;
}

void PlanNormalStart(const std::string& parameter, StartPlan& plan) {
    plan.modeParameter = parameter;
    int tab = 0;
    switch (CheckNormalParameter(parameter, tab)) {
    case TabCheck::Unreadable:
        plan.messages.push_back({kParameterErrorPrefix + parameter, false});
        plan.start = StartKind::Terminate;
        return;
    case TabCheck::WrongTab:
        plan.messages.push_back({kParameterErrorPrefix + parameter, false});
        // WrongTab falls through to a normal start on tab 0; only Unreadable ends the start.
        break;
    case TabCheck::Ok:
        break;
    }
    plan.selectedTab = tab;
    plan.start = StartKind::Normal;
}

StartPlan PlanStart(const std::vector<std::string>& args) {
    StartPlan plan;
    int number = 0;
    std::string option;
    switch (ScanItemOption(args, number, option)) {
    case ItemOption::Found:
        // A valid number keeps the scan going on to the mode parameter, under the wizard title.
        plan.title = kSingleItemTitle;
        plan.singleItemNumber = number;
        break;
    case ItemOption::Invalid:
        plan.title = kSingleItemTitle;
        plan.messages.push_back({kItemOptionErrorPrefix + option, false});
        plan.start = StartKind::Terminate;
        return plan;
    case ItemOption::Absent:
        break;
    }
    std::string parameter;
    if (!FindModeParameter(args, parameter)) {
        // A missing parameter is reported in the "Warning" box, and the default "00" then starts
        // normally on tab 0.
        plan.messages.push_back({kCommandLineError, true});
        PlanNormalStart(kDefaultModeParameter, plan);
        return plan;
    }
    // FindModeParameter only returns arguments starting with 0 or 1, so everything past this test
    // is a resume.
    if (parameter[0] == '0') {
        PlanNormalStart(parameter, plan);
        return plan;
    }
    plan.modeParameter = parameter;
    int tab = 0;
    if (!ReadResumeTab(parameter, tab)) {
        // A resume parameter without a tab digit is refused like a bad normal one.
        plan.messages.push_back({kParameterErrorPrefix + parameter, false});
        plan.start = StartKind::Terminate;
        return plan;
    }
    plan.selectedTab = tab;
    plan.start = StartKind::Resume;
    return plan;
}
