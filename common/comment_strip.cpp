#include "common/comment_strip.h"

namespace {
bool IsTrimmed(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}
} // namespace

std::string TrimBlanks(const std::string& value) {
    std::size_t begin = 0;
    std::size_t end = value.size();
    while (begin < end && IsTrimmed(value[begin]))
        ++begin;
    while (end > begin && IsTrimmed(value[end - 1]))
        --end;
    return value.substr(begin, end - begin);
}

std::string StripComment(const std::string& value) {
    return TrimBlanks(value.substr(0, value.find(';')));
}

