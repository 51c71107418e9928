// The Exist/Version rules and the item status over a fixture tab, against a fake machine.
#include "installer/detection/installed_state.h"
#include "tests/installer/detection/item_builders.h"

#include "installer/engine/item_status.h"
#include "installer/detection/registry_path_text.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

// The driver bound to one hardware ID text. IsDefault marks Windows' own driver.
struct Driver {
    std::string Version;
    bool IsDefault = false;
};

// A machine described by tables: keys, values, dotted subkeys, files and devices. Every
// question is logged so tests can see which rules were consulted.
class FakeMachine : public DetectionProbe {
public:
    // Key paths exactly as the rules spell them. No normalisation is done, so "HKLM\\..." and
    // "\\HKLM\\..." are different keys.
    std::set<std::string> Keys;
    std::map<std::pair<std::string, std::string>, std::string> Values;
    // The text FindVersionSubkey answers for a key, standing for its dotted subkey.
    std::map<std::string, std::string> VersionSubkeys;
    // Key paths are matched exactly.
    std::map<std::string, std::string> Files; // path -> file version ("" for none)
    std::map<std::string, Driver> Drivers;    // hardware ID text -> bound driver
    // Each probe question in call order, as "kind path|value". ExpandPathTokens and Note are not
    // logged.
    std::vector<std::string> Log;
    std::vector<std::string> Notes;

    // The key must be listed. An empty value name asks for the key alone, which is why the Empty
    // key with no values still exists.
    bool RegistryEntryExists(const std::string& path, const std::string& valueName) override {
        Log.push_back("exists " + path + "|" + valueName);
        if (!Keys.count(path))
            return false;
        return valueName.empty() || Values.count({path, valueName}) > 0;
    }
    // No key check is made here; an unset value reads as an empty text.
    std::string ReadRegistryText(const std::string& path, const std::string& valueName) override {
        Log.push_back("read " + path + "|" + valueName);
        auto found = Values.find({path, valueName});
        return found == Values.end() ? "" : found->second;
    }
    std::string FindVersionSubkey(const std::string& path) override {
        Log.push_back("subkey " + path);
        auto found = VersionSubkeys.find(path);
        return found == VersionSubkeys.end() ? "" : found->second;
    }
    // Fixed folders make %WINDIR% expand to C:\\WINDOWS. The cases spell it %windir% and %WINDIR%,
    // and both reach the same file.
    std::string ExpandPathTokens(const std::string& path) override {
        PathTokenFolders folders;
        folders.WindowsFolder = [] { return std::string("C:\\WINDOWS"); };
        folders.ProgramFilesFolder = [] { return std::string("C:\\Program Files"); };
        return ExpandPathTokensWith(path, folders);
    }
    // A listed file exists even when its version text is empty.
    bool FileExists(const std::string& path) override {
        Log.push_back("file " + path);
        return Files.count(path) > 0;
    }
    std::string GetFileVersionText(const std::string& path) override {
        Log.push_back("version " + path);
        auto found = Files.find(path);
        return found == Files.end() ? "" : found->second;
    }
    // The lookup uses the whole text, so kLanId must arrive with its ", LAN" note. An unknown ID
    // gives an empty version and a cleared flag.
    std::string GetDriverVersion(const std::string& hardwareIdText, bool& isDefault) override {
        Log.push_back("driver " + hardwareIdText);
        auto found = Drivers.find(hardwareIdText);
        isDefault = found != Drivers.end() && found->second.IsDefault;
        return found == Drivers.end() ? "" : found->second.Version;
    }
    void Note(const std::string& line) override { Notes.push_back(line); }
};

// An item as the catalogue builds it, with the OldVersion it was loaded with.
ITEM Item(const std::string& available, const std::string& loadedOldVersion,
          std::vector<TVerExistInfo> exist, std::vector<TVersionInfo> version,
          const std::string& vendorProductKey = "", const std::string& hardwareId = "") {
    // OldVersion is set after the rules are built. Detection keeps it when no Exist rule holds.
    ITEM item = ItemWithRules(available, std::move(exist), std::move(version), vendorProductKey,
                              hardwareId);
    item.OldVersion = loadedOldVersion;
    return item;
}

