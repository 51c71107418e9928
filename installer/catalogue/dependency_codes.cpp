/*
 * Parses comma-separated dependency lists into integer codes and compares two lists for a
 * prerequisite link. Each code is ParseCodeInteger applied to the first four characters of its
 * trimmed segment. CompareDependency parses both texts and passes the code vectors to
 * CompareDependencyCodes.
 */
#include "installer/catalogue/dependency_codes.h"

#include "installer/catalogue/profile_integer.h"

#include <string_view>

namespace {

constexpr std::string_view::size_type kCodeWidth = 4;

std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n";
    std::string_view::size_type first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    std::string_view::size_type last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace

bool LeadingDependencyCode(const std::string& text, int32_t& code) {
    return ParseCodeInteger(std::string_view(text).substr(0, kCodeWidth), code);
}

// Views rather than copies: a long list would otherwise be copied once per code.
bool ParseDependencyCodes(const std::string& text, std::vector<int32_t>& codes) {
    codes.clear();
    std::string_view rest = Trim(text);
    for (;;) {
        int32_t code = 0;
        // Only four characters count: anything between them and the next comma is skipped. One
        // code that does not convert fails the whole list.
        if (!ParseCodeInteger(rest.substr(0, kCodeWidth), code))
            return false;
        codes.push_back(code);
        std::string_view::size_type comma = rest.find(',');
        if (comma == std::string_view::npos)
            return true;
        rest = Trim(rest.substr(comma + 1));
    }
}

int CompareDependencyCodes(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    for (int32_t codeA : a) {
        for (int32_t codeB : b) {
            // An XOR below 16 means the codes share every bit above the low four, so they fall in
            // the same block of sixteen; zero leaves equal codes unrelated. For 18 and 31 the XOR
            // is 13, and since 18 is lower the result is -1.
            int32_t related = codeA ^ codeB;
            if (related < 16 && related != 0)
                return codeA < codeB ? -1 : 1;
        }
    }
    return 0;
}

bool CompareDependency(const std::string& a, const std::string& b, int& result) {
    std::vector<int32_t> codesA;
    std::vector<int32_t> codesB;
    if (!ParseDependencyCodes(a, codesA) || !ParseDependencyCodes(b, codesB))
        return false;
    result = CompareDependencyCodes(codesA, codesB);
    return true;
}
