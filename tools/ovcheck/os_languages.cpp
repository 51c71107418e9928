/*
 * Lists the OS tag and language pairs a machine can end up with. Every OS tag key of
 * [OS_Language_Tag] is tried against language IDs built to reach each language key once and the
 * default once, and the launcher's DetermineOsLanguage gives each outcome. Pairs without an OS
 * label and repeated pairs are dropped. When a FORCE entry names a language, every pair's mapping
 * reads FORCE.
 */
#include "tools/ovcheck/os_languages.h"

#include "common/ascii_text.h"
#include "common/comment_strip.h"
#include "launcher/platform/os_language.h"

#include <cctype>
#include <cstdio>
#include <set>

namespace {

using vorlupe::kOsLanguageSection;

constexpr char kForceKey[] = "FORCE";

// True only for exactly that many characters, all hex digits. The unsigned char cast keeps
// isxdigit defined for bytes above 127.
bool IsHex(const std::string& text, std::size_t digits) {
    if (text.size() != digits)
        return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Two lower-case hex digits of the low byte: 9 gives 09, and 0x1ff gives ff.
std::string Hex2(unsigned n) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", n & 0xFF);
    return text;
}

struct LanguageProbe {
    std::string languageId;
    std::string mapping;
};

// A language ID for each way the section gives a language: the ID keys themselves, an ID
// that reaches each primary-language key only, and one that reaches neither (the default).
std::vector<LanguageProbe> LanguageProbes(const std::vector<std::string>& keys) {
    std::set<std::string> named;
    for (const std::string& key : keys)
        named.insert(ToUpperAscii(key));
    // Finds an ID ending in primary that is not itself a four-digit key, trying high bytes 00 to
    // ff in order. For keys 0009 and 09, primary 09 gives 0109. The result is empty when all 256
    // IDs are named.
    auto unnamed = [&](const std::string& primary) {
        for (unsigned high = 0; high < 256; ++high) {
            const std::string id = Hex2(high) + primary;
            if (!named.count(ToUpperAscii(id)))
                return id;
        }
        return std::string();
    };
    std::vector<LanguageProbe> probes;
    for (const std::string& key : keys) {
        if (IsHex(key, 4))
            probes.push_back({key, key});
        else if (IsHex(key, 2) && !unnamed(key).empty())
            probes.push_back({unnamed(key), key});
    }
    // The default probe uses the first primary byte without a two-digit key, e.g. 0000 when there
    // is no key 00. One such probe is enough, hence the break.
    for (unsigned primary = 0; primary < 256; ++primary) {
        if (!named.count(ToUpperAscii(Hex2(primary))) && !unnamed(Hex2(primary)).empty()) {
            probes.push_back({unnamed(Hex2(primary)), ""});
            break;
        }
    }
    return probes;
}

// A FORCE entry that names a language gives it whatever the machine's language.
bool ForcesLanguage(const PrivateProfile& profile, const std::string& sourceIni) {
    const std::string force =
        StripComment(profile.ReadString(sourceIni, kOsLanguageSection, kForceKey, "", 100));
    // FORCE counts only when something other than blanks follows its first comma.
    const std::size_t comma = force.find(',');
    return comma != std::string::npos &&
           force.find_first_not_of(" \t\r\n", comma + 1) != std::string::npos;
}

} // namespace

bool IsOsTagKey(const std::string& key) {
    const std::string upper = ToUpperAscii(key);
    return upper.compare(0, 4, "WIN_") == 0 || upper.compare(0, 4, "WNT_") == 0;
}

std::vector<MappedOsLanguage> MappedOsLanguages(const PrivateProfile& profile,
                                                const std::string& sourceIni) {
    const std::vector<std::string> keys = profile.ReadKeyNames(sourceIni, kOsLanguageSection);
    const bool forced = ForcesLanguage(profile, sourceIni);
    const std::vector<LanguageProbe> probes = LanguageProbes(keys);
    std::vector<MappedOsLanguage> pairs;
    std::set<std::string> seen;
    for (const std::string& tag : keys) {
        if (!IsOsTagKey(tag))
            continue;
        for (const LanguageProbe& probe : probes) {
            vorlupe::RecordingSink ignored; // a faulty FORCE is the launcher's own message
            const vorlupe::OsLanguage os =
                vorlupe::DetermineOsLanguage(profile, sourceIni, tag, probe.languageId, ignored);
            MappedOsLanguage pair{tag,
                                  probe.languageId,
                                  os.osTag,
                                  os.language,
                                  vorlupe::ReadOsLabel(profile, sourceIni, os.osTag),
                                  forced ? kForceKey : probe.mapping};
            // Under FORCE most probes reach the same language, so the set keeps one pair per
            // upper-cased OS tag and language as spelled.
            if (pair.osLabel.empty() ||
                !seen.insert(ToUpperAscii(os.osTag) + "," + os.language).second)
                continue;
            pairs.push_back(pair);
        }
    }
    return pairs;
}