const char kAppKey[] = "HKLM\\SOFTWARE\\Orvo\\Utility";
const char kVersionsKey[] = "\\HKLM\\SOFTWARE\\Orvo\\Versions";
// This is VendorProductKeyPath("Orvo\\Audio"), as checked further down.
const char kAudioVendorKey[] = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvo\\Audio\\Drovane";
// The text after the comma is a note. The fake machine stores the driver under the whole text.
const char kLanId[] = "PCI\\VEN_10EC&DEV_8168 , LAN";
const char kChipsetId[] = "PCI\\VEN_8086&DEV_27D8";
const char kInboxNoVersionId[] = "PCI\\VEN_8086&DEV_2448";

// kAppKey holds Version 1.2 and Installed. The Empty key has no values, and the versions key has
// the dotted subkey 3.10. orvo.dll has a version and plain.txt exists without one. There is a
// Windows chipset driver, an own LAN driver, and a Windows driver without a version.
FakeMachine SampleMachine() {
    FakeMachine m;
    m.Keys = {kAppKey, kVersionsKey, kAudioVendorKey, "HKLM\\SOFTWARE\\Orvo\\Empty"};
    m.Values[{kAppKey, "Version"}] = "1.2";
    m.Values[{kAppKey, "Installed"}] = "1";
    m.Values[{kAudioVendorKey, "Version"}] = "2.0";
    m.VersionSubkeys[kVersionsKey] = "3.10";
    m.Files["C:\\WINDOWS\\system32\\orvo.dll"] = "5.1.2600.0";
    m.Files["C:\\WINDOWS\\system32\\plain.txt"] = "";
    m.Drivers[kChipsetId] = {"6.1.7600.16385", true};
    m.Drivers[kLanId] = {"7.2.0.0", false};
    m.Drivers[kInboxNoVersionId] = {"", true};
    return m;
}

// These are the expected results after detection: the installed version, the default-driver flag,
// the status and the first tick.
struct TabCase {
    const char* Name;
    ITEM Item;
    const char* OldVersion;
    bool IsDefaultDriver;
    const char* Status;
    bool Ticked;
};

