#include "launcher/conditions/condition_text.h"

namespace condition_text {

namespace {
bool IsStripped(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

std::string StripComment(const std::string& value) {
    std::string text = value.substr(0, value.find(';'));
    size_t begin = 0;
    while (begin < text.size() && IsStripped(text[begin]))
        ++begin;
    size_t end = text.size();
    while (end > begin && IsStripped(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string ToUpper(std::string text) {
    for (char& c : text)
        c = Upper(c);
    return text;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Upper(a[i]) != Upper(b[i]))
            return false;
    }
    return true;
}

std::string TrimRightBlanksTabs(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

} // namespace condition_text
