// The OS tag and the language as the CD configuration sees them.
#include "launcher/platform/os_language.h"
#include "launcher/platform/os_tag.h"
#include "common/memory_private_profile.h"

#include <gtest/gtest.h>

namespace vorlupe {
namespace {

// Builds facts for an NT-family system with extendedQuery set, so productType and suiteMask
// describe the edition. The build is fixed at 2600 for every case. Rows that clear extendedQuery
// later exercise the path without it.
OsFacts Nt(unsigned major, unsigned minor, unsigned productType, unsigned suite, bool wow64) {
    OsFacts f;
    f.platformId = kPlatformNt;
    f.major = major;
    f.minor = minor;
    f.build = 2600;
    f.extendedQuery = true;
    f.productType = productType;
    f.suiteMask = suite;
    f.underWow64 = wow64;
    return f;
}

// Major is always 4. A null versionNumber clears versionNumberRead and stores an empty string, as
// in the Windows 95 row, which still gets WIN_4.00 from minor 0.
OsFacts Win9x(unsigned minor, unsigned build, const char* versionNumber) {
    OsFacts f;
    f.platformId = kPlatformWin9x;
    f.major = 4;
    f.minor = minor;
    f.build = build;
    f.versionNumberRead = versionNumber != nullptr;
    f.versionNumber = versionNumber ? versionNumber : "";
    return f;
}

// One table row: the name printed on failure, the input facts and the tag BuildOsTag must return.
struct TagCase {
    const char* name;
    OsFacts facts;
    const char* tag;
};

// Takes f by value, so the change edits a copy and each row's base facts stay a single expression
// in the initializer. The captureless lambdas in the table convert to the function pointer.
OsFacts With(OsFacts f, void (*change)(OsFacts&)) {
    change(f);
    return f;
}

TEST(OsTag, NamesEveryWindowsFamilyEditionAndWidth) {
    // Worked rows: 98 and 98 SE share minor 10, but build 0x040A08AE with "4.10.2222" gives
    // WIN_4.11 instead of WIN_4.10. Version 6.x tags end in _32 or _64 while 5.x tags do not. A
    // 64-bit server with dmiLoaded false yields only "WNT_". Default OsFacts give WIN_4.10.
    const TagCase cases[] = {
        {"xp_professional", Nt(5, 1, kNtWorkstation, 0, false), "WNT_5.1P"},
        {"xp_home", Nt(5, 1, kNtWorkstation, kSuitePersonal, false), "WNT_5.1H"},
        {"xp_media_center",
         With(Nt(5, 1, kNtWorkstation, 0, false), [](OsFacts& f) { f.mediaCenter = true; }),
         "WNT_5.1P_MCE"},
        {"server_2003_32", Nt(5, 2, kNtServer, 0, false), "WNT_5.2"},
        {"xp_x64_under_wow64", Nt(5, 2, kNtWorkstation, 0, true), "WNT_5.2P"},
        {"vista_business_32", Nt(6, 0, kNtWorkstation, 0, false), "WNT_6.0P_32"},
        {"vista_home_64", Nt(6, 0, kNtWorkstation, kSuitePersonal, true), "WNT_6.0H_64"},
        {"vista_business_64", Nt(6, 0, kNtWorkstation, 0, true), "WNT_6.0P_64"},
        {"server_2008_32", Nt(6, 0, kNtServer, 0, false), "WNT_6.0_32"},
        {"domain_controller_64", Nt(6, 0, kNtDomainController, 0, true), "WNT_6.0_64"},
        {"server_64_intel",
         With(Nt(6, 0, kNtServer, 0, true),
              [](OsFacts& f) { f.processorVersion = "Intel(R) Xeon"; }),
         "WNT_6.0I_64"},
        {"server_64_other",
         With(Nt(5, 2, kNtServer, 0, true), [](OsFacts& f) { f.processorVersion = "AMD Opteron"; }),
         "WNT_5.2A"},
        {"server_64_without_dmi",
         With(Nt(6, 0, kNtServer, 0, true), [](OsFacts& f) { f.dmiLoaded = false; }), "WNT_"},
        {"windows_7_64", Nt(6, 1, kNtWorkstation, 0, true), "WNT_6.1P_64"},
        {"nt4_registry_winnt",
         With(Nt(4, 0, 0, 0, false),
              [](OsFacts& f) {
                  // With extendedQuery cleared, the edition comes from productOptionsType: "winnt"
                  // yields the P suffix here, and "ServerNT" in the next row yields none.
                  f.extendedQuery = false;
                  f.productOptionsType = "winnt";
              }),
         "WNT_4.0P"},
        {"nt4_registry_server",
         With(Nt(4, 0, 0, 0, false),
              [](OsFacts& f) {
                  f.extendedQuery = false;
                  f.productOptionsType = "ServerNT";
              }),
         "WNT_4.0"},
        {"wow64_without_extended_query",
         With(Nt(5, 2, 0, 0, true), [](OsFacts& f) { f.extendedQuery = false; }), "WNT_5.2"},
        {"windows_98", Win9x(10, 0x040A07CE, "4.10.1998"), "WIN_4.10"},
        {"windows_98_se", Win9x(10, 0x040A08AE, "4.10.2222"), "WIN_4.11"},
        {"windows_me", Win9x(90, 0x045A0BB8, "4.90.3000"), "WIN_4.90"},
        {"windows_95_without_version_number", Win9x(0, 950, nullptr), "WIN_4.00"},
        {"windows_me_short_version_number", Win9x(90, 3000, "4"), "WIN_4.90"},
        {"unknown_platform", OsFacts{}, "WIN_4.10"},
    };
    // Streaming the case name into each failure shows which row broke.
    for (const TagCase& c : cases)
        EXPECT_EQ(BuildOsTag(c.facts), c.tag) << c.name;
}

TEST(LanguageId, FormatsFourLowerCaseHexDigits) {
    EXPECT_EQ(FormatLanguageId(0x409), "0409");
    EXPECT_EQ(FormatLanguageId(0xC04), "0c04");
    EXPECT_EQ(FormatLanguageId(0x411), "0411");
    // An eight-digit resource locale keeps its last four digits: "00000407" becomes "0407".
    EXPECT_EQ(LanguageIdFromResourceLocale("00000407"), "0407");
    EXPECT_EQ(LanguageIdFromResourceLocale("0407"), "0409"); // unreadable: the default stays
}

// The doubled backslashes are C escapes, so the name is E:\Oxcdinst.ini. The same string names the
// in-memory file and is passed as the source INI.
const char* kSource = "E:\\Oxcdinst.ini";

struct LanguageCase {
    const char* name;
    // section holds only the body; the loop prepends the header. languageId is input; osTag,
    // language and messages are expected results.
    const char* section; // body of [OS_Language_Tag]
    const char* languageId;
    const char* osTag;
    const char* language;
    std::vector<std::string> messages;
};

TEST(OsLanguage, MapsLanguageIdAndAppliesForce) {
    // Mapping trace: 0c09 has no own entry, so the 09 entry for its primary language gives
    // English-US. 0c07 finds neither 0c07 nor 07 and gets English, but an empty own 0407 entry
    // stays empty. FORCE applies the first word on each side of the comma. A side that is empty
    // keeps the detected tag or the mapped language and adds a message. A FORCE value starting
    // with ';' is all comment and is ignored.
    const LanguageCase cases[] = {
        {"own_entry",
         "0411=Japanese ; comment\n09=English\n",
         "0411",
         "WNT_6.0P_64",
         "Japanese",
         {}},
        {"primary_language_fallback", "09=English-US\n", "0c09", "WNT_6.0P_64", "English-US", {}},
        {"english_when_nothing_listed", "0407=\n", "0c07", "WNT_6.0P_64", "English", {}},
        {"empty_own_entry_is_kept", "0407=\n", "0407", "WNT_6.0P_64", "", {}},
        {"force_both", "FORCE=WNT_5.1P, Japanese\n", "0409", "WNT_5.1P", "Japanese", {}},
        {"force_first_words_only",
         "FORCE=  WNT_6.0H_64 extra ,German x ; why\n",
         "0409",
         "WNT_6.0H_64",
         "German",
         {}},
        {"force_without_comma",
         "FORCE=WNT_5.1P Japanese\n",
         "0409",
         "WNT_6.0P_64",
         "English",
         {"Wrong 'Force' term. No ',' sign found."}},
        {"force_missing_os",
         "FORCE= , Japanese\n",
         "0409",
         "WNT_6.0P_64",
         "Japanese",
         {"Wrong 'Force' term. Missing OS."}},
        {"force_missing_language",
         "FORCE=WNT_5.0P,\n",
         "0409",
         "WNT_5.0P",
         "English",
         {"Wrong 'Force' term. Missing language."}},
        {"force_commented_out", "FORCE=;WNT_5.0P,German\n", "0409", "WNT_6.0P_64", "English", {}},
    };
    // A new profile and sink for each row, so no file or message carries over between cases.
    for (const LanguageCase& c : cases) {
        MemoryPrivateProfile files;
        files.AddFile(kSource, std::string("[OS_Language_Tag]\n") + c.section);
        RecordingSink messages;
        OsLanguage result =
            DetermineOsLanguage(files, kSource, "WNT_6.0P_64", c.languageId, messages);
        EXPECT_EQ(result.osTag, c.osTag) << c.name;
        EXPECT_EQ(result.language, c.language) << c.name;
        EXPECT_EQ(messages.Texts(), c.messages) << c.name;
    }
}

TEST(OsLanguage, ForceWordsAreCutToTheirField) {
    // Sixty characters on either side of the comma come back as 49.
    const std::string longWord(60, 'W');
    MemoryPrivateProfile files;
    RecordingSink messages;
    files.AddFile(kSource, "[OS_Language_Tag]\nFORCE=" + longWord + ",Japanese\n");
    EXPECT_EQ(DetermineOsLanguage(files, kSource, "WNT_5.1P", "0409", messages).osTag,
              std::string(49, 'W'));
    files.AddFile(kSource, "[OS_Language_Tag]\nFORCE=WNT_5.1P," + longWord + "\n");
    EXPECT_EQ(DetermineOsLanguage(files, kSource, "WNT_5.1P", "0409", messages).language,
              std::string(49, 'W'));
}

// Values are cut at the first ';' and trimmed, so "XP ; Windows XP" reads as XP. An all-comment
// value and an absent key both give "".
TEST(OsLanguage, OsLabelIsCommentStrippedAndEmptyMeansUnsupported) {
    MemoryPrivateProfile files;
    files.AddFile(kSource, "[OS_Language_Tag]\nWNT_5.1P = XP ; Windows XP\nWNT_6.0P_64 = ;no\n");
    EXPECT_EQ(ReadOsLabel(files, kSource, "WNT_5.1P"), "XP");
    EXPECT_EQ(ReadOsLabel(files, kSource, "wnt_5.1p"), "XP"); // keys ignore case
    EXPECT_EQ(ReadOsLabel(files, kSource, "WNT_6.0P_64"), "");
    EXPECT_EQ(ReadOsLabel(files, kSource, "WIN_4.10"), "");
}

} // namespace
} // namespace vorlupe