// From the cases: Exist kinds are 0 registry, 1 vendor product key, 2 file, 3 always, and others
// never hold. Version kinds are 0 registry, 1 vendor product key, 2 file and 3 driver. Without
// Exist rules, the loaded version stays. 3.10 beats the offered 3.9, and an offered 1.2.0 beats
// 1.2. A Windows driver counts as not installed. A rule giving nothing moves on to the next one,
// and the flag comes from the last rule tried.
std::vector<TabCase> FixtureTab() {
    return {
        {"NoExistRulesFirstRun", Item("1.0", "", {}, {Version(0, kAppKey, "Version")}), "", false,
         kStatusNotInstalled, true},
        {"NoExistRulesNoVersionOffered", Item("", "", {}, {}), "", false, kStatusUpdated, false},
        {"NoExistRulesKeepsLoadedVersion", Item("1.0", "0.9", {}, {}), "0.9", false,
         kStatusOutdated, true},
        {"AlwaysExistsRegistryValue", Item("1.0", "", {Exist(3)}, {Version(0, kAppKey, "Version")}),
         "1.2", false, kStatusUpdated, false},
        {"MissingKeyKeepsLoadedVersion",
         Item("1.0", "0.5", {Exist(0, "HKLM\\SOFTWARE\\Orvo\\Gone")},
              {Version(0, kAppKey, "Version")}),
         "0.5", false, kStatusOutdated, true},
        {"KeyWithoutValuesExists",
         Item("1.0", "", {Exist(0, "HKLM\\SOFTWARE\\Orvo\\Empty")},
              {Version(0, kAppKey, "Version")}),
         "1.2", false, kStatusUpdated, false},
        {"MissingValueMeansAbsent",
         Item("1.0", "", {Exist(0, kAppKey, "Uninstall")}, {Version(0, kAppKey, "Version")}), "",
         false, kStatusNotInstalled, true},
        {"DottedSubkeyWhenNoValueName",
         Item("3.9", "", {Exist(0, kAppKey, "Installed")}, {Version(0, kVersionsKey)}), "3.10",
         false, kStatusUpdated, false},
        {"VendorProductKeyOutdated", Item("2.1", "", {Exist(1)}, {Version(1)}, "Orvo\\Audio"),
         "2.0", false, kStatusOutdated, true},
        {"VendorProductKeyMissing", Item("2.1", "", {Exist(1)}, {Version(1)}, "Orvo\\Video"), "",
         false, kStatusNotInstalled, true},
        {"FileVersionEqual",
         Item("5.1.2600.0", "", {Exist(2, "", "", "%windir%\\system32\\orvo.dll")},
              {Version(2, "", "", "%WINDIR%\\system32\\orvo.dll")}),
         "5.1.2600.0", false, kStatusUpdated, false},
        {"FileWithoutVersionFoundButEmpty",
         Item("1.0", "0.1", {Exist(2, "", "", "%WINDIR%\\system32\\plain.txt")},
              {Version(2, "", "", "%WINDIR%\\system32\\plain.txt")}),
         "", false, kStatusNotInstalled, true},
        {"MissingFile",
         Item("1.0", "", {Exist(2, "", "", "%WINDIR%\\system32\\none.dll")}, {Version(3)}), "",
         false, kStatusNotInstalled, true},
        {"UnknownExistKindNeverHolds", Item("1.0", "", {Exist(7), Exist(-1)}, {Version(3)}), "",
         false, kStatusNotInstalled, true},
        {"LaterExistRuleHolds",
         Item("1.0", "", {Exist(7), Exist(0, "HKCR\\x"), Exist(3)},
              {Version(7), Version(0, kAppKey, "Missing"), Version(0, kAppKey, "Version")}),
         "1.2", false, kStatusUpdated, false},
        {"WindowsDriverOutranksOlderOffer",
         Item("1.0", "", {Exist(3)}, {Version(3)}, "", kChipsetId), "6.1.7600.16385", true,
         kStatusNotInstalled, true},
        {"OwnDriverSameVersion", Item("7.2.0.0", "", {Exist(3)}, {Version(3)}, "", kLanId),
         "7.2.0.0", false, kStatusUpdated, false},
        {"DriverMissingThenRegistry",
         Item("1.3", "", {Exist(3)}, {Version(3), Version(0, kAppKey, "Version")}, "",
              "PCI\\VEN_1234"),
         "1.2", false, kStatusOutdated, true},
        {"WindowsDriverWithoutVersionKeepsFlag",
         Item("1.0", "", {Exist(3)}, {Version(3)}, "", kInboxNoVersionId), "", true,
         kStatusNotInstalled, true},
        {"FlagOfTheLastRuleTried",
         Item("1.0", "", {Exist(3)}, {Version(3), Version(7)}, "", kInboxNoVersionId), "", false,
         kStatusNotInstalled, true},
        {"WindowsDriverWithoutOffer", Item("", "", {Exist(3)}, {Version(3)}, "", kChipsetId),
         "6.1.7600.16385", true, kStatusNotInstalled, true},
        {"LongerOfferIsOutdated", Item("1.2.0", "", {Exist(3)}, {Version(0, kAppKey, "Version")}),
         "1.2", false, kStatusOutdated, true},
        {"DriverRuleWithoutHardwareId", Item("1.2", "", {Exist(3)}, {Version(3)}), "", false,
         kStatusNotInstalled, true},
    };
}

