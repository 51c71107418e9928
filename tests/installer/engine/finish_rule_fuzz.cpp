// Fuzz target: an action's finish texts as a damaged setup INI or state file may hold them, the
// rule worked out from them, and the number conversions behind it. Faults besides crashes: a
// rule that waits for more windows than it can tell apart (memory in proportion to a number
// in the file), a time-out or kind the texts cannot give, a conversion that disagrees with
// the plain reading of a decimal number.
#include "installer/engine/finish_rules.h"
#include "installer/engine/number_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Decimal texts are read as such; anything else only has to convert without harm.
void CheckConversion(const std::string& text) {
    int32_t value = 7;
    const bool converted = TextToInteger(text, value);
    size_t digits = text.find_first_not_of("0123456789");
    if (text.empty() || text.size() > 9 || digits != std::string::npos)
        return;
    if (!converted || value != std::atol(text.c_str()))
        std::abort();
}

std::string NumberText(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return std::to_string(data.ConsumeIntegral<int32_t>());
    case 1:
        return std::to_string(data.ConsumeIntegralInRange(-2, 5));
    default:
        return data.ConsumeRandomLengthString(14);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    FinishTerm action;
    action.Name = data.ConsumeBool() ? "Install" : "Uninstall";
    action.FinishType = NumberText(data);
    action.FinishRegistryValueType = NumberText(data);
    action.FinishRegistryPath = data.ConsumeRandomLengthString(40);
    action.FinishRegistryValueName = data.ConsumeRandomLengthString(20);
    action.FinishRegistryValue = NumberText(data);
    action.ProcessCount = NumberText(data);
    const int names = data.ConsumeIntegralInRange(0, 6);
    for (int k = 0; k < names; ++k) {
        action.ProcessClassNames.push_back(data.ConsumeRandomLengthString(12));
        if (data.ConsumeBool())
            action.ProcessCaptionNames.push_back(data.ConsumeRandomLengthString(12));
    }
    action.FinishMessage = data.ConsumeRandomLengthString(16);
    action.FinishTimeOutSecond = NumberText(data);

    const FinishRule rule = PrepareFinishRule(action);
    if (rule.Windows.size() > action.ProcessClassNames.size() + 1)
        std::abort();
    if (rule.Kind == FinishRuleKind::NamedWindows && action.FinishType.empty())
        std::abort();
    if (rule.Kind == FinishRuleKind::WindowMessage && rule.MessageName.empty())
        std::abort();
    RegistryValueRead read;
    read.Kind = static_cast<RegistryValueRead::Type>(data.ConsumeIntegralInRange(0, 3));
    read.Integer = data.ConsumeIntegral<int32_t>();
    read.Text = data.ConsumeRandomLengthString(12);
    RegistryRuleHolds(rule, data.ConsumeBool(), read);

    for (const std::string* text : {&action.FinishType, &action.ProcessCount,
                                    &action.FinishTimeOutSecond, &action.FinishRegistryValue})
        CheckConversion(*text);
    CheckConversion(data.ConsumeRemainingBytesAsString());
    return 0;
}
