/*
 * Strips trailing blanks and tabs only; other white space such as line ends stays.
 */
#include "launcher/conditions/condition_text.h"

namespace condition_text {

std::string TrimRightBlanksTabs(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

} // namespace condition_text
