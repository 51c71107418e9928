/*
 * Checks the launcher's source INI, and the debug source INI when the CD carries one, reporting
 * errors and warnings against file lines. SourceChecker::Run reads the OS tags and the mapped
 * OS/language pairs first, because CheckInstallerEnabled walks osTags_ and CheckChain resolves
 * each item's script for every pair in pairs_. CheckConditions sets conditionCount_, which
 * CheckVariant then uses to range-check condition numbers. CheckDependency fills offered_ item by
 * item, and CheckOrder compares those entries pairwise, so the call order in Run must be kept.
 * CheckCd unpacks the scripts archive before any of this.
 */
#include "tools/ovcheck/checks.h"

#include "common/ascii_text.h"
#include "common/comment_strip.h"
#include "common/path_text.h"
#include "common/setup_ini_keys.h"
#include "installer/catalogue/dependency_codes.h"
#include "installer/catalogue/profile_integer.h"
#include "installer/detection/registry_path_text.h"
#include "installer/engine/launch_command.h"
#include "launcher/conditions/condition_expression.h"
#include "launcher/setupini/setup_ini_builder.h"
#include "tools/ovcheck/item_checks.h"
#include "tools/ovcheck/item_schema.h"
#include "tools/ovcheck/language_checks.h"
#include "tools/ovcheck/launcher_keys.h"

#include <map>
#include <set>

namespace {

constexpr char kOsSection[] = "OS_Language_Tag";
// Beyond 10 references, only the first 10 are varied; the remaining slots keep the ConditionTable
// defaults.
constexpr int kMostReferencesTried = 10; // 1024 assignments at most

// One Path/Condition pair of an item: the unsuffixed keys first, then Path1/Condition1 and so on.
struct Variant {
    std::string pathKey;
    std::string conditionKey;
    std::string rawPath;
};

// Recorded by CheckDependency in item-number order for CheckOrder's pairwise comparison.
struct OfferedItem {
    int number = 0;
    std::string tab;
    std::vector<int32_t> codes;
};

class SourceChecker {
public:
    // source_ is the full path used for reads and line lookups; file_ is its display form used in
    // reports.
    SourceChecker(const CdImage& image, const std::string& sourceName, const CheckOptions& options,
                  Report& report)
        : image_(image), options_(options), report_(report),
          source_(JoinPath(image.LauncherFolder(), sourceName)), file_(image.Display(source_)),
          ini_(image.Profile(), source_) {}

    void Run();

private:
    // The line of a key in the source INI, used to place a report.
    int Line(const std::string& section, const std::string& key) const {
        return image_.LineOf(source_, section, key);
    }
    // def comes back when the key is absent. CheckConditions passes "\x01" so a missing Cond line
    // can be told apart from an empty one.
    std::string Read(const std::string& section, const std::string& key,
                     const std::string& def = "") const {
        return ini_.ReadString(section, key, def);
    }
    void ReadOsAndLanguages();
    void CheckProgram();
    void CheckInstallerEnabled();
    void CheckHardCopy();
    void CheckConditions();
    void CheckExpression(int n, const std::string& text);
    void CheckItems();
    void CheckItem(int n);
    void CheckItemKeys(const IniLineSection& section);
    std::vector<Variant> Variants(const std::string& section) const;
    void CheckVariant(int n, const std::string& section, const Variant& v);
    void CheckChain(int n, const std::string& section, const Variant& v);
    bool ReportChainFault(int n, const std::string& tag, const vorlupe::ScriptChainEnd& end,
                          const std::string& section, const Variant& v);
    bool CheckResolvedScript(const std::string& script, const vorlupe::ScriptChainEnd& end);
    void CheckItemProgram(const std::string& section, const Variant& v);
    void CheckDependency(int n, const std::string& section);
    void CheckOrder();

