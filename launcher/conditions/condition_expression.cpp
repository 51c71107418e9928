#include "launcher/conditions/condition_expression.h"

namespace {

constexpr char kBracketMismatch[] = "Syntex error: left bracket isn't match right one";
constexpr char kEmptyBrackets[] = "Syntex error: logical statement error.";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsValue(char c) {
    return c == 'T' || c == 'F';
}
bool IsBinary(char c) {
    return c == '&' || c == '|';
}
char Invert(char value) {
    return value == 'T' ? 'F' : 'T';
}
char Combine(char left, char op, char right) {
    bool a = left == 'T', b = right == 'T';
    return (op == '&' ? (a && b) : (a || b)) ? 'T' : 'F';
}

// Every character that means something to the expression; the rest is ignored.
bool IsSignificant(char c) {
    return IsDigit(c) || c == '(' || c == ')' || c == '&' || c == '|' || c == '!';
}

// The condition number of the digits at the end of s, read as a decimal number. Long runs
// saturate far above the table, so they read false without overflowing.
long long TakeNumber(std::string& s) {
    size_t start = s.size();
    while (start > 0 && IsDigit(s[start - 1]))
        --start;
    long long number = 0;
    for (size_t i = start; i < s.size(); ++i) {
        number = number * 10 + (s[i] - '0');
        if (number > 1000000)
            number = 1000000;
    }
    s.erase(start);
    return number;
}

// Outcome of one step of the reduction on S.
enum class Step { Done, Malformed };

// Applies the operators between first and end (end moves as S shrinks): "!" with the value
// after it, and "&"/"|" whose right operand is not negated. An operator waits when its right
// neighbour is "!" (a "!" before "!" waits too). Operands that are not values make the whole
// expression malformed. changed is set when S shrank.
Step ApplyOperators(std::string& s, size_t first, size_t& end, bool& changed) {
    size_t p = first;
    while (p < end) {
        char c = s[p];
        if (c == '!') {
            if (p + 1 >= s.size())
                return Step::Malformed;
            char next = s[p + 1];
            if (next == '!') {
                ++p;
                continue;
            }
            if (!IsValue(next))
                return Step::Malformed;
            s[p] = Invert(next);
            s.erase(p + 1, 1);
            end -= 1;
            changed = true;
            continue;
        }
        if (IsBinary(c)) {
            if (p + 1 >= s.size())
                return Step::Malformed;
            char right = s[p + 1];
            if (right == '!') {
                ++p;
                continue;
            }
            if (p == 0 || !IsValue(s[p - 1]) || !IsValue(right))
                return Step::Malformed;
            s[p - 1] = Combine(s[p - 1], c, right);
            s.erase(p, 2);
            end -= 2;
            changed = true;
            continue;
        }
        ++p;
    }
    return Step::Done;
}

// Turns the text into S: references become T or F, operators and brackets stay. Reports a
// bracket mismatch and returns false.
bool BuildValueString(const std::string& text, ConditionTable& table, int self,
                      const NoticeFn& warn, std::string& s) {
    long opening = 0, closing = 0;
    ConditionSlot* target = table.MutableSlot(self);
    for (char c : text) {
        if (IsBinary(c)) {
            if (s.empty() || s.back() != c)
                s.push_back(c);
        } else if (c == '(') {
            s.push_back(c);
            ++opening;
        } else if (c == '!') {
            s.push_back(c);
        } else if (IsDigit(c)) {
            if (!s.empty() && s.back() == '(')
                s.pop_back();
            s.push_back(c);
        } else if (c == ')') {
            ++closing;
            if (closing > opening) {
                if (warn)
                    warn(kBracketMismatch);
                return false;
            }
            if (!s.empty() && IsDigit(s.back())) {
                const ConditionSlot& referenced = table.Slot(TakeNumber(s));
                bool value = referenced.Result != 0;
                if (value && !referenced.HardwareId.empty() && target && target != &referenced) {
                    target->HardwareId = referenced.HardwareId;
                    for (int i = 0; i < 3; ++i)
                        target->Data[i] = referenced.Data[i];
                }
                s.push_back(value ? 'T' : 'F');
            } else {
                s.push_back(')');
            }
        }
    }
    if (opening != closing) {
        if (warn)
            warn(kBracketMismatch);
        return false;
    }
    return true;
}

} // namespace

ExpressionOutcome ReduceExpression(const std::string& text, ConditionTable& table, int self,
                                   const NoticeFn& warn) {
    constexpr ExpressionOutcome kUnresolved = ExpressionOutcome::Unresolved;
    size_t firstSignificant = 0;
    while (firstSignificant < text.size() && !IsSignificant(text[firstSignificant]))
        ++firstSignificant;
    // Empty, or beginning with an operator or a digit: no defined value.
    if (firstSignificant == text.size() ||
        (text[firstSignificant] != '(' && text[firstSignificant] != '!'))
        return kUnresolved;

    std::string s;
    if (!BuildValueString(text, table, self, warn, s))
        return kUnresolved;

    // Bracket passes, innermost group first (scanning from the end), until no group is left
    // or a group at the start of S has been worked on.
    for (;;) {
        bool metOpening = false, changed = false;
        size_t o = 0, c = 0;
        bool haveClosing = false;
        for (size_t i = s.size(); i-- > 0;) {
            if (s[i] == ')') {
                c = i;
                haveClosing = true;
                continue;
            }
            if (s[i] != '(')
                continue;
            metOpening = true;
            o = i;
            if (!haveClosing || c <= o)
                return kUnresolved;
            if (ApplyOperators(s, o + 1, c, changed) == Step::Malformed)
                return kUnresolved;
            if (c - o == 2) {
                s.erase(c, 1);
                s.erase(o, 1);
                changed = true;
                break;
            }
            if (c - o == 1) {
                if (warn)
                    warn(kEmptyBrackets);
                s.erase(o, 2);
                changed = true;
                break;
            }
        }
        if (!(metOpening && o != 0 && c != 0))
            break;
        if (!changed)
            return kUnresolved; // a waiting operator that no later pass can free
    }

    // Flat passes over what is left.
    while (s.size() != 1) {
        bool changed = false;
        size_t end = s.size();
        if (s.empty() || ApplyOperators(s, 0, end, changed) == Step::Malformed || !changed)
            return kUnresolved;
    }
    return s[0] == 'T' ? ExpressionOutcome::True : ExpressionOutcome::False;
}

bool EvaluateExpression(const std::string& text, ConditionTable& table, int self,
                        const NoticeFn& warn) {
    return ReduceExpression(text, table, self, warn) == ExpressionOutcome::True;
}
