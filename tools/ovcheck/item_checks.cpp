/*
 * Checks one item script by rebuilding the lines the launcher writes into the installer's item
 * file. It runs the installer's own reader on them through ReadItemAsInstaller, then reports
 * refusals, duplicate, launcher-written, unknown or unread keys, numbers that do not convert or
 * fall out of range, and bad registry paths. The file's display name and IniLines come from the
 * CdImage, and Line maps an [InstallInfo] key to its line, or 0 without parsed lines. Finish and
 * rule checks run only when the reader lists the item.
 */
#include "tools/ovcheck/item_checks.h"

#include "common/ascii_text.h"
#include "installer/catalogue/profile_integer.h"
#include "installer/detection/registry_path_text.h"
#include "installer/engine/number_text.h"
#include "tools/ovcheck/item_schema.h"

#include <set>

namespace {

constexpr char kInstallInfo[] = "InstallInfo";
constexpr char kRegistryHint[] =
    "start with HKEY_LOCAL_MACHINE (HKLM), HKEY_CURRENT_USER (HKCU), HKEY_CLASSES_ROOT (KHCR), "
    "HKEY_CURRENT_CONFIG (HKCC) or HKEY_USERS (HKU), then a backslash and the subkey";

// Keys the launcher writes itself before the script's lines: the installer reads those.
bool WrittenByLauncher(const std::string& pattern) {
    static const std::set<std::string> keys = {"TITLE", "DESCRIPTION", "TAB",
                                               "PATH",  "RUN",         "DEPENDENCY"};
    return keys.count(pattern) != 0;
}

// Picks the explanation from the pattern's text. For example, any pattern containing "PROCESS#"
// gets the process-window reason, and anything unmatched gets the generic finish-type reason.
std::string WhyNotRead(const std::string& pattern) {
    if (pattern.compare(0, 9, "UNINSTALL") == 0)
        return "the uninstall finish keys are read only when UpgradeType is 1 or 3";
    if (pattern.find("PROCESS#") != std::string::npos)
        return "process windows are read only with finish type 2, numbered up to the count";
    if (pattern.compare(0, 6, "EXIST#") == 0 || pattern.compare(0, 8, "VERSION#") == 0)
        return "rules are read only up to ExistCount / VersionCount";
    return "this key belongs to another finish type or message type";
}

// entry points into the IniLines held by the CdImage, so the image must outlive the checks.
struct KeyCheck {
    const IniLineEntry* entry;
    std::string pattern;
};

class ScriptChecker {
public:
    // lines_ is null when the script is not a known INI file; then only the launcher's lines are
    // read and no keys are checked.
    ScriptChecker(const CdImage& image, const std::string& script, Report& report)
        : file_(image.Display(script)), lines_(image.Lines(script)), report_(report) {}

    void Run(const ItemSource& source);

private:
    int Line(const std::string& key) const {
        return lines_ ? lines_->LineOf(kInstallInfo, key) : 0;
    }
    void CheckKeys(const std::vector<KeyCheck>& keys, const ItemReading& reading);
    void CheckNumbers(const std::vector<KeyCheck>& keys);
    void CheckFinish(const FinishTerm& term, const ITEM& item, bool install);
    void CheckFinishFlagPath(const FinishTerm& term, const ITEM& item, bool install);
    void CheckRulePaths(const ITEM& item);

