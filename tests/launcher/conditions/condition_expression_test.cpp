#include "launcher/conditions/condition_expression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kSelf = 20;

// Conditions 1 and 3 true, 2 and 4 false; 150 true and 60 false tell a decimal reading of
// three digits from any other weighting; 5 is a true probe condition with a hardware ID.
ConditionTable MakeTable() {
    ConditionTable table;
    table.MutableSlot(1)->Result = 1;
    table.MutableSlot(3)->Result = 1;
    table.MutableSlot(7)->Result = 1;
    table.MutableSlot(150)->Result = 1;
    table.MutableSlot(199)->Result = 1;
    ConditionSlot* probe = table.MutableSlot(5);
    probe->Result = 1;
    probe->HardwareId = "PCI\\VEN_8086&DEV_27D8";
    probe->Data[0] = 0x81;
    probe->Data[1] = 2;
    probe->Data[2] = 3;
    ConditionSlot* falseProbe = table.MutableSlot(6);
    falseProbe->HardwareId = "PCI\\VEN_10EC&DEV_8168";
    return table;
}

struct ExpressionCase {
    const char* name;
    const char* text;
    bool expected;
    const char* message; // nullptr: no message
};

const char kMismatch[] = "Syntex error: left bracket isn't match right one";
const char kEmpty[] = "Syntex error: logical statement error.";

const ExpressionCase kCases[] = {
    // References and operators.
    {"TrueReference", "(1)", true, nullptr},
    {"FalseReference", "(2)", false, nullptr},
    {"Not", "!(1)", false, nullptr},
    {"NotFalse", "!(2)", true, nullptr},
    {"And", "(1)&(3)", true, nullptr},
    {"AndFalse", "(1)&(2)", false, nullptr},
    {"Or", "(2)|(3)", true, nullptr},
    {"OrFalse", "(2)|(4)", false, nullptr},
    {"DoubledAnd", "(1)&&(3)", true, nullptr},
    {"DoubledOr", "(2)||(1)", true, nullptr},
    {"BlanksAndLettersIgnored", "( 1 ) AND & ! ( 2 )", true, nullptr},
    {"AndNotTrueFalse", "(1)&!(2)", true, nullptr},
    {"AndNotTrueTrue", "(1)&!(3)", false, nullptr},
    {"LeadingZeros", "(007)", true, nullptr},
    // Equal precedence from left to right: ((T|F)&F), not T|(F&F).
    {"LeftToRight", "(1)|(2)&(4)", false, nullptr},
    {"LeftToRightAndFirst", "(2)&(4)|(1)", true, nullptr},
    // An operator whose right operand is negated waits: the "|" takes !T first, so this is
    // F & ((!T) | T) = F, where a tight "!" would give (F & !T) | T = T.
    {"NegatedOperandWaits", "(2)&!(1)|(1)", false, nullptr},
    {"DoubleNegation", "!!(2)", false, nullptr},
    {"DoubleNegationTrue", "!!(1)", true, nullptr},
    // Groups.
    {"GroupOnTheRight", "(1)|((2)&(4))", true, nullptr},
    {"GroupOnTheLeft", "((1)|(2))&(4)", false, nullptr},
    {"NegatedGroup", "!((1)&(2))", true, nullptr},
    {"NestedGroups", "((2)|((1)&(3)))&(1)", true, nullptr},
    {"BracketedReference", "((1))", true, nullptr},
    {"TwoGroups", "((2)|(1))&((1)&(3))", true, nullptr},
    {"WaitingOperatorInLaterGroup", "(1)&((1)&!(2))", true, nullptr},
    // References beyond what the table holds read false: this one, later ones, 0, and
    // numbers past 199, however long.
    {"SelfReference", "(20)", false, nullptr},
    {"LaterCondition", "(21)", false, nullptr},
    {"SlotZero", "(0)", false, nullptr},
    {"HighestSlot", "(199)", true, nullptr},
    {"BeyondTable", "(200)", false, nullptr},
    {"NotBeyondTable", "!(200)", true, nullptr},
    {"LongNumber", "(9999)", false, nullptr},
    {"VeryLongNumber", "(999999999999999999999999999999999999999)", false, nullptr},
    // Three digits read as a decimal number: 150, not 1*10 + 5*10 + 0 = 60.
    {"ThreeDigits", "(150)", true, nullptr},
    // Bracket faults.
    {"MissingClosing", "((1)", false, kMismatch},
    {"ExtraClosing", "(1))", false, kMismatch},
    {"ClosingFirst", ")(1)(", false, nullptr}, // begins with ")": no expression
    {"UnclosedReference", "(1)&(3", false, kMismatch},
    // Empty brackets are reported and removed; the rest still counts.
    {"EmptyBracketsRemoved", "!()(1)", false, kEmpty},
    {"EmptyBracketsRemovedFalse", "!()(2)", true, kEmpty},
    // No defined value: false.
    {"Empty", "", false, nullptr},
    {"OnlyBlanks", "   ", false, nullptr},
    {"OnlyLetters", "ABC", false, nullptr},
    {"BeginsWithAnd", "&(1)", false, nullptr},
    {"BeginsWithOr", "|(1)", false, nullptr},
    {"BeginsWithDigit", "1)", false, nullptr},
    {"TrailingOperator", "(1)|", false, nullptr},
    {"OperatorPair", "(1)&|(3)", false, nullptr},
    {"NotWithoutOperand", "!", false, nullptr},
    {"OnlyBrackets", "()", false, kEmpty},
    {"DigitOutsideReference", "(1&(3))", false, nullptr},
    {"MissingOperator", "(1)(3)", false, nullptr},
    // A group at the start of S that still holds a waiting operator stops the reduction.
    {"WaitingOperatorInFirstGroup", "((1)&!(2))&(1)", false, nullptr},
    {"WaitingOperatorInsideFirstGroup", "((1)|((1)&!(2)))", false, nullptr},
};