TEST(DetectInstalledStates, FixtureTab) {
    std::vector<TabCase> cases = FixtureTab();
    ItemList items;
    for (TabCase& c : cases) {
        c.Item.IsDefaultDriver = true; // detection must clear what an earlier pass left
        items.push_back(c.Item);
    }
    FakeMachine machine = SampleMachine();
    // All items go through in one pass over a single machine.
    DetectInstalledStates(items, machine);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TabCase& c = cases[i];
        EXPECT_EQ(c.OldVersion, items[i].OldVersion) << c.Name;
        EXPECT_EQ(c.IsDefaultDriver, items[i].IsDefaultDriver) << c.Name;
        const ItemStatusResult status = ItemStatus(items[i]);
        EXPECT_EQ(c.Status, status.Status) << c.Name;
        EXPECT_EQ(c.Ticked, status.Ticked) << c.Name;
        // ItemNeedsInstallation must agree with the first tick in every case.
        EXPECT_EQ(c.Ticked, ItemNeedsInstallation(items[i])) << c.Name;
    }
}

// The existing key satisfies the first Exist rule, so the file is never asked about. The first
// Version rule gives 1.2, so the driver rule is never tried. Exactly two questions are expected.
TEST(DetectInstalledStates, StopsAtTheFirstRuleThatAnswers) {
    FakeMachine machine = SampleMachine();
    ItemList items = {Item("1.0", "", {Exist(0, kAppKey), Exist(2, "", "", "C:\\x.dll")},
                           {Version(0, kAppKey, "Version"), Version(3)}, "", kChipsetId)};
    DetectInstalledStates(items, machine);
    const std::vector<std::string> expected = {std::string("exists ") + kAppKey + "|",
                                               std::string("read ") + kAppKey + "|Version"};
    EXPECT_EQ(expected, machine.Log);
}

// The first item has no Exist rules and the second names a missing key. Neither may reach its
// driver rule.
TEST(DetectInstalledStates, VersionRulesNotConsultedWhenAbsent) {
    FakeMachine machine = SampleMachine();
    ItemList items = {
        Item("1.0", "", {}, {Version(3)}, "", kChipsetId),
        Item("1.0", "", {Exist(0, "HKLM\\SOFTWARE\\Gone")}, {Version(3)}, "", kChipsetId)};
    DetectInstalledStates(items, machine);
    for (const std::string& question : machine.Log)
        EXPECT_EQ(std::string::npos, question.find("driver")) << question;
}

// Exist(7) never holds, yet the driver is read. Once the item's and the rule's hardware IDs are
// both cleared, the driver rule yields an empty version and a cleared flag.
TEST(RedetectInstalledVersion, IgnoresTheExistRules) {
    FakeMachine machine = SampleMachine();
    ITEM item = Item("1.0", "0.1", {Exist(7)}, {Version(3)}, "", kChipsetId);
    RedetectInstalledVersion(item, machine);
    EXPECT_EQ("6.1.7600.16385", item.OldVersion);
    EXPECT_TRUE(item.IsDefaultDriver);
    item.HardwareID = "";
    item.Rules.VersionRules[0].HardwareID = "";
    RedetectInstalledVersion(item, machine);
    EXPECT_EQ("", item.OldVersion);
    EXPECT_FALSE(item.IsDefaultDriver);
}

