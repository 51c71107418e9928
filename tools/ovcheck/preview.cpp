/*
 * Simulates one machine end to end. It turns the --os, --lang, --dmi and --probe answers into the
 * launcher's inputs, then runs the launcher's condition evaluation, variant choice and setup INI
 * writer. The written text is held in memory and fed to the installer's item reader for both tabs.
 * PreviewCd drives these steps in that order, since each needs the previous one's output. The rows
 * and the "Left out" text pair each [Item_n] of the source INI with the number the installer lists
 * it under, or with a reason code from kReasons, which PreviewReasonText turns back into a
 * sentence.
 */
#include "tools/ovcheck/preview.h"

#include "common/ascii_text.h"
#include "common/memory_private_profile.h"
#include "common/path_text.h"
#include "common/setup_ini_keys.h"
#include "installer/catalogue/profile_integer.h"
#include "installer/catalogue/setup_item_reader.h"
#include "launcher/conditions/condition_report.h"
#include "launcher/conditions/condition_table.h"
#include "launcher/platform/os_language.h"
#include "launcher/setupini/setup_ini_builder.h"

#include <cstdlib>
#include <map>
#include <set>

namespace {

using namespace vorlupe;

// The written setup INI is stored under this name in a memory profile and read back from there by
// the installer's reader.
constexpr char kPreviewIni[] = "C:\\WINDOWS\\Oxcd_tmp.ini";

// Probe libraries all load; a condition holds when the machine lists its text.
class PreviewProbes : public ProbeHost {
public:
    // Holds a reference, so the answers must outlive the object, as machine.probes does in
    // PreviewCd.
    explicit PreviewProbes(const std::vector<ProbeAnswer>& answers) : answers_(answers) {}
    LoadStatus Load(int, const std::string&) override { return LoadStatus::Loaded; }
    // Texts are matched case-insensitively and the first match wins. A match copies its three
    // bytes and returns 1; otherwise the result is 0 and data is left unchanged. error is 0 either
    // way.
    uint32_t Probe(int, const std::string& text, uint32_t& error, uint8_t data[3]) override {
        error = 0;
        for (const ProbeAnswer& a : answers_) {
            if (ToUpperAscii(a.text) == ToUpperAscii(text)) {
                std::copy(a.data, a.data + 3, data);
                return 1;
            }
        }
        return 0;
    }

private:
    const std::vector<ProbeAnswer>& answers_;
};

// Accepts only values that ParseProfileInteger reads as 0 to limit. On failure, out keeps its
// value.
bool SetNumber(const std::string& value, unsigned limit, unsigned& out) {
    int32_t number = 0;
    if (!ParseProfileInteger(value, number) || number < 0 || static_cast<unsigned>(number) > limit)
        return false;
    out = static_cast<unsigned>(number);
    return true;
}

// A numeric field with an out-of-range value falls through to false, just like an unknown field:
// VOLTAGE=300 is rejected.
bool SetProcessor(const std::string& field, const std::string& value, DmiProcessor& cpu) {
    unsigned n = 0;
    if (field == "MANUFACTURER")
        cpu.Manufacturer = value;
    else if (field == "VERSION")
        cpu.Version = value;
    else if (field == "SOCKET")
        cpu.Socket = value;
    else if (field == "PROCESSORTYPE" && SetNumber(value, 255, n))
        cpu.Type = static_cast<uint8_t>(n);
    else if (field == "VOLTAGE" && SetNumber(value, 255, n))
        cpu.Voltage = static_cast<uint8_t>(n);
    else if (field == "EXTCLOCK" && SetNumber(value, 65535, n))
        cpu.ExternalClock = static_cast<uint16_t>(n);
    else if (field == "MAXCLOCK" && SetNumber(value, 65535, n))
        cpu.MaxSpeed = static_cast<uint16_t>(n);
    else if (field == "CURRENTSPEED" && SetNumber(value, 65535, n))
        cpu.CurrentSpeed = static_cast<uint16_t>(n);
    else
        return false;
    return true;
}

// One "KEY=VALUE" with the names of the setup INI's [DMI_Info].
bool SetDmi(const std::string& assignment, DmiData& dmi) {
    // Splits at the first '='. The key is upper-cased and the value kept as typed, so
    // mb_version=1.0 sets BoardVersion to 1.0.
    const size_t eq = assignment.find('=');
    if (eq == std::string::npos)
        return false;
    const std::string key = ToUpperAscii(assignment.substr(0, eq));
    const std::string value = assignment.substr(eq + 1);
    unsigned n = 0;
    // The prefix is removed before SetProcessor sees the field: CPU_VOLTAGE fills Processor1
    // through VOLTAGE, and CPU2_VOLTAGE fills Processor2.
    if (key.compare(0, 5, "CPU2_") == 0)
        return SetProcessor(key.substr(5), value, dmi.Processor2);
    if (key.compare(0, 4, "CPU_") == 0)
        return SetProcessor(key.substr(4), value, dmi.Processor1);
    std::map<std::string, std::string*> texts = {
        {"BIOS_VENDOR", &dmi.BiosVendor},           {"BIOS_VERSION", &dmi.BiosVersion},
        {"BIOS_RELEASEDATE", &dmi.BiosReleaseDate}, {"MB_MANUFACTURER", &dmi.BoardManufacturer},
        {"MB_VERSION", &dmi.BoardVersion},          {"MB_SERIALNO", &dmi.BoardSerial}};
    if (texts.count(key)) {
        *texts[key] = value;
        return true;
    }
    // Unlike the plain text fields above, the product name is stored after CleanProductName.
    if (key == "MB_PRODUCTNAME") {
        dmi.ProductName = CleanProductName(value);
        return true;
    }
    if (key == "BIOS_ROMSIZE" && SetNumber(value, 255, n)) {
        dmi.BiosRomSize = static_cast<uint8_t>(n);
        return true;
    }
    return false;
}

// Version numbers of a tag such as WNT_6.1P_64 or WIN_4.10, with the usual build number.
bool FactsFromTag(const std::string& tag, unsigned build, OsFacts& facts) {
    // The prefix check is case-sensitive. The major number runs from the fifth character and must
    // be followed by a '.'.
    const bool nt = tag.compare(0, 4, "WNT_") == 0;
    if (!nt && tag.compare(0, 4, "WIN_") != 0)
        return false;
    char* end = nullptr;
    facts.major = static_cast<unsigned>(std::strtoul(tag.c_str() + 4, &end, 10));
    if (!end || *end != '.')
        return false;
    facts.minor = static_cast<unsigned>(std::strtoul(end + 1, nullptr, 10));
    facts.platformId = nt ? kPlatformNt : kPlatformWin9x;
    static const std::map<unsigned, unsigned> builds = {
        {410, 2222}, {490, 3000}, {500, 2195}, {501, 2600}, {502, 3790}, {600, 6002}, {601, 7601}};
    // WNT_6.1P_64 gives major 6 and minor 1 (strtoul stops at 'P'), so key 601 picks build 7601.
    // WIN_4.10 gives key 410 and build 2222. A nonzero --build wins; an unlisted version without
    // one gets build 0.
    auto it = builds.find(facts.major * 100 + facts.minor);
    facts.build = build ? build : (it == builds.end() ? 0 : it->second);
    return true;
}

} // namespace

