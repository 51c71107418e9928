/*
 * Parses INI text line by line into a map from lowercased section name to its key/value pairs in
 * file order. ReadText and KeyNames then look up sections and keys regardless of case, and
 * ReadText gives the fallback when either is absent. Missing builds an empty profile that reports
 * it does not exist.
 */
#include "tests/catalogue/memory_profile.h"

#include <cctype>
#include <sstream>

namespace {

constexpr std::string::size_type kValueLimit = 2047;

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    std::string::size_type first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    // The length runs from the first to the last non-blank inclusive: for "  ab " first is 2 and
    // last is 3, so 2 characters, "ab".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

MemoryProfile MemoryProfile::FromText(const std::string& text) {
    MemoryProfile profile;
    std::istringstream lines(text);
    std::string line;
    std::string section;
    bool inSection = false;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        // A header only sets the current section, so a section with no pairs never gets a map
        // entry.
        if (line[0] == '[') {
            std::string::size_type close = line.find(']');
            // A header without ']' takes the rest of the line as its name, so "[ Main " gives
            // "main".
            section = Lower(
                Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
            inSection = true;
            continue;
        }
        std::string::size_type equals = line.find('=');
        // Pairs before the first header and lines without '=' are dropped.
        if (!inSection || equals == std::string::npos)
            continue;
        std::string key = Trim(line.substr(0, equals));
        std::string value = Trim(line.substr(equals + 1));
        // Both ends must be quotes and there must be at least two characters, so a lone '"' stays
        // as it is.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.size() > kValueLimit)
            value.resize(kValueLimit);
        // Keys keep the spelling they were first written with; the lowercase comparison below
        // means a later "KEY" after "key" is ignored.
        auto& pairs = profile.sections_[section];
        bool known = false;
        for (const auto& pair : pairs)
            known = known || Lower(pair.first) == Lower(key);
        if (!known)
            pairs.emplace_back(key, value);
    }
    return profile;
}

MemoryProfile MemoryProfile::Missing() {
    MemoryProfile profile;
    profile.exists_ = false;
    return profile;
}

std::string MemoryProfile::ReadText(const std::string& section, const std::string& key,
                                    const std::string& fallback) const {
    // Section names are stored lowercased, but keys are stored as written and lowered at each
    // comparison.
    auto found = sections_.find(Lower(section));
    if (found == sections_.end())
        return fallback;
    const std::string wanted = Lower(key);
    for (const auto& pair : found->second) {
        if (Lower(pair.first) == wanted)
            return pair.second;
    }
    return fallback;
}

std::vector<std::string> MemoryProfile::KeyNames(const std::string& section) const {
    std::vector<std::string> names;
    auto found = sections_.find(Lower(section));
    if (found != sections_.end()) {
        for (const auto& pair : found->second)
            names.push_back(pair.first);
    }
    return names;
}