    std::string file_;
    const IniLines* lines_;
    Report& report_;
};

void ScriptChecker::Run(const ItemSource& source) {
    // The launcher's lines come first, so under the first-key-wins rule a script key of the same
    // name is never read. Title and Run are fixed values.
    std::vector<std::string> setupLines = {"Title=x", "Tab=" + source.tab, "Path=" + source.rawPath,
                                           "Run=OrvoSetup.exe -a",
                                           "Dependency=" + source.dependency};
    std::vector<KeyCheck> keys;
    const IniLineSection* info = lines_ ? lines_->Find(kInstallInfo) : nullptr;
    if (info) {
        for (const IniLineEntry& e : info->entries) {
            // Comments and lines without "=" are not keys.
            if (e.IsComment() || !e.hasValue)
                continue;
            keys.push_back(KeyCheck{&e, KeyPattern(e.name)});
            setupLines.push_back(e.name + "=" + e.value);
        }
    }
    // Any Tab value other than 1 is read as tab 0.
    int tab = 0;
    ParseProfileInteger(source.tab, tab);
    const ItemReading reading = ReadItemAsInstaller(setupLines, tab == 1 ? 1 : 0, source.number);
    // Every refusal is pinned to the SoftwareType line.
    for (const std::string& notice : reading.notices)
        report_.Error(file_, Line("SoftwareType"),
                      "the installer refuses the item: \"" + notice + "\"",
                      "types 1 and 3 belong to the drivers tab (Tab 0), 2 and 4 to the utilities "
                      "tab (Tab 1), 5 to either");
    CheckKeys(keys, reading);
    CheckNumbers(keys);
    // Without a listed item there is no ITEM to check finishes and rules on.
    if (!reading.listed)
        return;
    CheckFinish(reading.item.Install, reading.item, true);
    // The uninstall finish is checked only when its type text is not empty.
    if (!reading.item.Uninstall.FinishType.empty())
        CheckFinish(reading.item.Uninstall, reading.item, false);
    CheckRulePaths(reading.item);
}

// The else-if order gives each key at most one warning: duplicate first, then launcher-written,
// then unknown, then not read. Duplicates compare upper-case names, so "ExistCount" and
// "EXISTCOUNT" clash. The "not read" case needs a listed item.
void ScriptChecker::CheckKeys(const std::vector<KeyCheck>& keys, const ItemReading& reading) {
    std::set<std::string> seen;
    for (const KeyCheck& k : keys) {
        const std::string upper = ToUpperAscii(k.entry->name);
        const int line = k.entry->line;
        if (!seen.insert(upper).second) {
            report_.Warning(file_, line,
                            "key '" + k.entry->name +
                                "' is given twice; this one is "
                                "never read",
                            "remove one of the two lines");
        } else if (WrittenByLauncher(k.pattern)) {
            report_.Warning(file_, line,
                            "key '" + k.entry->name +
                                "' is ignored: the launcher "
                                "writes it from the source INI first",
                            "set it in the item's section of the source INI");
        } else if (ItemKeyPatterns().count(k.pattern) == 0) {
            // Empty when no known pattern is within three edits.
            const std::string near = NearestKeyPattern(k.entry->name);
            report_.Warning(file_, line, "unknown item key '" + k.entry->name + "'",
                            near.empty() ? "remove it, the installer never reads it"
                                         : "did you mean '" + near + "'?");
        } else if (reading.listed && reading.keysRead.count(upper) == 0) {
            report_.Warning(file_, line, "key '" + k.entry->name + "' is not read for this item",
                            WhyNotRead(k.pattern));
        }
    }
}

// Keys the installer converts to integers: a value that does not convert falls back silently.
void ScriptChecker::CheckNumbers(const std::vector<KeyCheck>& keys) {
    static const std::set<std::string> numeric = {"INSTALLFINISHTYPE",
                                                  "UNINSTALLFINISHTYPE",
                                                  "INSTALLFINISHTIMEOUTSECOND",
                                                  "UNINSTALLFINISHTIMEOUTSECOND",
                                                  "INSTALLPROCESSCOUNT",
                                                  "UNINSTALLPROCESSCOUNT",
                                                  "EXISTCOUNT",
                                                  "VERSIONCOUNT",
                                                  "EXIST#TYPE",
                                                  "VERSION#TYPE",
                                                  "INSTALLFINISHREGISTRYVALUETYPE",
                                                  "UNINSTALLFINISHREGISTRYVALUETYPE",
                                                  "SOFTWARETYPE",
                                                  "UPGRADETYPE",
                                                  "INSTALLREBOOT",
                                                  "UNINSTALLREBOOT",
                                                  "INSTALLFINISHMESSAGETYPE",
                                                  "UNINSTALLFINISHMESSAGETYPE"};
    // Counts must be 0 or more, timeouts above 0, and finish types from -1 to 4. For example,
    // InstallFinishTimeOutSecond=0 is out of range. Other numeric keys are only checked for
    // converting.
    for (const KeyCheck& k : keys) {
        if (numeric.count(k.pattern) == 0)
            continue;
        int32_t value = 0;
        const std::string text = k.entry->value;
        // The value must convert through the installer's TextToInteger, the conversion the
        // installer itself uses.
        if (!TextToInteger(text, value)) {
            report_.Error(file_, k.entry->line,
                          "'" + k.entry->name + "' value '" + text + "' is not a number",
                          "write a decimal number, or hexadecimal after 0x");
            continue;
        }
        const bool count = k.pattern.find("COUNT") != std::string::npos;
        const bool timeOut = k.pattern.find("TIMEOUT") != std::string::npos;
        const bool finishType =
            k.pattern == "INSTALLFINISHTYPE" || k.pattern == "UNINSTALLFINISHTYPE";
        if ((count && value < 0) || (timeOut && value <= 0) ||
            (finishType && (value < -1 || value > 4)))
            report_.Error(file_, k.entry->line,
                          "'" + k.entry->name + "' value " + text + " is out of range",
                          finishType ? "finish types are -1 (no wait) and 0 to 4"
                          : timeOut  ? "give the seconds to wait, above 0"
                                     : "counts are 0 or more");
    }
}

// Finish type 1 joins "HKEY_LOCAL_MACHINE\Software\", the vendor key and the subkey of
// [Drovane_INFO] (default "Drovane") without separators.
void ScriptChecker::CheckFinishFlagPath(const FinishTerm& term, const ITEM& item, bool install) {
    // For example, VendorProductKey "Orvo" with path "HKEY_LOCAL_MACHINE\Software\OrvoDrovane"
    // warns that "Drovane" is run together. The prefix comparison is case-sensitive.
    const std::string root = "HKEY_LOCAL_MACHINE\\Software\\" + item.VendorProductKey;
    const std::string& path = term.FinishRegistryPath;
    // No warning when the vendor key is empty or ends in a backslash, when the path does not start
    // with root or equals it, or when the path continues with a backslash.
    if (item.VendorProductKey.empty() || item.VendorProductKey.back() == '\\' ||
        path.compare(0, root.size(), root) != 0 || path.size() == root.size() ||
        path[root.size()] == '\\')
        return;
    report_.Warning(file_, Line("VendorProductKey"),
                    std::string(install ? "install" : "uninstall") + " finish path '" + path +
                        "' runs the vendor key and '" + path.substr(root.size()) + "' together",
                    "end VendorProductKey with a backslash: '" + item.VendorProductKey + "\\'");
}

void ScriptChecker::CheckFinish(const FinishTerm& term, const ITEM& item, bool install) {
    const std::string prefix = install ? "Install" : "Uninstall";
    int32_t type = 0;
    // Type 1 gets the run-together check; only type 0 goes on to the registry path check below.
    if (TextToInteger(term.FinishType, type) && type == 1)
        CheckFinishFlagPath(term, item, install);
    if (!TextToInteger(term.FinishType, type) || type != 0)
        return;
    RegistryPathParts parts;
    // A path that does not split, or one with a root but no subkey, is an error.
    if (!SplitRegistryPath(term.FinishRegistryPath, parts) || parts.Subkey.empty())
        report_.Error(file_, Line(prefix + "FinishRegistryPath"),
                      "finish registry path '" + term.FinishRegistryPath +
                          "' names no registry key, so the finish is never seen",
                      kRegistryHint);
}

void ScriptChecker::CheckRulePaths(const ITEM& item) {
    // Empty paths are skipped, and only paths SplitRegistryPath rejects are reported. k is 1-based
    // to match key names such as "Exist1RegistryPath".
    auto check = [&](const std::string& record, size_t k, const std::string& path) {
        RegistryPathParts parts;
        if (path.empty() || SplitRegistryPath(path, parts))
            return;
        const std::string key = record + std::to_string(k) + "RegistryPath";
        report_.Error(file_, Line(key),
                      "registry path '" + path + "' has an unknown root, so the rule never holds",
                      kRegistryHint);
    };
    for (size_t k = 0; k < item.Rules.ExistRules.size(); ++k)
        check("Exist", k + 1, item.Rules.ExistRules[k].RegistryPath);
    for (size_t k = 0; k < item.Rules.VersionRules.size(); ++k)
        check("Version", k + 1, item.Rules.VersionRules[k].RegistryPath);
}

} // namespace

void CheckItemScript(const CdImage& image, const std::string& script, const ItemSource& source,
                     Report& report) {
    // A fresh checker is used for each script, bound to that script's file and lines.
    ScriptChecker(image, script, report).Run(source);
}
