/*
 * Evaluates each item's Exist and Version rules against a DetectionProbe and writes the results
 * into the item. DetectInstalledStates asks the Version rules only after an Exist rule holds,
 * while RedetectInstalledVersion asks them directly. Each rule becomes one probe question, chosen
 * by its Type number. Every rule tried is noted through the probe with what it looked at and
 * found, and the first rule that holds or gives a version ends its list.
 */
#include "installer/detection/installed_state.h"

const char kVendorProductVersionValue[] = "Version";

namespace {

const char kVendorProductRoot[] = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\";
const char kVendorProductSubkey[] = "Drovane";

std::string RegistryPlace(const std::string& path, const std::string& valueName) {
    return "registry " + path + " value '" + valueName + "'";
}

// Whether the rule holds; lookedAt tells the log what it looked at.
bool ExistRuleHolds(const TVerExistInfo& rule, DetectionProbe& probe, std::string& lookedAt) {
    // Type is a plain number; the cast accepts any value, and one outside the enum reaches
    // default, counts as not holding and is named in the note.
    switch (static_cast<ExistRuleType>(rule.Type)) {
    case ExistRuleType::Registry:
        lookedAt = RegistryPlace(rule.RegistryPath, rule.RegistryValueName);
        return probe.RegistryEntryExists(rule.RegistryPath, rule.RegistryValueName);
    case ExistRuleType::VendorProduct: {
        // The rule holds only when the product's key has a Version value; the key alone is not
        // enough.
        const std::string path = VendorProductKeyPath(rule.VendorProductKey);
        lookedAt = RegistryPlace(path, kVendorProductVersionValue);
        return probe.RegistryEntryExists(path, kVendorProductVersionValue);
    }
    case ExistRuleType::File: {
        // Tokens are expanded by the probe before the check, so the note shows the path actually
        // tested.
        const std::string path = probe.ExpandPathTokens(rule.FilePath);
        lookedAt = "file " + path;
        return probe.FileExists(path);
    }
    case ExistRuleType::Always:
        lookedAt = "(always holds)";
        return true;
    default:
        lookedAt = "of unknown type " + std::to_string(rule.Type);
        return false;
    }
}

std::string VersionOfRule(const TVersionInfo& rule, DetectionProbe& probe, bool& isDefaultDriver,
                          std::string& lookedAt) {
    switch (static_cast<VersionRuleType>(rule.Type)) {
    case VersionRuleType::Registry:
        // An empty value name switches from reading one value to asking for the highest version
        // subkey under the path.
        if (rule.RegistryValueName.empty()) {
            lookedAt = "registry " + rule.RegistryPath + " (highest version subkey)";
            return probe.FindVersionSubkey(rule.RegistryPath);
        }
        lookedAt = RegistryPlace(rule.RegistryPath, rule.RegistryValueName);
        return probe.ReadRegistryText(rule.RegistryPath, rule.RegistryValueName);
    case VersionRuleType::VendorProduct: {
        const std::string path = VendorProductKeyPath(rule.VendorProductKey);
        lookedAt = RegistryPlace(path, kVendorProductVersionValue);
        return probe.ReadRegistryText(path, kVendorProductVersionValue);
    }
    case VersionRuleType::File: {
        const std::string path = probe.ExpandPathTokens(rule.FilePath);
        lookedAt = "file version of " + path;
        return probe.GetFileVersionText(path);
    }
    case VersionRuleType::Driver:
        lookedAt = "driver of hardware ID '" + rule.HardwareID + "'";
        // The only branch that can set isDefaultDriver; the probe sets it while finding the bound
        // driver.
        return probe.GetDriverVersion(rule.HardwareID, isDefaultDriver);
    default:
        lookedAt = "of unknown type " + std::to_string(rule.Type);
        return std::string();
    }
}

// Example: "1.2" with the flag set gives "'1.2' (Windows' own driver)"; an empty version gives
// "nothing" whatever the flag.
std::string FoundVersionText(const std::string& version, bool isDefaultDriver) {
    if (version.empty())
        return "nothing";
    return "'" + version + "'" + (isDefaultDriver ? " (Windows' own driver)" : "");
}

} // namespace

std::string VendorProductKeyPath(const std::string& vendorProductKey) {
    return kVendorProductRoot + vendorProductKey + "\\" + kVendorProductSubkey;
}

std::string ItemLogName(const ITEM& item) {
    return "Item " + item.Number + " (" + item.Title + ")";
}

bool EvaluateExistRules(const ITEM& item, DetectionProbe& probe) {
    std::size_t number = 0;
    for (const TVerExistInfo& rule : item.Rules.ExistRules) {
        std::string lookedAt;
        const bool holds = ExistRuleHolds(rule, probe, lookedAt);
        // Rules are numbered from 1 in list order, so each note names the rule by its place in the
        // item.
        probe.Note(ItemLogName(item) + ": Exist rule " + std::to_string(++number) + " " + lookedAt +
                   ": " + (holds ? "found" : "not found"));
        if (holds)
            return true;
    }
    return false;
}

std::string EvaluateVersionRules(const ITEM& item, DetectionProbe& probe, bool& isDefaultDriver) {
    // Also cleared before the loop, so an item with no Version rules returns with the flag false.
    isDefaultDriver = false;
    std::size_t number = 0;
    for (const TVersionInfo& rule : item.Rules.VersionRules) {
        // Cleared for each rule so that a flag set by an earlier driver rule that found no version
        // never goes with a later rule's version.
        isDefaultDriver = false;
        std::string lookedAt;
        std::string version = VersionOfRule(rule, probe, isDefaultDriver, lookedAt);
        probe.Note(ItemLogName(item) + ": Version rule " + std::to_string(++number) + " " +
                   lookedAt + ": " + FoundVersionText(version, isDefaultDriver));
        if (!version.empty())
            return version;
    }
    return std::string();
}

void DetectInstalledStates(ItemList& items, DetectionProbe& probe) {
    for (ITEM& item : items) {
        // Cleared first, so an item whose Exist rules all fail never keeps a default-driver flag,
        // even though its OldVersion stays as loaded.
        item.IsDefaultDriver = false;
        if (!EvaluateExistRules(item, probe)) {
            probe.Note(ItemLogName(item) + ": no Exist rule holds" +
                       (item.OldVersion.empty()
                            ? std::string(": not installed")
                            : ", installed version stays '" + item.OldVersion + "'"));
            continue;
        }
        bool isDefaultDriver = false;
        // An Exist rule held, so OldVersion is overwritten; when no Version rule gives text it
        // becomes empty even if the item was loaded with a version.
        item.OldVersion = EvaluateVersionRules(item, probe, isDefaultDriver);
        item.IsDefaultDriver = isDefaultDriver;
    }
}

void RedetectInstalledVersion(ITEM& item, DetectionProbe& probe) {
    bool isDefaultDriver = false;
    // The Exist rules are not asked here, so any version found counts.
    item.OldVersion = EvaluateVersionRules(item, probe, isDefaultDriver);
    item.IsDefaultDriver = isDefaultDriver;
    probe.Note(ItemLogName(item) + ": installed version read again: " +
               FoundVersionText(item.OldVersion, isDefaultDriver));
}
