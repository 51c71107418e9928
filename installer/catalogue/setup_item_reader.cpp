/*
 * Reads the setup items of one INI into an ItemList for the selected tab. ReadSetupItemsFrom
 * checks the file and its support level, reads the platform, initial directory and stated item
 * count, then builds an ItemKeyIndex so that only item numbers with keys are read. Gaps up to the
 * stated count are reported as missing Tab values. Each read item gets its texts, actions and
 * rules through an ItemReader bound to its number. A single-item run then keeps only that item and
 * its prerequisites, and all notices share one NoticeBudget.
 */
#include "installer/catalogue/setup_item_reader.h"

#include "installer/catalogue/item_keys.h"
#include "installer/catalogue/profile_integer.h"

#include <algorithm>
#include <set>

namespace {

constexpr char kDefaultPlatformName[] = "NT_English";
constexpr char kDefaultTitle[] = "NO Title";
constexpr char kDefaultDependency[] = "0xff";
constexpr char kDefaultFinishSubkey[] = "Drovane";
constexpr char kDefaultFinishValueName[] = "Finish";
constexpr char kFinishRootPrefix[] = "HKEY_LOCAL_MACHINE\\Software\\";
constexpr char kInstallFinishMessage[] = "Drovaane_INSTALL_FINISH";
constexpr char kUninstallFinishMessage[] = "Drovaane_UNINSTALL_FINISH";
// A key that is missing or empty reads as this.
constexpr char kNotGiven[] = "-1";
constexpr char kDriversTab[] = "0";
constexpr char kUtilitiesTab[] = "1";
constexpr char kSoftwareTypeHidden[] = "0";
constexpr char kSoftwareTypeNotInstallable[] = "5";
constexpr char kDefaultTimeOut[] = "120";
constexpr char kDefaultFinishType[] = "4";

// Binds one item number so that every read goes through ItemKey: Text("Title") for item 3 reads
// "(3)Title".
class ItemReader {
public:
    ItemReader(const IniFile& source, int64_t n) : source_(source), n_(n) {}

