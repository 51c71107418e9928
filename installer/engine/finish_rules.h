// The finish rule of an item action, worked out from its texts once before the wait, and the
// registry part of the rule as a decision on what one pass read. No Windows calls here.
#pragma once

#include "installer/catalogue/item.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t kDefaultFinishTimeOutSeconds = 120;

enum class FinishRuleKind {
    NoWait,        // finish type -1: the wait returns at once and reports that it did not wait
    RegistryValue, // 0: a value equals the one asked for (install), the key is gone (uninstall)
    FinishFlag,    // 1: an integer value is 1 (install), the key is gone (uninstall)
    NamedWindows,  // 2: each named window appears and its process ends
    WindowMessage, // 3: a registered window message reaches the waiting thread
    TimeOutOnly,   // 4 and every other type: only the time-out ends the wait
};

// How a registry value is compared for an install (finish types 0 and 1): Integer asks for a
// REG_DWORD, Text for a REG_SZ or REG_EXPAND_SZ compared as stored (case-sensitive).
enum class RegistryCompare { Integer, Text, Never };

struct NamedWindow {
    std::string ClassName; // empty matches any class
    std::string Caption;   // empty matches any caption; otherwise a part of the window text
};

struct FinishRule {
    FinishRuleKind Kind = FinishRuleKind::TimeOutOnly;
    int32_t TimeOutSeconds = kDefaultFinishTimeOutSeconds;
    bool Uninstall = false; // the action is named "Uninstall"
    std::string RegistryPath;
    std::string ValueName;
    RegistryCompare Compare = RegistryCompare::Never;
    int32_t ExpectedInteger = 0;
    std::string ExpectedText;
    std::vector<NamedWindow> Windows; // in the order they are waited for
    std::string MessageName;
};

// A text that does not convert (time-out, finish type, compared integer value, process count)
// or an empty message name leaves an action that only its time-out ends; a time-out text that
// does not convert gives the default of 120 seconds.
FinishRule PrepareFinishRule(const FinishTerm& action);

// "registry HKLM\Software\X value 'Done' = 1 (integer), time-out 120 s": the rule for the log.
std::string DescribeFinishRule(const FinishRule& rule);

// What one registry pass found for the value name.
struct RegistryValueRead {
    enum class Type { Missing, Integer, Text, Other };
    Type Kind = Type::Missing;
    int32_t Integer = 0;
    std::string Text;
};

// One pass of finish types 0 and 1. For an uninstall only the key's absence counts; for an
// install a value of another registry type than the compare asks for never matches.
bool RegistryRuleHolds(const FinishRule& rule, bool keyOpened, const RegistryValueRead& value);