    const CdImage& image_;
    const CheckOptions& options_;
    Report& report_;
    std::string source_;
    std::string file_;
    IniFile ini_;
    std::vector<std::string> osTags_;
    std::vector<MappedOsLanguage> pairs_; // every OS tag and language a machine can reach
    // 0 until CheckConditions runs, and never above kHighestCondition afterwards.
    int conditionCount_ = 0;
    std::vector<OfferedItem> offered_;
};

void SourceChecker::Run() {
    if (!ini_.Exists()) {
        report_.Error(image_.Display(source_), 0, "the source INI is missing",
                      "put Oxcdinst.ini into the CD's Bin folder (or its root)");
        return;
    }
    ReadOsAndLanguages();
    CheckInstallerEnabled();
    CheckProgram();
    CheckHardCopy();
    CheckConditions();
    CheckItems();
    CheckOrder();
}

void SourceChecker::ReadOsAndLanguages() {
    for (const std::string& key : image_.Profile().ReadKeyNames(source_, kOsSection)) {
        // A tag counts only when its label is non-empty once the comment is stripped; a tag with
        // an empty label gives the OS no name.
        if (IsOsTagKey(key) && !StripComment(Read(kOsSection, key)).empty())
            osTags_.push_back(key);
    }
    if (osTags_.empty())
        report_.Error(file_, Line(kOsSection, ""),
                      "no OS tag has an OS label: no Windows is "
                      "supported",
                      "add lines such as WNT_5.1P = XP to [OS_Language_Tag]");
    // pairs_ comes from its own reader, not from osTags_, so the two lists can differ.
    pairs_ = MappedOsLanguages(image_.Profile(), source_);
    const std::string english = JoinPath(image_.LauncherFolder(), vorlupe::kDefaultLanguageIni);
    if (!image_.Profile().FileExists(english))
        report_.Error(image_.Display(english), 0,
                      "the language INI English.ini is missing: the launcher writes no setup INI "
                      "when a language has no INI of its own",
                      "put English.ini beside the source INI");
    CheckLauncherTexts(image_, source_, pairs_, report_);
}

// The setup INI carries "Support Drovane" only when [INSTALL] (or the model's "Drovane_<model>"
// section) gives the OS label a level above 0; without it the installer finds the file unusable.
void SourceChecker::CheckInstallerEnabled() {
    const IniLines* lines = image_.Lines(source_);
    std::set<std::string> reported;
    for (const std::string& tag : osTags_) {
        const std::string label = StripComment(Read(kOsSection, tag));
        bool enabled = ini_.ReadInt("INSTALL", label, 0) > 0;
        // With no parsed lines, only [INSTALL] is consulted.
        for (const IniLineSection& s : lines ? lines->Sections() : std::vector<IniLineSection>{}) {
            // Any section whose name starts with Drovane_ (case-insensitive) can enable the label,
            // not only a model's section.
            if (ToUpperAscii(s.name).compare(0, 8, "DROVANE_") == 0)
                enabled = enabled || ini_.ReadInt(s.name, label, 0) > 0;
        }
        // Each label is reported once, case-insensitively. For example, if WNT_5.1P and WNT_5.1H
        // both map to XP, one error results, at the first such tag.
        if (enabled || !reported.insert(ToUpperAscii(label)).second)
            continue;
        report_.Error(file_, Line(kOsSection, tag),
                      "OS label " + label +
                          " has no level in [INSTALL]: the setup INI lacks "
                          "\"Support Drovane\" and the installer lists nothing",
                      "add " + label + " = 1 to [INSTALL]");
    }
}

void SourceChecker::CheckProgram() {
    std::string dispatch = ToUpperAscii(StripComment(Read("Program", "Dispatch")));
    if (dispatch.empty()) {
        report_.Error(file_, Line("Program", "Dispatch"), "no dispatch module: the launcher stops",
                      "name the CD menu program in [Program] Dispatch");
        return;
    }
    // The program is the text before the first blank, so arguments are ignored. Without a blank,
    // find gives npos and the whole value is taken.
    const std::string program = dispatch.substr(0, dispatch.find(' '));
    const std::string path = JoinPath(image_.LauncherFolder(), program);
    // The file only has to exist when program checks are enabled.
    if (options_.programs && !image_.Profile().FileExists(path))
        report_.Error(file_, Line("Program", "Dispatch"),
                      "the dispatch module " + program + " is not on the CD",
                      "put it beside the launcher");
}

// The installer reads the keys of [Drovane_INFO] with the item's "(n)" prefix only: a copied
// line without it changes nothing.
void SourceChecker::CheckHardCopy() {
    static const char* const kItemKeys[] = {"Subkey", "InstallFinishValueName",
                                            "UninstallFinishValueName"};
    // Lines past kHighestHardCopyLine are never read, whatever Number says.
    const int count =
        std::min(ini_.ReadInt("HardCopy", "Number", 0), vorlupe::kHighestHardCopyLine);
    std::string section;
    for (int n = 1; n <= count; ++n) {
        const std::string key = "Line(" + std::to_string(n) + ")";
        const std::string line = TrimBlanks(Read("HardCopy", key));
        // A "[...]" line sets the section for the lines after it. Without ']', the rest of the
        // line becomes the name.
        if (!line.empty() && line.front() == '[') {
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const std::string name = TrimBlanks(line.substr(0, line.find('=')));
        // Only key=value lines inside [Drovane_INFO] matter; lines in other sections or without
        // '=' are passed over.
        if (!SameIniName(section, kDrovaneInfoSection) || line.find('=') == std::string::npos)
            continue;
        for (const char* itemKey : kItemKeys) {
            if (SameIniName(name, itemKey))
                report_.Warning(file_, Line("HardCopy", key),
                                "[Drovane_INFO] key '" + name +
                                    "' has no item prefix: the installer reads (n)" + itemKey +
                                    " and never this line",
                                "write (n)" + std::string(itemKey) +
                                    " with the item's number in the setup INI, or drop the line");
        }
    }
}

void SourceChecker::CheckConditions() {
    const std::string text = Read("ConditionTable", "Number");
    // The raw text is read as well, so a non-numeric Number can be reported while the integer is
    // used for the count.
    conditionCount_ = ini_.ReadInt("ConditionTable", "Number", 0);
    int32_t parsed = 0;
    if (!text.empty() && !ParseProfileInteger(text, parsed))
        report_.Error(file_, Line("ConditionTable", "Number"),
                      "[ConditionTable] Number '" + text + "' is not a number",
                      "give the count of Cond(n) lines");
    if (conditionCount_ > kHighestCondition) {
        report_.Error(file_, Line("ConditionTable", "Number"),
                      "[ConditionTable] Number " + std::to_string(conditionCount_) +
                          " exceeds 199; the conditions above 199 read false",
                      "use at most 199 conditions");
        // Clamped so the loop below and CheckVariant's range check stop at 199.
        conditionCount_ = kHighestCondition;
    }
    for (int n = 1; n <= conditionCount_; ++n) {
        const std::string key = "Cond(" + std::to_string(n) + ")";
        const std::string value = Read("ConditionTable", key, "\x01");
        // A Cond(n) absent below Number is skipped silently.
        if (value == "\x01")
            continue;
        std::string kind, expression;
        // The kind and the expression are both split from the upper-cased value.
        if (!SplitConditionEntry(ToUpperAscii(value), kind, expression)) {
            report_.Error(file_, Line("ConditionTable", key),
                          key + " has no kind before a comma, so it reads false",
                          "write KIND, TEXT (MB_NAME, MB_CONFIG, NONE or a probe library)");
        } else if (kind == "NONE") {
            CheckExpression(n, expression);
        }
    }
}

// Tries every true/false combination of the referenced conditions (up to a bound): an
// expression the reduction leaves unresolved for any of them reads false on such machines.
void SourceChecker::CheckExpression(int n, const std::string& text) {
    const std::string key = "Cond(" + std::to_string(n) + ")";
    std::vector<long long> references;
    for (size_t i = 0; i < text.size(); ++i) {
        // A reference starts at a digit whose previous character is not a digit. In
        // "((1)&(!(2)))|(12)", this finds 1, 2 and 12.
        if (text[i] < '0' || text[i] > '9' || (i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9'))
            continue;
        // stoll stops at the first non-digit, so "12)" gives 12. Nine characters at most keeps the
        // number within range.
        long long number = std::stoll(text.substr(i, 9));
        if (number >= n)
            report_.Warning(file_, Line("ConditionTable", key),
                            key + " refers to condition " + std::to_string(number) +
                                ", which is not evaluated before it and reads false",
                            "refer only to conditions with lower numbers");
        // A number repeated in the text takes two bits, and the later bit sets the slot.
        references.push_back(number);
    }
    const size_t bits = std::min<size_t>(references.size(), kMostReferencesTried);
    // With 3 references, masks 0..7 give every true/false mix. Bit b sets the result of
    // references[b].
    for (unsigned mask = 0; mask < (1u << bits); ++mask) {
        ConditionTable table;
        for (size_t b = 0; b < bits; ++b) {
            // Numbers the table has no slot for are left alone.
            if (ConditionSlot* slot = table.MutableSlot(references[b]))
                slot->Result = (mask >> b) & 1;
        }
        if (ReduceExpression(text, table, n, nullptr) == ExpressionOutcome::Unresolved) {
            report_.Error(file_, Line("ConditionTable", key),
                          key + " expression '" + text + "' cannot be resolved and reads false",
                          "bracket every operand and negation, e.g. ((1)&(!(2)))|(3)");
            // The first unresolved mix ends the check, so each expression gets at most one error.
            return;
        }
    }
}

std::vector<Variant> SourceChecker::Variants(const std::string& section) const {
    std::vector<Variant> variants = {{"Path", "Condition", Read(section, "Path")}};
    const int count = ini_.ReadInt(section, "ItemCount", 0);
    // ItemCount 3 gives Path, Path1 and Path2, while 0 or 1 gives Path alone. The suffixes never
    // pass 254.
    for (int j = 1; j < count && j < 255; ++j) {
        const std::string suffix = std::to_string(j);
        variants.push_back({"Path" + suffix, "Condition" + suffix, Read(section, "Path" + suffix)});
    }
    return variants;
}

void SourceChecker::CheckItems() {
    const std::string text = Read("ItemInfo", "MaxItem");
    int32_t maxItem = 0;
    if (!ParseProfileInteger(text, maxItem)) {
        report_.Error(file_, Line("ItemInfo", "MaxItem"),
                      "[ItemInfo] MaxItem '" + text + "' is not a number: no item is offered",
                      "give the highest item number");
        return;
    }
    // The report quotes the text as written; the clamped value bounds the item loop.
    if (maxItem > kHighestItem) {
        report_.Error(file_, Line("ItemInfo", "MaxItem"),
                      "[ItemInfo] MaxItem " + text +
                          " exceeds 98; the items above 98 are never "
                          "offered",
                      "use at most 98 items");
        maxItem = kHighestItem;
    }
    for (int n = 1; n <= maxItem; ++n)
        CheckItem(n);
}

void SourceChecker::CheckItem(int n) {
    const std::string section = "Item_" + std::to_string(n);
    const IniLines* lines = image_.Lines(source_);
    // A missing section is reported at MaxItem and is not checked further, so that item adds
    // nothing to offered_.
    if (!lines || !lines->Find(section)) {
        report_.Warning(file_, Line("ItemInfo", "MaxItem"),
                        "item " + std::to_string(n) + " has no section [" + section + "]",
                        "add the section or lower MaxItem");
        return;
    }
    CheckItemKeys(*lines->Find(section));
    for (const Variant& v : Variants(section))
        CheckVariant(n, section, v);
    CheckDependency(n, section);
}

void SourceChecker::CheckItemKeys(const IniLineSection& section) {
    const auto& known = LauncherItemKeyPatterns();
    for (const IniLineEntry& e : section.entries) {
        // Comment lines and keys without a value are skipped. A key is known when its pattern is
        // among the launcher's item keys.
        if (e.IsComment() || !e.hasValue || known.count(KeyPattern(e.name)))
            continue;
        const std::string near = NearestPattern(e.name, known);
        report_.Warning(file_, e.line, "unknown key '" + e.name + "' in [" + section.name + "]",
                        near.empty() ? "remove it, the launcher never reads it"
                                     : "did you mean '" + near + "'?");
    }
}

void SourceChecker::CheckVariant(int n, const std::string& section, const Variant& v) {
    const int pathLine = Line(section, v.pathKey);
    // An empty path ends the check of this variant: neither its condition nor its chain is
    // examined.
    if (v.rawPath.empty()) {
        report_.Warning(file_, Line(section, v.pathKey),
                        "[" + section + "] " + v.pathKey +
                            " is empty: this variant is never "
                            "offered",
                        "give the item's folder, relative to the launcher, ending in \\");
        return;
    }
    // Reported, but checking continues, since the folder may still hold its script.
    if (v.rawPath.back() != '\\')
        report_.Error(file_, pathLine,
                      "[" + section + "] " + v.pathKey + " '" + v.rawPath +
                          "' does not end in a backslash: the installer's command runs it "
                          "together with OrvoSetup.exe",
                      "write '" + v.rawPath + "\\'");
    const std::string condition = Read(section, v.conditionKey);
    int32_t number = -1;
    // An empty condition or one outside 0..conditionCount_ means the variant is never offered. For
    // example, with Number = 5, Condition 6 is an error while 0 to 5 pass.
    if (condition.empty()) {
        report_.Warning(file_, pathLine,
                        "[" + section + "] has no " + v.conditionKey +
                            ": this variant is never offered",
                        "write " + v.conditionKey + " = 0 to offer it on every board");
    } else if (!ParseProfileInteger(condition, number)) {
        report_.Error(file_, Line(section, v.conditionKey),
                      v.conditionKey + " '" + condition + "' is not a condition number",
                      "give a number of [ConditionTable], or 0 for always");
    } else if (number > conditionCount_ || number < 0) {
        report_.Error(file_, Line(section, v.conditionKey),
                      v.conditionKey + " " + condition + " is not in [ConditionTable] (Number = " +
                          std::to_string(conditionCount_) + "): this variant is never offered",
                      "give a number from 0 to " + std::to_string(conditionCount_));
    }
    // The chain is followed whatever the condition check found.
    CheckChain(n, section, v);
}

// Follows the script chain for every OS tag and language the CD supports, as the launcher
// does, and checks every script it ends at.
void SourceChecker::CheckChain(int n, const std::string& section, const Variant& v) {
    vorlupe::SetupIniSources sources;
    sources.sourceIni = source_;
    sources.launcherFolder = image_.LauncherFolder();
    // A fixed Windows folder stands in for the machine's, since the check runs on the host.
    sources.windowsFolder = kCheckWindowsFolder;
    const std::string folder = vorlupe::ItemScriptFolder(image_.Profile(), sources, v.rawPath);
    const std::string first = WithTrailingBackslash(folder) + vorlupe::kItemScriptName;
    // Without the first script nothing can be resolved, so the per-pair loop is skipped.
    if (!image_.Profile().FileExists(first)) {
        report_.Error(file_, Line(section, v.pathKey),
                      "item folder '" + v.rawPath + "' has no OrvoSetup.ini",
                      "check the path, or pack the item's script into Scripts.ovz");
        return;
    }
    // Tab defaults to "0" and Dependency to "0xff", the same defaults the other checks read.
    ItemSource item;
    item.number = n;
    item.tab = Read(section, "Tab", "0");
    item.rawPath = v.rawPath;
    item.dependency = Read(section, "Dependency", "0xff");
    // Keyed by PathIdentity, so a script reached from several pairs is checked once. Its texts are
    // still checked for each pair.
    std::set<std::string> checked;
    bool resolvedAny = false, chainFault = false;
    for (const MappedOsLanguage& pair : pairs_) {
        vorlupe::ScriptChainEnd end;
        const std::string script =
            vorlupe::ResolveItemScript(image_.Profile(), folder, pair.osTag, pair.language, &end);
        // The call comes first so it runs for every pair; written the other way round, || would
        // skip it once a fault had been seen.
        chainFault = ReportChainFault(n, pair.osTag, end, section, v) || chainFault;
        if (script.empty() || !CheckResolvedScript(script, end))
            continue;
        resolvedAny = true;
        CheckItemTexts(image_, source_, pair, n, script, report_);
        if (checked.insert(PathIdentity(script)).second)
            CheckItemScript(image_, script, item, report_);
    }
    // Not reported when a chain fault was already reported, since that fault explains why nothing
    // resolved.
    if (!resolvedAny && !chainFault)
        report_.Warning(file_, Line(section, v.pathKey),
                        "item " + std::to_string(n) +
                            " is offered on none of the CD's Windows "
                            "versions",
                        "list the OS tags in the item script's [OS_Language_Tag] and give "
                        "[Root] InstallType");
    // Runs for each variant that got past the first script, even when no pair resolved.
    if (options_.programs)
        CheckItemProgram(section, v);
}

// A chain that loops or grows too long; true when it did.
bool SourceChecker::ReportChainFault(int n, const std::string& tag,
                                     const vorlupe::ScriptChainEnd& end, const std::string& section,
                                     const Variant& v) {
    const IniLines* lines = image_.Lines(end.script);
    if (end.reason == vorlupe::ScriptChainEnd::Loop) {
        report_.Error(image_.Display(end.script), lines ? lines->LineOf("InstallPath", "") : 0,
                      "the script chain of item " + std::to_string(n) +
                          " comes back to a folder it has passed (on " + tag +
                          "): the item is never offered",
                      "let [InstallPath] lead to a folder further down");
        return true;
    }
    if (end.reason == vorlupe::ScriptChainEnd::TooLong) {
        report_.Error(file_, Line(section, v.pathKey),
                      "the script path of item " + std::to_string(n) + " is too long",
                      "shorten the folder names");
        return true;
    }
    return false;
}

// The script a chain named; true when it is there.
bool SourceChecker::CheckResolvedScript(const std::string& script,
                                        const vorlupe::ScriptChainEnd& end) {
    // A named script that is missing is reported in the script that named it, since that script's
    // [InstallPath] is what needs changing.
    if (image_.Profile().FileExists(script))
        return true;
    const IniLines* lines = image_.Lines(end.script);
    report_.Error(image_.Display(end.script), lines ? lines->LineOf("InstallPath", "") : 0,
                  "[InstallPath] names the script '" + image_.Display(script) +
                      "', which is missing",
                  "fix the file name after the comma");
    return false;
}

// The program the installer starts for the item: the CD root, "Bin\\", the raw path and
// "OrvoSetup.exe", as its command names it.
void SourceChecker::CheckItemProgram(const std::string& section, const Variant& v) {
    // Only Path is set: the installer's own command builder is run from the CD root, and the file
    // part of its split command is tested. That is why a missing trailing backslash joins the
    // folder and the program name.
    ITEM probe;
    probe.Path = v.rawPath;
    const std::string program = NormalizePath(
        SplitLaunchCommand(BuildItemCommand(std::string(kCdDrive) + "\\", probe, kInstallSwitch))
            .File);
    if (!image_.Profile().FileExists(program))
        report_.Error(file_, Line(section, v.pathKey),
                      "the installer program " + image_.Display(program) + " is not on the CD",
                      "put OrvoSetup.exe into the item's folder below Bin");
}

void SourceChecker::CheckDependency(int n, const std::string& section) {
    // With no Dependency key, "0xff" is checked, as the launcher would read it.
    const std::string text = Read(section, "Dependency", "0xff");
    const int line = Line(section, "Dependency");
    std::vector<int32_t> codes;
    if (!ParseDependencyCodes(text, codes)) {
        report_.Error(file_, line, "Dependency '" + text + "' is not a list of codes",
                      "write codes such as 0x10,0x21");
        return;
    }
    size_t start = 0;
    // The loop visits each comma-separated segment, including an empty one after a trailing comma.
    // For example, "0x123" is reported as read as "0x12".
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string segment =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (segment.size() > 4)
            report_.Error(file_, line,
                          "Dependency code '" + segment +
                              "' is read from its first four "
                              "characters only ('" +
                              segment.substr(0, 4) + "')",
                          "write each code in four characters, without blanks, e.g. 0x12");
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // A nonzero comparison of the codes with themselves means the item would wait on itself.
    if (!codes.empty() && CompareDependencyCodes(codes, codes) != 0)
        report_.Error(file_, line,
                      "item " + std::to_string(n) + " is its own prerequisite ('" + text +
                          "'): the installer never starts it",
                      "do not give an item two codes of the same block of sixteen");
    // Only items whose dependency parsed are recorded, in item-number order, which CheckOrder
    // relies on as list order.
    offered_.push_back(OfferedItem{n, Read(section, "Tab", "0"), codes});
}

// The installer runs ticked items in list order: a prerequisite listed after its dependent
// is still pending when the dependent starts.
void SourceChecker::CheckOrder() {
    // Only items on the same tab are compared. A result of -1 is what marks item a as needing the
    // later item b.
    for (size_t a = 0; a < offered_.size(); ++a) {
        for (size_t b = a + 1; b < offered_.size(); ++b) {
            if (offered_[a].tab != offered_[b].tab ||
                CompareDependencyCodes(offered_[a].codes, offered_[b].codes) != -1)
                continue;
            const std::string section = "Item_" + std::to_string(offered_[a].number);
            report_.Error(file_, Line(section, "Dependency"),
                          "item " + std::to_string(offered_[a].number) +
                              " is listed before its prerequisite, item " +
                              std::to_string(offered_[b].number) + ": it is marked failed",
                          "give the prerequisite the lower item number");
        }
    }
}

} // namespace

void CheckSourceIni(const CdImage& image, const CheckOptions& options, Report& report) {
    // The main source INI is always checked; a missing one is reported by Run.
    SourceChecker(image, kSourceIniName, options, report).Run();
    // The launcher's DEBUG mode reads its own source INI; checked when the CD carries one.
    if (image.Profile().FileExists(JoinPath(image.LauncherFolder(), kDebugSourceIniName)))
        SourceChecker(image, kDebugSourceIniName, options, report).Run();
}

void CheckCd(CdImage& image, const CheckOptions& options, Report& report) {
    // Unpacked before the source checks so that scripts packed in the archive can be resolved.
    UnpackScriptsArchive(image, report);
    CheckSourceIni(image, options, report);
}
