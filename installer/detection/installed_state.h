// The Exist and Version rules of the setup items: whether a product is on the machine and in
// which version. The rules only decide what to look at; every look goes through a
// DetectionProbe, so the same rules run against Windows or against a test's fixed answers.
#pragma once

#include "installer/catalogue/item.h"

#include <string>

// What the rules may ask of the machine. Every question answers "not found" (false or the
// empty text) when something cannot be read; none of them fails loudly.
class DetectionProbe {
public:
    virtual ~DetectionProbe() = default;
    virtual bool RegistryEntryExists(const std::string& path, const std::string& valueName) = 0;
    virtual std::string ReadRegistryText(const std::string& path, const std::string& valueName) = 0;
    virtual std::string FindVersionSubkey(const std::string& path) = 0;
    virtual std::string ExpandPathTokens(const std::string& path) = 0;
    virtual bool FileExists(const std::string& path) = 0;
    virtual std::string GetFileVersionText(const std::string& path) = 0;
    virtual std::string GetDriverVersion(const std::string& hardwareIdText,
                                         bool& isDefaultDriver) = 0;
    // What each rule looked at and found, one line at a time, for the installation log.
    virtual void Note(const std::string& line) { (void)line; }
};

// The kinds of Exist rules, by their "Type" number.
enum class ExistRuleType {
    Registry = 0,      // a registry key/value named by the rule
    VendorProduct = 1, // the product's own key under HKLM\SOFTWARE
    File = 2,          // a file, its path may hold a folder token
    Always = 3,        // always holds
};

// The kinds of Version rules, by their "Type" number.
enum class VersionRuleType {
    Registry = 0,      // a registry value, or the highest version subkey
    VendorProduct = 1, // the product's own key under HKLM\SOFTWARE
    File = 2,          // a file's version resource
    Driver = 3,        // the driver bound to the item's device
};

// The registry key in which a product of this system keeps its version.
std::string VendorProductKeyPath(const std::string& vendorProductKey);
extern const char kVendorProductVersionValue[];

// True when at least one Exist rule holds; the first that holds ends the search.
bool EvaluateExistRules(const ITEM& item, DetectionProbe& probe);

// The version text of the first Version rule that gives one, or the empty text. The flag is
// that of the rule that gave the version (only a driver rule sets it), or of the last one tried.
std::string EvaluateVersionRules(const ITEM& item, DetectionProbe& probe, bool& isDefaultDriver);

// "Item 3 (Title)": how the notes name an item.
std::string ItemLogName(const ITEM& item);

// Sets OldVersion and IsDefaultDriver of every item: Version rules are consulted only when an
// Exist rule holds; otherwise OldVersion keeps what the item was loaded with.
void DetectInstalledStates(ItemList& items, DetectionProbe& probe);

// After an item's installer has run: OldVersion and IsDefaultDriver from the Version rules
// alone.
void RedetectInstalledVersion(ITEM& item, DetectionProbe& probe);
