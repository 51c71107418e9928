#include "installer/engine/finish_rules.h"

#include "installer/engine/number_text.h"

namespace {

const char* const kUninstallName = "Uninstall";

FinishRule WithoutRule(FinishRule rule) {
    rule.Kind = FinishRuleKind::TimeOutOnly;
    return rule;
}

} // namespace

FinishRule PrepareFinishRule(const FinishTerm& action) {
    FinishRule rule;
    rule.Uninstall = action.Name == kUninstallName;

    int32_t type = 0;
    if (!TextToInteger(action.FinishType, type))
        type = 4;
    if (type == -1) {
        rule.Kind = FinishRuleKind::NoWait;
        return rule;
    }
    if (!TextToInteger(action.FinishTimeOutSecond, rule.TimeOutSeconds)) {
        rule.TimeOutSeconds = kDefaultFinishTimeOutSeconds;
        return WithoutRule(rule);
    }

    switch (type) {
    case 0:
    case 1: {
        rule.Kind = type == 0 ? FinishRuleKind::RegistryValue : FinishRuleKind::FinishFlag;
        rule.RegistryPath = action.FinishRegistryPath;
        rule.ValueName = action.FinishRegistryValueName;
        if (rule.Uninstall)
            return rule; // only the key's absence counts
        if (type == 1) {
            rule.Compare = RegistryCompare::Integer;
            rule.ExpectedInteger = 1;
            return rule;
        }
        int32_t valueKind = -1;
        if (!TextToInteger(action.FinishRegistryValueType, valueKind))
            return WithoutRule(rule);
        if (valueKind == 0) {
            rule.Compare = RegistryCompare::Integer;
            if (!TextToInteger(action.FinishRegistryValue, rule.ExpectedInteger))
                return WithoutRule(rule);
        } else if (valueKind == 1) {
            rule.Compare = RegistryCompare::Text;
            rule.ExpectedText = action.FinishRegistryValue;
        }
        return rule;
    }
    case 2: {
        int32_t count = 0;
        if (!TextToInteger(action.ProcessCount, count))
            return WithoutRule(rule);
        rule.Kind = FinishRuleKind::NamedWindows;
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
    case 3:
        // An empty name registers no message; a message number 0 would match WM_NULL.
        if (action.FinishMessage.empty())
            return WithoutRule(rule);
        rule.Kind = FinishRuleKind::WindowMessage;
        rule.MessageName = action.FinishMessage;
        return rule;
    default:
        return WithoutRule(rule);
    }
}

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
