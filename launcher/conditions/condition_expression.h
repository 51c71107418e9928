// The logical expressions of "NONE" conditions: "(n)" references to earlier conditions,
// "&", "|", "!" and brackets, reduced as a string of T/F values with equal precedence from
// left to right (an operator whose right operand is still negated waits for a later pass).
#pragma once

#include "launcher/conditions/condition_table.h"
#include "common/notice.h"

#include <string>

// Evaluates text for the condition in slot self (whose hardware ID and data bytes take those
// of a true referenced condition that has one). Condition numbers are decimal; numbers outside
// 1..199 read false. Syntax faults and every malformed expression give false; bracket faults
// are reported through warn.
bool EvaluateExpression(const std::string& text, ConditionTable& table, int self,
                        const NoticeFn& warn);

// The same reduction, telling a false result from an expression the reduction cannot bring to
// one value (a syntax fault, or an operator left waiting), which the launcher also reads false.
enum class ExpressionOutcome { True, False, Unresolved };
ExpressionOutcome ReduceExpression(const std::string& text, ConditionTable& table, int self,
                                   const NoticeFn& warn);
