// Feeds arbitrary texts to the expression evaluator and the entry splitter; any crash,
// overrun or endless reduction is a fault.
#include "launcher/conditions/condition_expression.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ConditionTable table;
    for (int n = 1; n <= kHighestCondition; n += 2)
        table.MutableSlot(n)->Result = 1;
    table.MutableSlot(3)->HardwareId = "PCI\\VEN_1";
    const std::string text(reinterpret_cast<const char*>(data), size);
    EvaluateExpression(text, table, 100, [](const std::string&) {});
    std::string kind, rest;
    if (SplitConditionEntry(text, kind, rest))
        EvaluateExpression(rest, table, 150, nullptr);
    return 0;
}
