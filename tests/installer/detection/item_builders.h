// Detection rules and items as the catalogue builds them, for the detection tests.
#pragma once

#include "installer/catalogue/item.h"

#include <string>
#include <utility>
#include <vector>

// Builds an existence rule. Arguments not passed stay empty strings, so a rule needs nothing but
// its Type.
inline TVerExistInfo Exist(int type, const std::string& path = "", const std::string& value = "",
                           const std::string& file = "") {
    TVerExistInfo rule;
    rule.Type = type;
    rule.RegistryPath = path;
    rule.RegistryValueName = value;
    rule.FilePath = file;
    return rule;
}

// Same as Exist, but builds a version rule.
inline TVersionInfo Version(int type, const std::string& path = "", const std::string& value = "",
                            const std::string& file = "") {
    TVersionInfo rule;
    rule.Type = type;
    rule.RegistryPath = path;
    rule.RegistryValueName = value;
    rule.FilePath = file;
    return rule;
}

// An item offering `available`, whose rules carry copies of its product key and hardware ID.
inline ITEM ItemWithRules(const std::string& available, std::vector<TVerExistInfo> exist,
                          std::vector<TVersionInfo> version,
                          const std::string& vendorProductKey = "",
                          const std::string& hardwareId = "") {
    ITEM item;
    item.Version = available;
    item.VendorProductKey = vendorProductKey;
    item.HardwareID = hardwareId;
    // Existence rules get only the product key. Version rules get both the product key and the
    // hardware ID.
    for (TVerExistInfo& rule : exist)
        rule.VendorProductKey = vendorProductKey;
    for (TVersionInfo& rule : version) {
        rule.VendorProductKey = vendorProductKey;
        rule.HardwareID = hardwareId;
    }
    // The rules are moved in only after the loops above have stamped them.
    item.Rules.ExistRules = std::move(exist);
    item.Rules.VersionRules = std::move(version);
    return item;
}
