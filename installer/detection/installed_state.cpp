#include "installer/detection/installed_state.h"

const char kVendorProductVersionValue[] = "Version";

namespace {

const char kVendorProductRoot[] = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\";
const char kVendorProductSubkey[] = "Drovane";

bool ExistRuleHolds(const TVerExistInfo& rule, DetectionProbe& probe) {
    switch (static_cast<ExistRuleType>(rule.Type)) {
    case ExistRuleType::Registry:
        return probe.RegistryEntryExists(rule.RegistryPath, rule.RegistryValueName);
    case ExistRuleType::VendorProduct:
        return probe.RegistryEntryExists(VendorProductKeyPath(rule.VendorProductKey),
                                         kVendorProductVersionValue);
    case ExistRuleType::File:
        return probe.FileExists(probe.ExpandPathTokens(rule.FilePath));
    case ExistRuleType::Always:
        return true;
    default:
        return false;
    }
}

std::string VersionOfRule(const TVersionInfo& rule, DetectionProbe& probe, bool& isDefaultDriver) {
    switch (static_cast<VersionRuleType>(rule.Type)) {
    case VersionRuleType::Registry:
        if (rule.RegistryValueName.empty())
            return probe.FindVersionSubkey(rule.RegistryPath);
        return probe.ReadRegistryText(rule.RegistryPath, rule.RegistryValueName);
    case VersionRuleType::VendorProduct:
        return probe.ReadRegistryText(VendorProductKeyPath(rule.VendorProductKey),
                                      kVendorProductVersionValue);
    case VersionRuleType::File:
        return probe.GetFileVersionText(probe.ExpandPathTokens(rule.FilePath));
    case VersionRuleType::Driver:
        return probe.GetDriverVersion(rule.HardwareID, isDefaultDriver);
    default:
        return std::string();
    }
}

} // namespace

std::string VendorProductKeyPath(const std::string& vendorProductKey) {
    return kVendorProductRoot + vendorProductKey + "\\" + kVendorProductSubkey;
}

bool EvaluateExistRules(const ITEM& item, DetectionProbe& probe) {
    for (const TVerExistInfo& rule : item.Rules.ExistRules) {
        if (ExistRuleHolds(rule, probe))
            return true;
    }
    return false;
}

std::string EvaluateVersionRules(const ITEM& item, DetectionProbe& probe, bool& isDefaultDriver) {
    isDefaultDriver = false;
    for (const TVersionInfo& rule : item.Rules.VersionRules) {
        isDefaultDriver = false;
        std::string version = VersionOfRule(rule, probe, isDefaultDriver);
        if (!version.empty())
            return version;
    }
    return std::string();
}

void DetectInstalledStates(ItemList& items, DetectionProbe& probe) {
    for (ITEM& item : items) {
        item.IsDefaultDriver = false;
        if (!EvaluateExistRules(item, probe))
            continue;
        bool isDefaultDriver = false;
        item.OldVersion = EvaluateVersionRules(item, probe, isDefaultDriver);
        item.IsDefaultDriver = isDefaultDriver;
    }
}

void RedetectInstalledVersion(ITEM& item, DetectionProbe& probe) {
    bool isDefaultDriver = false;
    item.OldVersion = EvaluateVersionRules(item, probe, isDefaultDriver);
    item.IsDefaultDriver = isDefaultDriver;
}