bool ParseProbeAnswer(const std::string& argument, ProbeAnswer& answer) {
    // Splits at the last '=', so the text itself may contain '='. Without any '=', the whole
    // argument is the text and data is left as it was.
    const size_t eq = argument.rfind('=');
    answer.text = argument.substr(0, eq);
    if (eq == std::string::npos)
        return !answer.text.empty();
    std::string bytes = argument.substr(eq + 1);
    // Three numbers from 0 to 255, separated by commas, are required. VGA=1,2,3 fills data with 1,
    // 2 and 3, while VGA=1,2 fails at the second number because no comma follows it.
    for (int i = 0; i < 3; ++i) {
        const size_t comma = bytes.find(',');
        unsigned n = 0;
        if (!SetNumber(bytes.substr(0, comma), 255, n) || (comma == std::string::npos && i < 2))
            return false;
        answer.data[i] = static_cast<unsigned char>(n);
        bytes = comma == std::string::npos ? std::string() : bytes.substr(comma + 1);
    }
    return !answer.text.empty();
}

namespace {

struct Reason {
    const char* code;
    const char* text;
};

// LauncherOutcome takes kReasons[0] for the cond code, so that entry must stay first. The codes
// also become the cells of preview rows.
const Reason kReasons[] = {
    {"cond", "no variant's condition holds on this machine"},
    {"path", "the chosen variant's Path is empty"},
    {"os", "its script does not list this OS tag in [OS_Language_Tag]"},
    {"root", "its script's [Root] InstallType is -1 or missing"},
    {"inst", "its script's [InstallPath] has no entry for this OS label or language"},
    {"loop", "its script chain loops"},
    {"long", "its script path is too long"},
    {"tab", "the installer does not list it (SoftwareType 0, or it does not fit its Tab)"},
    {"level", "the installer reads no item ([INSTALL] gives this OS label no level)"},
    {"stop", "the launcher writes no item (see its messages)"},
};

// Maps why the script chain stopped to a reason code. Resolved has no code and gives an empty one.
const char* ChainEndCode(ScriptChainEnd::Reason reason) {
    switch (reason) {
    case ScriptChainEnd::NoOsLabel:
        return "os";
    case ScriptChainEnd::NotInstallable:
        return "root";
    case ScriptChainEnd::NoInstallPath:
        return "inst";
    case ScriptChainEnd::Loop:
        return "loop";
    case ScriptChainEnd::TooLong:
        return "long";
    case ScriptChainEnd::Resolved:
        break;
    }
    return "";
}

// Runs the installer's reader as if the given tab were selected. listed and notices grow across
// calls, so both tabs end up in the same vectors.
std::string ListTab(const MemoryPrivateProfile& profile, int tab, std::vector<ITEM>& listed,
                    std::vector<std::string>& notices) {
    RunMode mode;
    mode.SelectedTab = tab;
    RunSettings settings;
    ItemList items;
    ReadSetupItemsFrom(IniFile(profile, kPreviewIni), mode, settings, items,
                       [&](const std::string& text) { notices.push_back(text); });
    std::string text = tab == 0 ? "Drivers tab (00):\n" : "Utilities tab (01):\n";
    for (const ITEM& item : items) {
        text += "  (" + item.Number + ") " + item.Title + " [" + item.Path + "]" +
                (item.Installable ? "" : " (shown, cannot be installed here)") + "\n";
        listed.push_back(item);
    }
    if (items.empty())
        text += "  (none)\n";
    return text;
}

// An item of the source INI as the launcher treats it on the machine.
struct SourceItem {
    std::string section;
    std::string rawPath;
    std::string tab;
    std::string code; // why the launcher leaves it out; empty: it writes the item
    std::string why;  // the same, in full
};

SourceItem LauncherOutcome(const CdImage& image, const SetupIniSources& sources,
                           const OsLanguage& os, int n) {
    const IniFile source(image.Profile(), sources.sourceIni);
    SourceItem item;
    item.section = "Item_" + std::to_string(n);
    item.tab = source.ReadString(item.section, "Tab", "0");
    // Variant 0 means no variant's condition held.
    const int variant = sources.variants->Get(n);
    if (variant == 0) {
        item.code = "cond";
        item.why = std::string(kReasons[0].text) + " (" +
                   VariantConditionsText(source, item.section) + ")";
        return item;
    }
    // Variant 1 reads Path, and a variant k above 1 reads Path(k-1): variant 3 reads Path2.
    const std::string key = variant == 1 ? "Path" : "Path" + std::to_string(variant - 1);
    item.rawPath = source.ReadString(item.section, key);
    ScriptChainEnd end;
    if (item.rawPath.empty()) {
        item.code = "path";
        item.why = "its " + key + " is empty";
    } else if (ResolveItemScript(image.Profile(),
                                 ItemScriptFolder(image.Profile(), sources, item.rawPath), os.osTag,
                                 os.language, &end)
                   .empty()) {
        // A non-empty path can still fail when its script chain stops, and the end reason picks
        // the code; a script that does not list this OS tag gives os.
        item.code = ChainEndCode(end.reason);
        item.why = PreviewReasonText(item.code);
    }
    return item;
}

// Each item of the source INI: listed under its number, or why not; and the "Left out" text.
std::string SourceRows(const CdImage& image, const SetupIniSources& sources, const OsLanguage& os,
                       const std::vector<ITEM>& listed, int number, Preview& preview) {
    // MaxItem is capped at kHighestItem, and a missing MaxItem gives 0 and no rows.
    const int maxItem =
        std::min(IniFile(image.Profile(), sources.sourceIni).ReadInt("ItemInfo", "MaxItem", 0),
                 kHighestItem);
    std::string text;
    for (int n = 1; n <= maxItem; ++n) {
        SourceItem item = LauncherOutcome(image, sources, os, n);
        PreviewRow row{item.section, item.tab, item.code, ""};
        const ITEM* shown = nullptr;
        // number starts at the count of the installer's own entries and rises for each item the
        // launcher writes. With two own entries, the first written item is matched against (3).
        if (item.code.empty())
            number += 1;
        // Only a written item is matched to a listed one, by that number. A written item with no
        // match was left out by the installer and gets the tab code.
        for (const ITEM& i : listed)
            shown = item.code.empty() && i.Number == std::to_string(number) ? &i : shown;
        if (shown) {
            // An x after the number marks an item that is shown but cannot be installed.
            row.cell = "(" + shown->Number + ")" + (shown->Installable ? "" : "x");
            row.title = shown->Title;
        } else if (item.code.empty()) {
            row.cell = "tab";
            item.why = PreviewReasonText("tab");
        }
        // Only items with a reason join the "Left out" text, but every item gets a row.
        if (!item.why.empty())
            text += "  " + item.section + (item.rawPath.empty() ? "" : " [" + item.rawPath + "]") +
                    ": " + item.why + "\n";
        preview.rows.push_back(row);
    }
    return text.empty() ? "" : "Left out:\n" + text;
}

// The installer's own entries ahead of the items, when it lists them.
void OwnEntryRows(const IniFile& setup, const std::vector<ITEM>& listed, int own,
                  Preview& preview) {
    // Own entries are numbers 1 to own. Each gets a row only when a tab listed it, and its tab
    // comes from the setup INI's "(j)" tab key.
    for (int j = 1; j <= own; ++j) {
        const std::string number = std::to_string(j);
        for (const ITEM& item : listed) {
            if (item.Number == number)
                preview.rows.push_back(PreviewRow{
                    "Drovane_INFO " + number,
                    setup.ReadString(kSetupItemSection, "(" + number + ")" + kItemTabKey),
                    "(" + number + ")", item.Title});
        }
    }
}

// Without "Support Drovane", or a setup INI at all, the installer lists nothing: the rows say so.
void MarkUnread(const std::string& code, Preview& preview) {
    // Rows without a cell, or marked tab, take the code. stop replaces every row's cell, listed
    // rows included.
    for (PreviewRow& row : preview.rows) {
        if (row.cell == "tab" || row.cell.empty() || code == "stop")
            row.cell = code;
    }
}

} // namespace