    std::string Text(const std::string& name, const std::string& fallback = {}) const {
        return source_.ReadString(kSetupItemSection, ItemKey(n_, name), fallback);
    }
    // The fallback also replaces an empty value.
    std::string TextOr(const std::string& name, const std::string& fallback) const {
        std::string value = Text(name, fallback);
        return value.empty() ? fallback : value;
    }
    // A missing record field reads as empty text.
    std::string Record(const std::string& record, int64_t k, const std::string& field) const {
        return source_.ReadString(kSetupItemSection, ItemKey(n_, record, k, field), "");
    }
    // Reads the same "(n)name" key from the info section instead of the item section.
    std::string Info(const std::string& name, const std::string& fallback) const {
        return source_.ReadString(kDrovaneInfoSection, ItemKey(n_, name), fallback);
    }

private:
    const IniFile& source_;
    int64_t n_;
};

void ReadFinishRule(const ItemReader& keys, const ItemKeyIndex& index, int64_t n, const ITEM& item,
                    const std::string& prefix, FinishTerm& term) {
    // Any prefix other than "Install" counts as the uninstall side. Finish types other than the
    // four handled here leave the term's finish fields unchanged.
    const bool install = prefix == "Install";
    if (term.FinishType == kRegistryFinishType) {
        term.FinishRegistryValueType = keys.TextOr(prefix + "FinishRegistryValueType", "-1");
        term.FinishRegistryPath = keys.Text(prefix + "FinishRegistryPath");
        term.FinishRegistryValueName = keys.Text(prefix + "FinishRegistryValueName");
        term.FinishRegistryValue = keys.TextOr(prefix + "FinishRegistryValue", "-1");
    } else if (term.FinishType == kFlagFinishType) {
        term.FinishRegistryValueType = "0";
        // Built, not read: with VendorProductKey "A\" and no Subkey entry, the path is
        // HKEY_LOCAL_MACHINE\Software\A\Drovane.
        term.FinishRegistryPath =
            kFinishRootPrefix + item.VendorProductKey + keys.Info("Subkey", kDefaultFinishSubkey);
        term.FinishRegistryValueName =
            keys.Info(prefix + "FinishValueName", kDefaultFinishValueName);
        term.FinishRegistryValue = "1";
    } else if (term.FinishType == kWindowsFinishType) {
        // An absent or empty count reads as "0".
        std::string countText = keys.TextOr(prefix + "ProcessCount", "0");
        int32_t stated = 0;
        if (!ParseProfileInteger(countText, stated)) {
            // Not a number: no named windows.
            stated = 0;
            countText = "0";
        }
        const ItemKeyUse& use = index.Use(n);
        // Only records with keys, plus one per keyless gap, are read. A stated 1000000 with keys
        // for processes 1 and 2 gives {1,2,3}, so ProcessCount becomes "3". An empty list (stated
        // 0 or negative) keeps the stated text.
        std::vector<int32_t> numbers =
            RecordNumbers(stated, install ? use.installProcess : use.uninstallProcess);
        // The finish detection walks ProcessCount entries, so it must match the lists.
        term.ProcessCount = numbers.empty() ? countText : std::to_string(numbers.size());
        term.ProcessClassNames.clear();
        term.ProcessCaptionNames.clear();
        // Appended from the highest record number down, so index 0 of both lists holds the highest
        // record, and both lists keep equal length.
        for (auto k = numbers.rbegin(); k != numbers.rend(); ++k) {
            term.ProcessClassNames.push_back(keys.Record(prefix + "Process", *k, "ClassName"));
            term.ProcessCaptionNames.push_back(keys.Record(prefix + "Process", *k, "CaptionName"));
        }
    } else if (term.FinishType == kMessageFinishType) {
        // A type other than "1" or "0" leaves FinishMessage as it was.
        std::string messageType = keys.Text(prefix + "FinishMessageType", "-1");
        if (messageType == "1")
            term.FinishMessage = keys.Text(prefix + "FinishMessage");
        else if (messageType == "0")
            term.FinishMessage = install ? kInstallFinishMessage : kUninstallFinishMessage;
    }
}

// The fields Exist and Version rules share, from record k of their kind.
template <typename Rule>
Rule ReadRule(const ItemReader& keys, const char* record, int32_t k, const ITEM& item) {
    Rule rule;
    // A missing or non-integer Type becomes -1.
    rule.Type = ProfileIntegerOr(keys.Record(record, k, "Type"), -1);
    rule.VendorProductKey = item.VendorProductKey;
    rule.RegistryPath = keys.Record(record, k, "RegistryPath");
    rule.RegistryValueName = keys.Record(record, k, "RegistryValueName");
    rule.FilePath = keys.Record(record, k, "FilePath");
    return rule;
}

void ReadRules(const ItemReader& keys, const ItemKeyUse& use, ITEM& item) {
    // Starts from empty rule lists and appends one rule per number that RecordNumbers returns. A
    // missing or non-integer count gives no rules.
    item.Rules = TVerUtil{};
    for (int32_t k : RecordNumbers(ProfileIntegerOr(keys.Text("ExistCount"), 0), use.exist))
        item.Rules.ExistRules.push_back(ReadRule<TVerExistInfo>(keys, "Exist", k, item));
    for (int32_t k : RecordNumbers(ProfileIntegerOr(keys.Text("VersionCount"), 0), use.version)) {
        TVersionInfo rule = ReadRule<TVersionInfo>(keys, "Version", k, item);
        rule.HardwareID = item.HardwareID;
        item.Rules.VersionRules.push_back(std::move(rule));
    }
}

// Types 1 and 3 belong to the drivers tab, 2 and 4 to the utilities tab, 5 and -1 to either.
bool SoftwareTypeFitsTab(const std::string& tab, const std::string& softwareType) {
    // A tab other than "0" or "1" fits any type here, but BelongsToSelectedTab still keeps it only
    // when it equals the selected tab's number.
    if (tab == kDriversTab)
        return softwareType != "2" && softwareType != "4";
    if (tab == kUtilitiesTab)
        return softwareType != "1" && softwareType != "3";
    return true;
}

// Whether item n is one of the selected tab's; reports the checks that fail.
bool BelongsToSelectedTab(const ItemReader& keys, const RunMode& mode, const std::string& number,
                          NoticeBudget& notices) {
    // Checked first, so items hidden in recovery are skipped without any notice.
    if (mode.Recover && keys.Text("HideInRecovery", "0") == "1")
        return false;
    const std::string tab = keys.TextOr(kItemTabKey, kNotGiven);
    const std::string softwareType = keys.TextOr(kItemSoftwareTypeKey, kNotGiven);
    if (tab == kNotGiven) {
        notices.Notice(kTabValueMissing + number);
        return false;
    }
    // Hidden items (type "0") are dropped silently, before the type-to-tab check could report
    // them.
    if (softwareType == kSoftwareTypeHidden)
        return false;
    if (!SoftwareTypeFitsTab(tab, softwareType)) {
        notices.Notice(kAmbiguousSoftwareType + ("(" + number + ")"));
        return false;
    }
    // Compared as text: a Tab of "01" passes the type check yet never equals "1", so the item is
    // dropped without a notice.
    return tab == std::to_string(mode.SelectedTab);
}

void ReadItemTexts(const ItemReader& keys, ITEM& item) {
    // Only a type of exactly "5" makes the item not installable. A missing type leaves it
    // installable.
    item.Installable = keys.Text(kItemSoftwareTypeKey) != kSoftwareTypeNotInstallable;
    item.HideInRecovery = keys.Text("HideInRecovery", "0");
    item.Path = keys.Text(kItemPathKey);
    item.Title = keys.Text(kItemTitleKey, kDefaultTitle);
    item.Description = keys.Text(kItemDescriptionKey);
    item.Version = keys.Text("Version");
    item.Date = keys.Text("Date");
    item.UpgradeType = keys.TextOr("UpgradeType", kNotGiven);
    item.Dependency = keys.Text(kItemDependencyKey, kDefaultDependency);
    item.VendorProductKey = keys.Text("VendorProductKey");
    item.HardwareID = keys.Text(kItemHardwareIdKey);
    // Progress texts default to "0" (not run, not uninstalled), and Selected defaults to "-1",
    // which ItemTick reads as Undecided.
    item.isUninstalled = keys.TextOr(kItemUninstalledKey, "0");
    item.Selected = keys.TextOr(kItemSelectedKey, kNotGiven);
    item.Done = keys.TextOr(kItemDoneKey, "0");
    item.OldVersion = keys.Text(kItemOldVersionKey);
}

void ReadActions(const ItemReader& keys, const ItemKeyIndex& index, int64_t n, ITEM& item) {
    FinishTerm& install = item.Install;
    install.Reboot = keys.TextOr("InstallReboot", kNotGiven);
    install.SilentInstallPath = keys.Text("SilentInstallPath");
    install.SilentInstallRun = keys.Text("SilentInstallRun");
    install.FinishTimeOutSecond = keys.TextOr("InstallFinishTimeOutSecond", kDefaultTimeOut);
    install.FinishType = keys.TextOr("InstallFinishType", kDefaultFinishType);
    ReadFinishRule(keys, index, n, item, "Install", install);

    FinishTerm& uninstall = item.Uninstall;
    uninstall.Reboot = keys.TextOr("UninstallReboot", kNotGiven);
    // The uninstall action reads the same SilentInstallPath and SilentInstallRun keys as the
    // install action.
    uninstall.SilentInstallPath = keys.Text("SilentInstallPath");
    uninstall.SilentInstallRun = keys.Text("SilentInstallRun");
    uninstall.FinishTimeOutSecond = keys.TextOr("UninstallFinishTimeOutSecond", kDefaultTimeOut);
    // Only upgrades that remove the older version first have an uninstall action.
    if (item.UpgradeType == "1" || item.UpgradeType == "3") {
        // For other upgrade types the uninstall FinishType and finish fields are not read.
        uninstall.FinishType = keys.TextOr("UninstallFinishType", kDefaultFinishType);
        ReadFinishRule(keys, index, n, item, "Uninstall", uninstall);
    }
}

// Reads item n when it belongs to the selected tab; reports the checks that fail.
void ReadOneItem(const IniFile& source, const ItemKeyIndex& index, int64_t n, const RunMode& mode,
                 ItemList& items, NoticeBudget& notices) {
    const ItemReader keys(source, n);
    const std::string number = std::to_string(n);
    if (!BelongsToSelectedTab(keys, mode, number, notices))
        return;
    // The item is appended first and then filled in place through the reference. Nothing else is
    // appended while the reference is held.
    items.emplace_back();
    ITEM& item = items.back();
    item.Install.Name = "Install";
    item.Uninstall.Name = "Uninstall";
    item.Number = number;
    ReadItemTexts(keys, item);
    ReadActions(keys, index, n, item);
    ReadRules(keys, index.Use(n), item);
}

// Once the budget is full, the rest of the range is counted in one Skip, so a stated count near
// INT32_MAX needs no loop over each number. An empty range (first > last) does nothing.
void ReportMissingItems(int64_t first, int64_t last, NoticeBudget& notices) {
    for (int64_t n = first; n <= last; ++n) {
        if (notices.Full()) {
            notices.Skip(static_cast<uint64_t>(last - n + 1));
            return;
        }
        notices.Notice(kTabValueMissing + std::to_string(n));
    }
}

// Keeps item SingleItemNumber and its prerequisites; empty when no item has that number.
void KeepSingleItem(const RunMode& mode, ItemList& items, NoticeBudget& notices) {
    const std::string wanted = std::to_string(mode.SingleItemNumber);
    std::vector<std::string> keep;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].Number != wanted)
            continue;
        keep.push_back(wanted);
        // needsInstallation is null, so the returned count is ignored. Bad codes are reported
        // through the shared budget.
        CollectPrerequisites(items, i, true, keep, nullptr,
                             [&](const std::string& text) { notices.Notice(text); });
        break;
    }
    // Items are matched by their Number text. When no item has the wanted number, keep is empty
    // and every item is removed.
    const std::set<std::string> kept(keep.begin(), keep.end());
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const ITEM& item) { return kept.count(item.Number) == 0; }),
                items.end());
}

} // namespace

