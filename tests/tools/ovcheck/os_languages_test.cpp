// The OS tags and languages the checker follows: every mapping of [OS_Language_Tag] a machine
// can reach, the "English" default, and a FORCE entry as the launcher applies it.
#include "tools/ovcheck/os_languages.h"

#include "common/memory_private_profile.h"

#include <gtest/gtest.h>

namespace {

// Path the in-memory profile files the INI under; MappedOsLanguages is given the same path, so a
// mismatch would find no section at all.
constexpr char kSource[] = "D:\\Bin\\Oxcdinst.ini";

// One table row: a name for the trace, the body of the [OS_Language_Tag] section, and the pairs
// expected in order.
struct MappingCase {
    const char* name;
    const char* section;            // its text
    // Tag, language and mapping key joined by single spaces; the English default has an empty
    // mapping, hence the trailing space in "WNT_5.1P English ".
    std::vector<std::string> pairs; // "tag language mapping"
};

TEST(MappedOsLanguages, FollowsEveryLanguageAMachineCanReach) {
    const MappingCase cases[] = {
        {"ids_primaries_and_the_default",
         "WNT_5.1P=XP\n0411=Japanese\n07=German\n",
         {"WNT_5.1P Japanese 0411", "WNT_5.1P German 07", "WNT_5.1P English "}},
        {"one_language_by_id_and_primary_is_followed_once",
         "WNT_5.1P=XP\nWNT_6.0P_32=Vista\n0409=English\n09=English\n",
         {"WNT_5.1P English 0409", "WNT_6.0P_32 English 0409"}},
        {"a_dash_falls_to_the_primary_language",
         "WNT_5.1P=XP\n0c04=-\n04=Chinese ; traditional\n",
         {"WNT_5.1P Chinese 0c04", "WNT_5.1P English "}},
        {"a_tag_without_label_is_not_followed",
         "WNT_5.1P=XP\nWNT_5.0P= ; not offered\n0411=Japanese\n",
         {"WNT_5.1P Japanese 0411", "WNT_5.1P English "}},
        {"force_gives_one_tag_and_language",
         "WNT_5.1P=XP\nWNT_6.0P_32=Vista\n0409=English\nFORCE=WNT_6.0P_32, Japanese\n",
         {"WNT_6.0P_32 Japanese FORCE"}},
        {"force_without_a_language_keeps_the_machines",
         "WNT_5.1P=XP\nWNT_6.0P_32=Vista\n0411=Japanese\nFORCE=WNT_5.1P,\n",
         {"WNT_5.1P Japanese 0411", "WNT_5.1P English "}},
    };
    for (const MappingCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPrivateProfile files;
        // Each case holds only the section body, so the header is prepended here and the case text
        // starts with its first key.
        files.AddFile(kSource, std::string("[OS_Language_Tag]\n") + c.section);
        std::vector<std::string> pairs;
        for (const MappedOsLanguage& pair : MappedOsLanguages(files, kSource))
            pairs.push_back(pair.osTag + " " + pair.language + " " + pair.mapping);
        // Vectors compare in order: in the first case Japanese must come before German, then the
        // default, as exactly three entries.
        EXPECT_EQ(pairs, c.pairs);
    }
}

} // namespace