// Returns an empty string for an unknown code, the empty code included.
std::string PreviewReasonText(const std::string& code) {
    for (const Reason& reason : kReasons) {
        if (code == reason.code)
            return reason.text;
    }
    return "";
}

bool PreviewCd(const CdImage& image, const PreviewMachine& machine, Preview& preview,
               std::string& error) {
    SetupIniSources sources;
    sources.sourceIni = JoinPath(image.LauncherFolder(), kSourceIniName);
    sources.launcherFolder = image.LauncherFolder();
    sources.windowsFolder = kCheckWindowsFolder;
    sources.detectedOsTag = machine.osTag;
    sources.languageId = machine.languageId;
    // Only a malformed OS tag or --dmi entry makes PreviewCd fail. An unfinished setup INI still
    // returns true, with complete set to false.
    if (!FactsFromTag(machine.osTag, machine.build, sources.os)) {
        error = "OS tag '" + machine.osTag + "' is not of the form WNT_6.1P_64 or WIN_4.10";
        return false;
    }
    for (const std::string& assignment : machine.dmi) {
        if (!SetDmi(assignment, sources.dmi)) {
            error = "--dmi " + assignment + ": not a [DMI_Info] name with a fitting value";
            return false;
        }
    }
    const IniFile source(image.Profile(), sources.sourceIni);
    // Messages from condition evaluation and variant choice reach preview.messages first, followed
    // by the writer's recorded messages.
    auto note = [&](const std::string& text) { preview.messages.push_back(text); };
    ConditionTable conditions;
    PreviewProbes probes(machine.probes);
    // Conditions are evaluated before variants are chosen, and both before the writer runs,
    // because the writer reads them through sources.
    EvaluateConditions(source, sources.dmi.ProductName, probes, conditions, note);
    ItemVariants variants;
    ChooseItemVariants(source, conditions, variants, note);
    sources.conditions = &conditions;
    sources.variants = &variants;
    RecordingSink sink;
    const SetupIniText written = BuildSetupIni(image.Profile(), sources, sink);
    for (const std::string& text : sink.Texts())
        preview.messages.push_back(text);
    preview.complete = written.complete;
    preview.setupIni = written.text;

    MemoryPrivateProfile setupIni;
    setupIni.AddFile(kPreviewIni, written.text);
    const IniFile setup(setupIni, kPreviewIni);
    std::vector<ITEM> listed;
    std::vector<std::string> notices;
    // Tab 0 is read before tab 1, so listed holds the Drivers tab's items first.
    preview.summary = ListTab(setupIni, 0, listed, notices) + ListTab(setupIni, 1, listed, notices);
    const bool supported = setup.ReadInt(kSetupItemSection, kSupportDrovaneKey, 0) != 0;
    if (!supported)
        preview.summary += "No \"Support Drovane\" in the setup INI: the installer reads no item "
                           "([INSTALL] gives this OS label no level)\n";
    // Determines the OS tag and language used to resolve item scripts. The sink's texts were
    // already copied, so anything recorded now is not shown.
    const OsLanguage os = DetermineOsLanguage(image.Profile(), sources.sourceIni, machine.osTag,
                                              machine.languageId, sink);
    // The item number key counts the own entries plus the written items, so the difference is the
    // own entries: 5 with 3 items written gives 2.
    const int own = setup.ReadInt(kSetupItemSection, kItemNumberKey, 0) - written.itemCount;
    OwnEntryRows(setup, listed, own, preview);
    preview.summary += SourceRows(image, sources, os, listed, own, preview);
    // An unfinished write marks rows with stop, and only a finished one without "Support Drovane"
    // marks them with level.
    if (!written.complete)
        MarkUnread("stop", preview);
    else if (!supported)
        MarkUnread("level", preview);
    std::set<std::string> shown; // both tabs' reads give the same notices
    for (const std::string& notice : notices) {
        if (shown.insert(notice).second)
            preview.summary += "Installer notice: " + notice + "\n";
    }
    return true;
}
