/*
 * Checks, for each OS tag and language pair the source INI maps, the texts a PC would show: each
 * item's title and description, read from the language INI beside its script, and the CD title and
 * description that the launcher writes into the setup INI. Both checks read through the launcher's
 * own functions (ReadItemTexts, BuildSetupIni), so a finding matches what the launcher does.
 * MappingOf places each finding at the file and line of the [OS_Language_Tag] entry that yields
 * the language. Each finding also carries an "add ..." hint as the report's second text.
 */
#include "tools/ovcheck/language_checks.h"

#include "common/path_text.h"
#include "launcher/conditions/condition_table.h"
#include "launcher/platform/os_language.h"
#include "launcher/setupini/setup_ini_builder.h"

namespace {

// CheckCdTexts compares each launcher message with these byte for byte. A missing title becomes an
// error and a missing description a warning.
constexpr char kMissingCdTitle[] = "Can't find CD_Title.";
constexpr char kMissingCdDescription[] = "Can't find CD_Description.";

// Where a finding is reported: the source INI as displayed and the line of the mapping key, plus
// the mapping spelled out for the message text.
struct Mapping {
    std::string file;
    int line = 0;
    std::string text; // "0411 = Japanese", or how the default is reached
};

Mapping MappingOf(const CdImage& image, const std::string& sourceIni,
                  const MappedOsLanguage& pair) {
    Mapping m{image.Display(sourceIni),
              image.LineOf(sourceIni, vorlupe::kOsLanguageSection, pair.mapping), ""};
    // An empty mapping marks a language reached through the English default, which has no key of
    // its own to quote.
    m.text = pair.mapping.empty() ? "the default for a language [OS_Language_Tag] does not name"
                                  : pair.mapping + " = " + pair.language;
    return m;
}

// "Bin/Drivers/Audio" for "Bin/Drivers/Audio/OrvoSetup.ini".
std::string FolderShown(const CdImage& image, const std::string& file) {
    // Cuts the displayed path at its last '/'. A path without a '/' gives an empty folder.
    const std::string shown = image.Display(file);
    const std::size_t slash = shown.rfind('/');
    return slash == std::string::npos ? std::string() : shown.substr(0, slash);
}

// Tells two causes apart: the language INI the launcher settled on does not exist at all, or it
// exists but gives no Title in either the OS-label section or [Default].
void ReportNoTitle(const CdImage& image, const Mapping& m, const MappedOsLanguage& pair, int n,
                   const std::string& script, const vorlupe::ItemTexts& texts, Report& report) {
    const std::string folder = FolderShown(image, script);
    const std::string own = folder + "/" + pair.language + ".ini";
    const std::string head = "item " + std::to_string(n) + " has no title on " + pair.language +
                             " systems (" + m.text + "): ";
    const std::string tail = ", so the installer lists a row without a name";
    if (!image.Profile().FileExists(texts.languageIni)) {
        // For the default language the fallback file is the language's own file, so the message
        // names English.ini only once.
        const std::string none =
            pair.language == vorlupe::kDefaultLanguage
                ? folder + " has no English.ini"
                : folder + " has neither " + pair.language + ".ini nor English.ini";
        report.Error(m.file, m.line, head + none + tail,
                     "add " + own + " with Title and Description in [Default]");
        return;
    }
    // The OS label is read from the item script's own [OS_Language_Tag] at pair.osTag. With label
    // XP and texts.language Japanese, the message names the section [XP_Japanese].
    const std::string label = image.Profile().ReadString(script, vorlupe::kOsLanguageSection,
                                                         pair.osTag, "", vorlupe::kOsLabelChars);
    report.Error(m.file, m.line,
                 head + image.Display(texts.languageIni) + " gives no Title in [" + label + "_" +
                     texts.language + "] or [Default]" + tail,
                 "add Title= and Description= to [Default] of " + image.Display(texts.languageIni));
}

} // namespace

