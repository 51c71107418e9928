/*
 * Builds readable log lines after EvaluateConditions and ChooseItemVariants have run, by reading
 * the source INI again the same way they do and looking up their results in the finished table and
 * variants. Entries are split and capped exactly as the evaluator does, so each line's kind,
 * compared text and result line up with the slot they came from. NONE lines also rerun the
 * expression reduction on a copy of the table to say whether it could resolve at all. Nothing here
 * writes to the table or the variants.
 */
#include "launcher/conditions/condition_report.h"

#include "common/ascii_text.h"
#include "launcher/conditions/condition_expression.h"

#include <algorithm>
#include <cctype>

namespace {

// Variant keys run from Condition1 to Condition254, matching the cap in ChooseItemVariants, so
// ItemCount is capped at 255.
constexpr int kHighestVariantKey = 254; // Condition1..Condition254 after `Condition`

const char* TruthText(bool value) {
    return value ? "true" : "false";
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// "(1) true, (2) false": the values of the conditions an expression names, in its order.
std::string OperandValues(const std::string& expression, const ConditionTable& table) {
    std::string text;
    for (std::size_t at = 0; at < expression.size(); ++at) {
        if (expression[at] != '(' || at + 1 >= expression.size() ||
            !std::isdigit(static_cast<unsigned char>(expression[at + 1])))
            continue;
        std::size_t end = at + 1;
        while (end < expression.size() && std::isdigit(static_cast<unsigned char>(expression[end])))
            ++end;
        // At most six digits are kept, so std::stoll cannot overflow, and any such number above
        // 199 reads false anyway: "(1234567)" shows as (123456) false.
        const std::string number =
            expression.substr(at + 1, std::min<std::size_t>(end - at - 1, 6));
        text += (text.empty() ? "" : ", ") + ("(" + number + ") ") +
                TruthText(table.IsTrue(std::stoll(number)));
        at = end - 1;
    }
    return text;
}

// Whether the reduction brings the expression to one value, with the table as it stood when
// condition self was evaluated (later conditions were still false then).
bool ExpressionResolves(const std::string& expression, const ConditionTable& table, int self) {
    // Works on a copy because the reduction can write a hardware ID and data bytes into slot self;
    // slot self is cleared too, as it was still empty during its own evaluation.
    ConditionTable before = table;
    for (int n = self; n <= kHighestCondition; ++n)
        *before.MutableSlot(n) = ConditionSlot{};
    // There is no warn callback, so bracket warnings already given during evaluation are not
    // repeated.
    return ReduceExpression(expression, before, self, nullptr) != ExpressionOutcome::Unresolved;
}

std::string DataBytes(const ConditionSlot& slot) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    // Two upper-case hex digits per byte, separated by spaces: {0x0A, 0xFF, 0x00} gives "0A FF
    // 00".
    for (uint8_t byte : slot.Data) {
        text += text.empty() ? "" : " ";
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
    }
    return text;
}

std::string DescribeCondition(const IniFile& sourceIni, const std::string& model,
                              const ConditionTable& table, int n, const std::string& value) {
    const std::string head = "Condition " + std::to_string(n);
    const ConditionSlot& slot = table.Slot(n);
    std::string kind, text;
    // Uses the same upper-casing and split as EvaluateConditions, so an entry without a comma is
    // one the evaluator left false.
    if (!SplitConditionEntry(ToUpperAscii(value), kind, text))
        return head + " " + Quoted(value) + " names no kind: false";
    const std::string result = TruthText(slot.Result != 0);
    // Reads the configuration with the evaluator's default and buffer size, so the quoted text is
    // what was compared.
    if (kind == "MB_CONFIG")
        return head + " MB_CONFIG " + Quoted(text) + " against the board's configuration " +
               Quoted(sourceIni.ReadString(kMbConfigSection, model, " ", kMbConfigChars)) + ": " +
               result;
    if (kind == "MB_NAME")
        return head + " MB_NAME " + Quoted(text) + " against the model " + Quoted(model) + ": " +
               result;
    if (kind == "NONE") {
        const std::string operands = OperandValues(text, table);
        return head + " NONE " + Quoted(text) + " = " + result +
               (operands.empty() ? "" : " with " + operands) +
               (ExpressionResolves(text, table, n) ? "" : " (does not resolve: reads false)");
    }
    // Any other kind is a probe condition; only a true probe sets the hardware ID and data bytes,
    // so they are shown only then.
    std::string line = head + " " + kind + " " + Quoted(text) + ": " + result;
    if (slot.Result != 0)
        line += " (hardware ID " + Quoted(slot.HardwareId) + ", data " + DataBytes(slot) + ")";
    return line;
}

// "Condition1 4 (false)": one variant's condition key, its number and whether it holds.
std::string VariantCondition(const IniFile& sourceIni, const std::string& section,
                             const std::string& key, const ConditionTable& table) {
    const int condition = sourceIni.ReadInt(section, key, -1);
    // A missing key reads -1, which is outside the table and so false; 0 always holds, as in
    // ChooseItemVariants.
    const bool holds = condition == 0 || table.IsTrue(condition);
    return key + " " + std::to_string(condition) + " (" + TruthText(holds) + ")";
}

} // namespace

