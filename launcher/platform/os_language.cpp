/*
 * Derives the OS tag and language name from [OS_Language_Tag] of the source INI. The language is
 * looked up by the full language ID, then by its last two characters, with English as the last
 * default. A FORCE entry "os, language" may then replace either part, with a warning box for each
 * malformed piece.
 */
#include "launcher/platform/os_language.h"

#include "common/comment_strip.h"

namespace vorlupe {

namespace {

constexpr std::size_t kReadChars = 100;
constexpr std::size_t kWordChars = 49;

// The first blank-separated word, cut to what the field holds.
std::string FirstWord(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    std::size_t end = text.find_first_of(" \t\r\n", begin);
    std::string word = text.substr(begin, end == std::string::npos ? end : end - begin);
    // Cut to 49 characters, like the derived fields.
    return word.substr(0, kWordChars);
}

} // namespace

OsLanguage DetermineOsLanguage(const PrivateProfile& profile, const std::string& sourceIni,
                               const std::string& detectedOsTag, const std::string& languageId,
                               MessageSink& messages) {
    OsLanguage result;
    // Cut to 49 characters.
    result.osTag = detectedOsTag.substr(0, kOsTagChars - 1);

    std::string language =
        profile.ReadString(sourceIni, kOsLanguageSection, languageId, "-", kReadChars);
    // "-" stands for a missing key or a value of just "-"; then the last two characters are tried,
    // so "0407" falls back to key "07".
    if (language == "-") {
        std::string primary =
            languageId.size() >= 2 ? languageId.substr(languageId.size() - 2) : languageId;
        language =
            profile.ReadString(sourceIni, kOsLanguageSection, primary, "English", kReadChars);
    }
    // The comment is stripped before the cut to 49 characters.
    result.language = StripComment(language).substr(0, kLanguageChars - 1);

    std::string force =
        StripComment(profile.ReadString(sourceIni, kOsLanguageSection, "FORCE", "", kReadChars));
    if (force.empty())
        return result;
    std::size_t comma = force.find(',');
    if (comma == std::string::npos) {
        messages.Show("Wrong 'Force' term. No ',' sign found.", MessageIcon::Warning);
        return result;
    }
    // Only the first word of each side counts: "WNT_5.1P XP, German" gives tag WNT_5.1P and
    // language German; an empty side keeps the derived value and warns.
    std::string os = FirstWord(force.substr(0, comma));
    if (os.empty())
        messages.Show("Wrong 'Force' term. Missing OS.", MessageIcon::Warning);
    else
        result.osTag = os;
    std::string lang = FirstWord(force.substr(comma + 1));
    if (lang.empty())
        messages.Show("Wrong 'Force' term. Missing language.", MessageIcon::Warning);
    else
        result.language = lang;
    return result;
}

std::string ReadOsLabel(const PrivateProfile& profile, const std::string& sourceIni,
                        const std::string& osTag) {
    return StripComment(
        profile.ReadString(sourceIni, kOsLanguageSection, osTag, "", kOsLabelChars));
}

} // namespace vorlupe
