/*
 * Turns an action's finish texts into a FinishRule, describes the rule for the log, and judges one
 * registry pass. PrepareFinishRule reads the finish type and time-out first, then hands the rule
 * to one builder per type. Each builder falls back through WithoutRule to a time-out-only rule
 * when a text it needs does not convert. RegistryRuleHolds decides types 0 and 1 on what the
 * caller read.
 */
#include "installer/engine/finish_rules.h"

#include "installer/engine/number_text.h"

#include <algorithm>

namespace {

// Compared exactly and case-sensitively, so "uninstall" is an install.
const char* const kUninstallName = "Uninstall";

// The finish types of an action's "FinishType".
constexpr int32_t kFinishTypeNoWait = -1;
constexpr int32_t kFinishTypeRegistryValue = 0;
constexpr int32_t kFinishTypeFinishFlag = 1;
constexpr int32_t kFinishTypeWindows = 2;
constexpr int32_t kFinishTypeMessage = 3;
constexpr int32_t kFinishTypeTimeOut = 4;
// The value types of "FinishRegistryValueType".
constexpr int32_t kRegistryValueInteger = 0;
constexpr int32_t kRegistryValueText = 1;

// Only the kind changes; fields already set stay. Nothing reads them, since DescribeFinishRule and
// RegistryRuleHolds go by Kind for TimeOutOnly.
FinishRule WithoutRule(FinishRule rule) {
    rule.Kind = FinishRuleKind::TimeOutOnly;
    return rule;
}

// Finish types 0 and 1: the registry value, or for an uninstall the key's absence.
FinishRule RegistryRule(FinishRule rule, const FinishTerm& action, int32_t type) {
    // The kind is set before the uninstall check, so an uninstall rule keeps its registry kind
    // with Compare left at Never.
    rule.Kind = type == kFinishTypeRegistryValue ? FinishRuleKind::RegistryValue
                                                 : FinishRuleKind::FinishFlag;
    rule.RegistryPath = action.FinishRegistryPath;
    rule.ValueName = action.FinishRegistryValueName;
    if (rule.Uninstall)
        return rule; // only the key's absence counts
    if (type == kFinishTypeFinishFlag) {
        rule.Compare = RegistryCompare::Integer;
        rule.ExpectedInteger = 1;
        return rule;
    }
    // A value type other than 0 or 1, say "2", keeps Compare at Never. The rule stays a registry
    // rule that never holds, so only the time-out ends it.
    int32_t valueKind = -1;
    if (!TextToInteger(action.FinishRegistryValueType, valueKind))
        return WithoutRule(rule);
    if (valueKind == kRegistryValueInteger) {
        rule.Compare = RegistryCompare::Integer;
        if (!TextToInteger(action.FinishRegistryValue, rule.ExpectedInteger))
            return WithoutRule(rule);
    } else if (valueKind == kRegistryValueText) {
        rule.Compare = RegistryCompare::Text;
        rule.ExpectedText = action.FinishRegistryValue;
    }
    return rule;
}

// Finish type 2: the named windows, as many as the process count says.
FinishRule WindowsRule(FinishRule rule, const FinishTerm& action) {
    // A count of 0 or below leaves Windows empty.
    int32_t count = 0;
    if (!TextToInteger(action.ProcessCount, count))
        return WithoutRule(rule);
    rule.Kind = FinishRuleKind::NamedWindows;
    // The wait never gets past the first unnamed entry (only the time-out ends it), so one
    // stands for all of them: a count of 2147483647 from a damaged file must not fill memory.
    const size_t named =
        std::max(action.ProcessClassNames.size(), action.ProcessCaptionNames.size());
    // Two class names, one caption and a count of 5 give 3 entries: two named ones and one unnamed
    // one.
    if (count > 0 && static_cast<size_t>(count) > named + 1)
        count = static_cast<int32_t>(named + 1);
    for (int32_t k = 0; k < count; ++k) {
        // Lists shorter than the count leave unnamed entries, which no window matches.
        NamedWindow window;
        if (static_cast<size_t>(k) < action.ProcessClassNames.size())
            window.ClassName = action.ProcessClassNames[k];
        if (static_cast<size_t>(k) < action.ProcessCaptionNames.size())
            window.Caption = action.ProcessCaptionNames[k];
        rule.Windows.push_back(window);
    }
    return rule;
}

// Finish type 3: a registered window message.
FinishRule MessageRule(FinishRule rule, const FinishTerm& action) {
    // An empty name registers no message; a message number 0 would match WM_NULL.
    if (action.FinishMessage.empty())
        return WithoutRule(rule);
    rule.Kind = FinishRuleKind::WindowMessage;
    rule.MessageName = action.FinishMessage;
    return rule;
}

} // namespace