class Expression : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(Expression, Evaluates) {
    const ExpressionCase& c = GetParam();
    ConditionTable table = MakeTable();
    std::vector<std::string> shown;
    bool result =
        EvaluateExpression(c.text, table, kSelf, [&](const std::string& t) { shown.push_back(t); });
    EXPECT_EQ(c.expected, result) << c.text;
    if (c.message) {
        ASSERT_EQ(1u, shown.size()) << c.text;
        EXPECT_EQ(c.message, shown[0]);
    } else {
        EXPECT_TRUE(shown.empty()) << c.text << ": " << (shown.empty() ? "" : shown[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Expression, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ExpressionCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ExpressionHardwareId, TakenFromATrueReferenceEvenWhenTheWholeIsFalse) {
    ConditionTable table = MakeTable();
    EXPECT_FALSE(EvaluateExpression("(5)&(2)", table, kSelf, nullptr));
    const ConditionSlot& self = table.Slot(kSelf);
    EXPECT_EQ("PCI\\VEN_8086&DEV_27D8", self.HardwareId);
    EXPECT_EQ(0x81, self.Data[0]);
    EXPECT_EQ(2, self.Data[1]);
    EXPECT_EQ(3, self.Data[2]);
}

TEST(ExpressionHardwareId, NotTakenFromAFalseReference) {
    ConditionTable table = MakeTable();
    EXPECT_TRUE(EvaluateExpression("(1)|(6)", table, kSelf, nullptr));
    EXPECT_TRUE(table.Slot(kSelf).HardwareId.empty());
}

TEST(ExpressionHardwareId, OutOfTableSelfWritesNothing) {
    ConditionTable table = MakeTable();
    EXPECT_TRUE(EvaluateExpression("(5)", table, 250, nullptr));
    EXPECT_TRUE(table.Slot(250).HardwareId.empty());
}

} // namespace
