#include "installer/catalogue/dependency_codes.h"

#include "installer/catalogue/profile_integer.h"

namespace {

constexpr std::string::size_type kCodeWidth = 4;

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    std::string::size_type first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    std::string::size_type last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace

bool LeadingDependencyCode(const std::string& text, int32_t& code) {
    return ParseCodeInteger(std::string_view(text).substr(0, kCodeWidth), code);
}

bool ParseDependencyCodes(const std::string& text, std::vector<int32_t>& codes) {
    codes.clear();
    std::string rest = Trim(text);
    for (;;) {
        int32_t code = 0;
        if (!LeadingDependencyCode(rest, code))
            return false;
        codes.push_back(code);
        std::string::size_type comma = rest.find(',');
        if (comma == std::string::npos)
            return true;
        rest = Trim(rest.substr(comma + 1));
    }
}

bool CompareDependency(const std::string& a, const std::string& b, int& result) {
    std::vector<int32_t> codesA;
    std::vector<int32_t> codesB;
    if (!ParseDependencyCodes(a, codesA) || !ParseDependencyCodes(b, codesB))
        return false;
    for (int32_t codeA : codesA) {
        for (int32_t codeB : codesB) {
            int32_t related = codeA ^ codeB;
            if (related < 16 && related != 0) {
                result = codeA < codeB ? -1 : 1;
                return true;
            }
        }
    }
    result = 0;
    return true;
}