std::vector<std::string> DescribeConditions(const IniFile& sourceIni, const std::string& model,
                                            const ConditionTable& table) {
    std::vector<std::string> lines;
    // Capped at 199 like the evaluator; a missing or negative Number gives no lines.
    const int number =
        std::min(sourceIni.ReadInt(kConditionSection, "Number", 0), kHighestCondition);
    for (int n = 1; n <= number; ++n) {
        const std::string value =
            sourceIni.ReadString(kConditionSection, "Cond(" + std::to_string(n) + ")",
                                 kNoConditionEntry, kConditionEntryChars);
        if (value == kNoConditionEntry)
            lines.push_back("Condition " + std::to_string(n) + " has no entry: false");
        else
            lines.push_back(DescribeCondition(sourceIni, model, table, n, value));
    }
    return lines;
}

std::vector<std::string> DescribeItemChoices(const IniFile& sourceIni, const ConditionTable& table,
                                             const ItemVariants& variants) {
    std::vector<std::string> lines;
    const int maxItem = std::min(sourceIni.ReadInt("ItemInfo", "MaxItem", 0), kHighestItem);
    for (int n = 1; n <= maxItem; ++n) {
        const std::string section = "Item_" + std::to_string(n);
        const int variant = variants.Get(n);
        const std::string head = "Item " + std::to_string(n) + ": ";
        if (variant == 0) {
            std::string conditions = VariantCondition(sourceIni, section, "Condition", table);
            // Lists every variant condition that was tried: Condition, then Condition1 to
            // Condition(ItemCount - 1), going no higher than Condition254.
            const int count =
                std::min(sourceIni.ReadInt(section, "ItemCount", 0), kHighestVariantKey + 1);
            for (int j = 1; j < count; ++j)
                conditions += ", " + VariantCondition(sourceIni, section,
                                                      "Condition" + std::to_string(j), table);
            lines.push_back(head + "not offered: no variant's condition holds (" + conditions +
                            ")");
            continue;
        }
        // Variant 1 uses the bare keys; a variant v above 1 uses the suffix v - 1, so variant 3
        // reports Path2 and Condition2.
        const std::string suffix = variant == 1 ? "" : std::to_string(variant - 1);
        lines.push_back(head + "variant Path" + suffix + " " +
                        Quoted(sourceIni.ReadString(section, "Path" + suffix)) + " chosen: " +
                        VariantCondition(sourceIni, section, "Condition" + suffix, table));
    }
    return lines;
}

std::string VariantConditionsText(const IniFile& sourceIni, const std::string& section) {
    // Reads raw strings with "-1" for a missing key, so the text shows what the INI holds rather
    // than a parsed number.
    std::string text = "Condition " + sourceIni.ReadString(section, "Condition", "-1");
    const int count = sourceIni.ReadInt(section, "ItemCount", 0);
    for (int j = 1; j < count && j <= kHighestVariantKey; ++j) {
        const std::string key = "Condition" + std::to_string(j);
        text += ", " + key + " " + sourceIni.ReadString(section, key, "-1");
    }
    return text;
}