FinishRule PrepareFinishRule(const FinishTerm& action) {
    FinishRule rule;
    rule.Uninstall = action.Name == kUninstallName;

    int32_t type = 0;
    // A finish type that does not convert is treated as type 4, and its time-out is still read.
    if (!TextToInteger(action.FinishType, type))
        type = kFinishTypeTimeOut;
    // A no-wait rule returns before the time-out text is read, so it keeps the default.
    if (type == kFinishTypeNoWait) {
        rule.Kind = FinishRuleKind::NoWait;
        return rule;
    }
    // A bad time-out text turns any finish type into a 120-second time-out-only rule.
    if (!TextToInteger(action.FinishTimeOutSecond, rule.TimeOutSeconds)) {
        rule.TimeOutSeconds = kDefaultFinishTimeOutSeconds;
        return WithoutRule(rule);
    }
    switch (type) {
    case kFinishTypeRegistryValue:
    case kFinishTypeFinishFlag:
        return RegistryRule(rule, action, type);
    case kFinishTypeWindows:
        return WindowsRule(rule, action);
    case kFinishTypeMessage:
        return MessageRule(rule, action);
    // Type 4 and every other number.
    default:
        return WithoutRule(rule);
    }
}

namespace {

// An uninstall is described by its key alone; an install whose compare stayed Never is shown as
// never matching.
std::string DescribeRegistryRule(const FinishRule& rule) {
    const std::string key = rule.RegistryPath;
    if (rule.Uninstall)
        return "registry key " + key + " gone";
    std::string text = "registry " + key + " value '" + rule.ValueName + "'";
    switch (rule.Compare) {
    case RegistryCompare::Integer:
        return text + " = " + std::to_string(rule.ExpectedInteger) + " (integer)";
    case RegistryCompare::Text:
        return text + " = '" + rule.ExpectedText + "' (text)";
    case RegistryCompare::Never:
        break;
    }
    return text + " (never matches)";
}

std::string DescribeWindows(const FinishRule& rule) {
    std::string text = "windows";
    for (const NamedWindow& window : rule.Windows)
        text += " [class '" + window.ClassName + "', caption '" + window.Caption + "']";
    return text + " appear and their processes end";
}

} // namespace

// Only the no-wait rule leaves out the time-out; every other kind ends with ", time-out N s".
std::string DescribeFinishRule(const FinishRule& rule) {
    std::string text = "Finish rule: ";
    switch (rule.Kind) {
    case FinishRuleKind::NoWait:
        return text + "none (finish type -1)";
    case FinishRuleKind::RegistryValue:
    case FinishRuleKind::FinishFlag:
        text += DescribeRegistryRule(rule);
        break;
    case FinishRuleKind::NamedWindows:
        text += DescribeWindows(rule);
        break;
    case FinishRuleKind::WindowMessage:
        text += "window message '" + rule.MessageName + "'";
        break;
    case FinishRuleKind::TimeOutOnly:
        text += "the time-out only";
        break;
    }
    return text + ", time-out " + std::to_string(rule.TimeOutSeconds) + " s";
}

// For other kinds this is always false. A key that did not open holds only for an uninstall, and
// an opened key never holds for one. For an install, the read type must match the compare:
// expected 1 against the text "1" fails.
bool RegistryRuleHolds(const FinishRule& rule, bool keyOpened, const RegistryValueRead& value) {
    if (rule.Kind != FinishRuleKind::RegistryValue && rule.Kind != FinishRuleKind::FinishFlag)
        return false;
    if (!keyOpened)
        return rule.Uninstall;
    if (rule.Uninstall)
        return false;
    switch (rule.Compare) {
    case RegistryCompare::Integer:
        return value.Kind == RegistryValueRead::Type::Integer &&
               value.Integer == rule.ExpectedInteger;
    case RegistryCompare::Text:
        return value.Kind == RegistryValueRead::Type::Text && value.Text == rule.ExpectedText;
    case RegistryCompare::Never:
        return false;
    }
    return false;
}