void CheckItemTexts(const CdImage& image, const std::string& sourceIni,
                    const MappedOsLanguage& pair, int n, const std::string& script,
                    Report& report) {
    const vorlupe::ItemTexts texts =
        vorlupe::ReadItemTexts(image.Profile(), script, pair.osTag, pair.language);
    const Mapping m = MappingOf(image, sourceIni, pair);
    // An empty title ends the checks for this item, so the fallback and description warnings below
    // only come with a title.
    if (texts.title.empty()) {
        ReportNoTitle(image, m, pair, n, script, texts, report);
        return;
    }
    const std::string folder = FolderShown(image, script);
    // ReadItemTexts reports the language whose INI it used, so a difference from pair.language
    // means it fell back to English.ini.
    if (texts.language != pair.language)
        report.Warning(
            m.file, m.line,
            "item " + std::to_string(n) + " has no " + pair.language + ".ini in " + folder + ": " +
                pair.language + " systems (" + m.text + ") show its English title and description",
            "add " + folder + "/" + pair.language + ".ini, or map only the languages the CD ships");
    // Checked independently of the fallback, so one item can get both warnings.
    if (texts.description.empty())
        report.Warning(m.file, m.line,
                       "item " + std::to_string(n) + " has no description on " + pair.language +
                           " systems: " + image.Display(texts.languageIni) +
                           " gives a Title without a Description, so its row has no hint",
                       "add Description= beside Title= in " + image.Display(texts.languageIni));
}

namespace {

// The launcher's messages while it writes the setup INI for pair, items left aside.
std::vector<std::string> LauncherMessages(const CdImage& image, const std::string& sourceIni,
                                          const MappedOsLanguage& pair) {
    ConditionTable conditions;
    ItemVariants variants; // no item: only the launcher's own texts are read
    vorlupe::SetupIniSources sources;
    sources.sourceIni = sourceIni;
    sources.launcherFolder = image.LauncherFolder();
    sources.windowsFolder = kCheckWindowsFolder;
    sources.detectedOsTag = pair.detectedTag;
    sources.languageId = pair.languageId;
    sources.conditions = &conditions;
    sources.variants = &variants;
    // The sink collects the launcher's messages instead of showing them. The setup INI text that
    // BuildSetupIni returns is discarded.
    vorlupe::RecordingSink sink;
    vorlupe::BuildSetupIni(image.Profile(), sources, sink);
    return sink.Texts();
}

void CheckCdTexts(const CdImage& image, const std::string& sourceIni, const Mapping& m,
                  const MappedOsLanguage& pair, const std::string& languageIni, Report& report) {
    const std::string where = image.Display(languageIni);
    // For OS label XP and language Japanese this reads "[XP_Japanese] nor [Default] of" followed
    // by the launcher INI's shown path, ready for the "neither ... nor" message.
    const std::string sections =
        "[" + pair.osLabel + "_" + pair.language + "] nor [Default] of " + where;
    // Every launcher message is scanned, but only the two missing-CD-text messages become
    // findings.
    for (const std::string& text : LauncherMessages(image, sourceIni, pair)) {
        const bool title = text == kMissingCdTitle;
        if (!title && text != kMissingCdDescription)
            continue;
        const std::string key = title ? "CD_Title" : "CD_Description";
        report.Add(m.file, m.line, title ? Severity::Error : Severity::Warning,
                   "on " + pair.language + " systems with OS label " + pair.osLabel +
                       " the launcher shows \"" + text + "\": neither " + sections + " gives " +
                       key,
                   "add " + key + "= to [Default] of " + where);
    }
}

} // namespace

void CheckLauncherTexts(const CdImage& image, const std::string& sourceIni,
                        const std::vector<MappedOsLanguage>& pairs, Report& report) {
    // English.ini in the launcher folder is the fallback for every language, so without it no pair
    // is checked.
    const std::string english = JoinPath(image.LauncherFolder(), vorlupe::kDefaultLanguageIni);
    if (!image.Profile().FileExists(english))
        return; // reported once as missing: the launcher writes no setup INI at all
    for (const MappedOsLanguage& pair : pairs) {
        const Mapping m = MappingOf(image, sourceIni, pair);
        std::string languageIni = JoinPath(image.LauncherFolder(), pair.language + ".ini");
        // A pair without its own language INI falls back to English.ini, and CheckCdTexts then
        // checks that file under this pair's OS label.
        if (!image.Profile().FileExists(languageIni)) {
            languageIni = english;
            // The hint keeps the displayed English path up to and including its last '/':
            // Bin/English.ini gives Bin/Japanese.ini. A path without a '/' gives just
            // Japanese.ini.
            report.Warning(
                m.file, m.line,
                "the launcher has no " + pair.language + ".ini: " + pair.language + " systems (" +
                    m.text + ") get the CD texts, tab names and buttons of " +
                    image.Display(english),
                "add " + image.Display(english).substr(0, image.Display(english).rfind('/') + 1) +
                    pair.language + ".ini, or map only the languages the CD ships");
        }
        CheckCdTexts(image, sourceIni, m, pair, languageIni, report);
    }
}
