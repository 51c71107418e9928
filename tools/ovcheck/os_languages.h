// Every OS tag and language name a machine can reach through the source INI's
// [OS_Language_Tag]: each language ID and primary-language key, the "English" default for a
// language the section does not name, and a FORCE entry, for every OS tag it lists. Worked
// out with the launcher's own determination, so FORCE overrides exactly as on a PC.
#pragma once
#include "common/private_profile.h"

#include <string>
#include <vector>

struct MappedOsLanguage {
    std::string detectedTag; // an OS tag a machine reports
    std::string languageId;  // a language ID a machine reports
    std::string osTag;       // what the launcher makes of them
    std::string language;
    std::string osLabel;
    // The [OS_Language_Tag] key the language comes from ("0411", "09", "FORCE"); empty for the
    // "English" default.
    std::string mapping;
};

// Only pairs whose OS tag has an OS label (on the others the launcher stops), each pair once,
// in the order of the section's OS tags, then of its language keys.
std::vector<MappedOsLanguage> MappedOsLanguages(const PrivateProfile& profile,
                                                const std::string& sourceIni);

// "WNT_5.1P", "WIN_4.10": a key of [OS_Language_Tag] that names an OS tag.
bool IsOsTagKey(const std::string& key);