// Rules are numbered from 1 within their kind, and paths appear as the rules spell them. A vendor
// product key rule asks for the value 'Version' under the built path. A failed Exist pass notes
// the loaded version it keeps.
TEST(DetectInstalledStates, NotesTellWhatEachRuleLookedAtAndFound) {
    FakeMachine machine = SampleMachine();
    ItemList items = {
        Item("7.0", "",
             {Exist(0, kAppKey, "Missing"), Exist(2, "", "", "%WINDIR%\\system32\\orvo.dll")},
             {Version(0, kVersionsKey), Version(3)}, "", kChipsetId),
        Item("1.0", "0.5", {Exist(1)}, {}, "Orvo\\Lan"),
    };
    items[0].Number = "2";
    items[0].Title = "Chipset";
    items[1].Number = "3";
    items[1].Title = "LAN";
    // A value name makes this rule read a missing value instead of the dotted subkey, so it finds
    // nothing and the driver rule answers.
    items[0].Rules.VersionRules[0].RegistryValueName = "Current";
    DetectInstalledStates(items, machine);
    const std::vector<std::string> expected = {
        "Item 2 (Chipset): Exist rule 1 registry HKLM\\SOFTWARE\\Orvo\\Utility value 'Missing': "
        "not found",
        "Item 2 (Chipset): Exist rule 2 file C:\\WINDOWS\\system32\\orvo.dll: found",
        "Item 2 (Chipset): Version rule 1 registry \\HKLM\\SOFTWARE\\Orvo\\Versions value "
        "'Current': nothing",
        "Item 2 (Chipset): Version rule 2 driver of hardware ID 'PCI\\VEN_8086&DEV_27D8': "
        "'6.1.7600.16385' (Windows' own driver)",
        "Item 3 (LAN): Exist rule 1 registry \\HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvo\\Lan\\Drovane "
        "value 'Version': not found",
        "Item 3 (LAN): no Exist rule holds, installed version stays '0.5'",
    };
    EXPECT_EQ(machine.Notes, expected);
    machine.Notes.clear();
    // Redetection adds a note with the version read again.
    RedetectInstalledVersion(items[0], machine);
    EXPECT_EQ(machine.Notes.back(),
              "Item 2 (Chipset): installed version read again: '6.1.7600.16385' (Windows' own "
              "driver)");
}

TEST(VendorProductKeyPath, ProductKeyBetweenSoftwareAndDrovane) {
    EXPECT_EQ("\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvo\\Audio\\Drovane",
              VendorProductKeyPath("Orvo\\Audio"));
}

TEST(ItemStatus, FirstTickNeedsAnInstallableUnblockedItem) {
    struct Case {
        const char* Name;
        bool Installable;
        bool Blocked;
        const char* OldVersion;
        bool DefaultDriver;
        const char* Status;
        bool Ticked;
    } cases[] = {
        {"NotInstallable", false, false, "", false, kStatusNotInstalled, false},
        {"BlockedByPrerequisite", true, true, "0.9", false, kStatusOutdated, false},
        {"DefaultDriverNotInstallable", false, false, "9.9", true, kStatusNotInstalled, false},
        {"UpdatedStaysUnticked", true, false, "1.0", false, kStatusUpdated, false},
        {"Free", true, false, "0.9", false, kStatusOutdated, true},
    };
    for (const Case& c : cases) {
        ITEM item;
        item.Version = "1.0";
        item.Installable = c.Installable;
        item.OldVersion = c.OldVersion;
        item.IsDefaultDriver = c.DefaultDriver;
        const ItemStatusResult status = ItemStatus(item, c.Blocked);
        EXPECT_EQ(c.Status, status.Status) << c.Name;
        EXPECT_EQ(c.Ticked, status.Ticked) << c.Name;
    }
}

// A non-null prerequisite makes the log name it as the reason for no tick.
TEST(ItemStatus, ListedRowForTheLogNamesWhyItIsNotTicked) {
    ITEM item;
    item.Number = "4";
    item.Title = "Audio";
    item.Version = "2.0";
    item.OldVersion = "1.0";
    ITEM prerequisite;
    prerequisite.Number = "1";
    prerequisite.Title = "Chipset";
    EXPECT_EQ(DescribeListedItem(item, nullptr),
              "Item 4 (Audio): installed version '1.0', available '2.0', status Outdated, first "
              "tick yes");
    EXPECT_EQ(DescribeListedItem(item, &prerequisite),
              "Item 4 (Audio): installed version '1.0', available '2.0', status Outdated, first "
              "tick no (its prerequisite Item 1 (Chipset) cannot be installed)");
    // Without an installed version, the row says none. An item that cannot be installed gets its
    // own reason.
    item.Installable = false;
    item.OldVersion.clear();
    EXPECT_EQ(DescribeListedItem(item, nullptr),
              "Item 4 (Audio): installed version none, available '2.0', status Not installed, "
              "first tick no (cannot be installed here)");
}

} // namespace