bool ReadSetupItemsFrom(const IniFile& source, const RunMode& mode, RunSettings& settings,
                        ItemList& items, const NoticeFn& notice) {
    // The outputs are cleared first, so every false return leaves an empty list and a zero count.
    items.clear();
    settings.ItemCount = 0;
    if (!source.Exists())
        return false;
    // A missing, non-integer or zero level rejects the file.
    settings.SupportDrovaneLevel =
        ProfileIntegerOr(source.ReadString(kSetupItemSection, kSupportDrovaneKey, ""), 0);
    if (settings.SupportDrovaneLevel == 0)
        return false;
    settings.PlatformName =
        source.ReadString(kPlatformSection, kSpecifiedOsKey, kDefaultPlatformName);
    // The fallback covers only an absent key, so an empty value is replaced here.
    if (settings.PlatformName.empty())
        settings.PlatformName = kDefaultPlatformName;
    std::string initialDir = source.ReadString(kSetupItemSection, kInitialDirKey, "");
    if (!initialDir.empty())
        settings.InitialDir = initialDir;

    // A missing or non-integer count reads as 0, which reads and reports no items.
    const int32_t stated =
        ProfileIntegerOr(source.ReadString(kSetupItemSection, kItemNumberKey, ""), 0);
    const ItemKeyIndex index(source.ReadKeyNames(kSetupItemSection));
    NoticeBudget notices(notice);
    // Numbers without any key can only give the missing-Tab notice; they are reported without
    // reading the file for each, so a damaged count cannot keep the installer reading forever.
    int64_t next = 1;
    // Trace stated 10 with keys for items 2 and 5: item 1 is reported, 2 is read, 3 and 4 are
    // reported, 5 is read, and 6 to 10 are reported after the loop. Items above the stated count
    // are ignored, and item 0 is skipped because next starts at 1.
    for (int32_t present : index.Items()) {
        if (present < next)
            continue;
        if (present > stated)
            break;
        ReportMissingItems(next, present - 1, notices);
        ReadOneItem(source, index, present, mode, items, notices);
        next = static_cast<int64_t>(present) + 1;
    }
    ReportMissingItems(next, stated, notices);
    settings.ItemCount = static_cast<int>(items.size());

    if (mode.SingleItemNumber > 0)
        KeepSingleItem(mode, items, notices);
    // Closed once, after the reads and the single-item filter, so one closing notice covers all
    // skipped notices.
    notices.Close();
    // Recounted because KeepSingleItem may have removed items.
    settings.ItemCount = static_cast<int>(items.size());
    return true;
}
