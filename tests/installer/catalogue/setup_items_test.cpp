// Reading setup items from fixture INI files: the same expectations hold for the Windows
// private-profile reader (Wine build) and the in-memory profile (host build).
#include "installer/catalogue/setup_item_reader.h"
#include "tests/installer/catalogue/fixture_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Everything one read produces, kept together so a test can check the result, settings, list and
// notices at once.
struct ReadResult {
    bool read = false;
    RunSettings settings;
    ItemList items;
    std::vector<std::string> notices;
};

// InitialDir is preset so that a fixture without an InitialDir key shows the old value surviving.
// Notices are collected in the order the reader reports them. The default mode {} means tab 0, no
// single item and no recover.
ReadResult Read(const std::string& fixture, RunMode mode = {}) {
    ReadResult result;
    result.settings.InitialDir = "X:\\kept\\";
    auto source = OpenFixture(fixture);
    result.read =
        ReadSetupItemsFrom(source, mode, result.settings, result.items,
                           [&](const std::string& text) { result.notices.push_back(text); });
    return result;
}

// Joins item numbers with commas and no leading comma, so items 1, 2 and 9 give "1,2,9" and an
// empty list gives "". A table row can then compare one string.
std::string Numbers(const ItemList& items) {
    std::string joined;
    for (const ITEM& item : items)
        joined += (joined.empty() ? "" : ",") + item.Number;
    return joined;
}

// Looks an item up by its Number text. When it is absent, it records a test failure and returns a
// static default ITEM, so the caller's expectations run against defaults instead of a dangling
// reference.
const ITEM& ItemNumbered(const ReadResult& result, const std::string& number) {
    for (const ITEM& item : result.items) {
        if (item.Number == number)
            return item;
    }
    static const ITEM none;
    ADD_FAILURE() << "no item " << number;
    return none;
}

// One table row. mode is {tab, single item number, recover}, numbers is the expected comma list,
// and notices must match exactly and in order.
struct ListCase {
    const char* name;
    const char* fixture;
    RunMode mode;
    bool read;
    const char* numbers;
    std::vector<std::string> notices;
};

// Items 6 and 7 of setup_full.ini give these two notices in every mode and on every tab, so each
// row for that file expects both.
const std::string kAmbiguous6 = "Ambiguous SoftwareType for item (6)";
const std::string kMissing7 = "Tab value missing: item-7";

// The single-item rows keep the chosen item plus its prerequisites, listed in number order (2
// brings in 1 and 9). They give an empty list when the item is hidden in recovery (9), absent (42)
// or on the other tab (1 with tab 1). The huge count rows show five notices and then one summary:
// 5 shown plus 1999999993 hidden make 1999999998 notices from item 3 on. Failed reads give no
// items and no notices.
const ListCase kListCases[] = {
    {"drivers tab", "setup_full.ini", {0, 0, false}, true, "1,2,3,4,9", {kAmbiguous6, kMissing7}},
    {"utilities tab", "setup_full.ini", {1, 0, false}, true, "5", {kAmbiguous6, kMissing7}},
    {"recover leaves out hidden items",
     "setup_full.ini",
     {0, 0, true},
     true,
     "1,2,3,4",
     {kAmbiguous6, kMissing7}},
    {"single item keeps its prerequisites",
     "setup_full.ini",
     {0, 2, false},
     true,
     "1,2,9",
     {kAmbiguous6, kMissing7}},
    {"single item without dependency",
     "setup_full.ini",
     {0, 3, false},
     true,
     "3",
     {kAmbiguous6, kMissing7}},
    {"single item hidden in recovery",
     "setup_full.ini",
     {0, 9, true},
     true,
     "",
     {kAmbiguous6, kMissing7}},
    {"single item of no item",
     "setup_full.ini",
     {0, 42, false},
     true,
     "",
     {kAmbiguous6, kMissing7}},
    {"single item of the other tab",
     "setup_full.ini",
     {1, 1, false},
     true,
     "",
     {kAmbiguous6, kMissing7}},
    {"bad code stops the prerequisite walk",
     "bad_dependency.ini",
     {1, 2, false},
     true,
     "1,2",
     {"Dependency check error on item 1"}},
    {"bad code after the dependents",
     "bad_dependency.ini",
     {1, 4, false},
     true,
     "4",
     {"Dependency check error on item 3"}},
    {"state file", "state_resume.ini", {0, 0, false}, true, "1,2,3", {}},
    {"huge item count",
     "huge_counts.ini",
     {0, 0, false},
     true,
     "1,2",
     {"Tab value missing: item-3", "Tab value missing: item-4", "Tab value missing: item-5",
      "Tab value missing: item-6", "Tab value missing: item-7",
      "1999999993 more item notices were not shown."}},
    {"huge item count in recover mode",
     "huge_counts.ini",
     {0, 0, true},
     true,
     "1,2",
     {"Tab value missing: item-3", "Tab value missing: item-4", "Tab value missing: item-5",
      "Tab value missing: item-6", "Tab value missing: item-7",
      "1999999993 more item notices were not shown."}},
    {"hexadecimal and odd counts", "odd_numbers.ini", {0, 0, false}, true, "1,2,3", {}},
    {"support level not a number", "not_usable.ini", {0, 0, false}, false, "", {}},
    {"support level missing", "no_support_key.ini", {0, 0, false}, false, "", {}},
    {"file missing", "no_such_file.ini", {0, 0, false}, false, "", {}},
};

// Each row runs under its name as a trace. ItemCount must equal the list size in every row, failed
// reads included.
TEST(SetupItems, ListsNoticesAndResultPerModeAndFile) {
    for (const ListCase& test : kListCases) {
        SCOPED_TRACE(test.name);
        ReadResult result = Read(test.fixture, test.mode);
        EXPECT_EQ(result.read, test.read);
        EXPECT_EQ(Numbers(result.items), test.numbers);
        EXPECT_EQ(result.notices, test.notices);
        EXPECT_EQ(result.settings.ItemCount, static_cast<int>(result.items.size()));
    }
}

// A failed read empties a list left over from an earlier successful read and resets ItemCount to
// 0, even when no notice callback is given.
TEST(SetupItems, ReadingAgainEmptiesTheList) {
    ReadResult result = Read("setup_full.ini");
    ASSERT_EQ(result.items.size(), 5u);
    auto missing = OpenFixture("no_such_file.ini");
    EXPECT_FALSE(ReadSetupItemsFrom(missing, RunMode{}, result.settings, result.items, nullptr));
    EXPECT_TRUE(result.items.empty());
    EXPECT_EQ(result.settings.ItemCount, 0);
}

// Three fixtures cover the run settings: a kept InitialDir, a state file that supplies its own
// InitialDir, and a hexadecimal support level.
TEST(SetupItems, RunSettings) {
    ReadResult full = Read("setup_full.ini");
    EXPECT_EQ(full.settings.SupportDrovaneLevel, 2);
    EXPECT_EQ(full.settings.PlatformName, "WNT_6.1P_64 English");
    EXPECT_EQ(full.settings.InitialDir, "X:\\kept\\") << "no InitialDir key keeps the old one";

    ReadResult state = Read("state_resume.ini");
    EXPECT_EQ(state.settings.SupportDrovaneLevel, 1);
    // An empty Specified OS falls back to "NT_English", the same value used when there is no
    // [PLATFORM] section.
    EXPECT_EQ(state.settings.PlatformName, "NT_English") << "empty Specified OS";
    EXPECT_EQ(state.settings.InitialDir, "E:\\");

    ReadResult odd = Read("odd_numbers.ini");
    EXPECT_EQ(odd.settings.SupportDrovaneLevel, 1) << "0x1";
    EXPECT_EQ(odd.settings.PlatformName, "NT_English") << "no [PLATFORM] section";
}

// Item 1 sets every key, so each field is compared with the text the fixture holds.
TEST(SetupItems, EveryKeyOfAFullItem) {
    ReadResult result = Read("setup_full.ini");
    const ITEM& item = ItemNumbered(result, "1");
    EXPECT_TRUE(item.Installable);
    EXPECT_EQ(item.HideInRecovery, "0");
    EXPECT_EQ(item.Path, "Chipset\\Win7\\");
    EXPECT_EQ(item.Title, "Orvo Chipset Driver");
    EXPECT_EQ(item.Description, "Chipset support for the board");
    EXPECT_EQ(item.Version, "9.1.2.1008");
    EXPECT_EQ(item.Date, "2010/03/01");
    EXPECT_EQ(item.UpgradeType, "1");
    EXPECT_EQ(item.Dependency, "0x2F");
    EXPECT_EQ(item.VendorProductKey, "OrvoChipset\\");
    EXPECT_EQ(item.HardwareID, "PCI\\VEN_8086&DEV_3A18");
    EXPECT_EQ(item.isUninstalled, "0");
    EXPECT_EQ(item.Selected, "-1");
    EXPECT_EQ(item.Done, "0");
    EXPECT_EQ(item.OldVersion, "");
    EXPECT_FALSE(item.IsDefaultDriver);

    const FinishTerm& install = item.Install;
    EXPECT_EQ(install.Name, "Install");
    EXPECT_EQ(install.SilentInstallPath, "Chipset\\Silent\\");
    EXPECT_EQ(install.SilentInstallRun, "setup.exe -s");
    EXPECT_EQ(install.Reboot, "1");
    EXPECT_EQ(install.FinishTimeOutSecond, "300");
    EXPECT_EQ(install.FinishType, "0");
    EXPECT_EQ(install.FinishRegistryValueType, "1");
    EXPECT_EQ(install.FinishRegistryPath, "HKLM\\Software\\OrvoChipset\\Drovane");
    EXPECT_EQ(install.FinishRegistryValueName, "Finish");
    EXPECT_EQ(install.FinishRegistryValue, "Done");

    // Upgrade type 1 reads the uninstall action; finish type 1 builds the vendor key path with
    // the item's [Drovane_INFO] keys.
    const FinishTerm& uninstall = item.Uninstall;
    EXPECT_EQ(uninstall.Name, "Uninstall");
    EXPECT_EQ(uninstall.SilentInstallPath, "Chipset\\Silent\\");
    EXPECT_EQ(uninstall.SilentInstallRun, "setup.exe -s");
    EXPECT_EQ(uninstall.Reboot, "0");
    EXPECT_EQ(uninstall.FinishTimeOutSecond, "60");
    EXPECT_EQ(uninstall.FinishType, "1");
    EXPECT_EQ(uninstall.FinishRegistryValueType, "0");
    EXPECT_EQ(uninstall.FinishRegistryPath, "HKEY_LOCAL_MACHINE\\Software\\OrvoChipset\\Setup");
    EXPECT_EQ(uninstall.FinishRegistryValueName, "Removed");
    EXPECT_EQ(uninstall.FinishRegistryValue, "1");

    // Exist rules keep their key order. The trace message gives the raw Type text that reads as
    // the number compared.
    ASSERT_EQ(item.Rules.ExistRules.size(), 2u);
    const TVerExistInfo& exist1 = item.Rules.ExistRules[0];
    EXPECT_EQ(exist1.Type, 0);
    EXPECT_EQ(exist1.VendorProductKey, "OrvoChipset\\");
    EXPECT_EQ(exist1.RegistryPath, "HKLM\\Software\\OrvoChipset");
    EXPECT_EQ(exist1.RegistryValueName, "Version");
    EXPECT_EQ(exist1.FilePath, "");
    const TVerExistInfo& exist2 = item.Rules.ExistRules[1];
    EXPECT_EQ(exist2.Type, 2) << "$2";
    EXPECT_EQ(exist2.FilePath, "%WINDIR%\\System32\\drivers\\orvochip.sys");

    ASSERT_EQ(item.Rules.VersionRules.size(), 2u);
    EXPECT_EQ(item.Rules.VersionRules[0].Type, 3) << "0x3";
    EXPECT_EQ(item.Rules.VersionRules[0].HardwareID, "PCI\\VEN_8086&DEV_3A18");
    EXPECT_EQ(item.Rules.VersionRules[0].VendorProductKey, "OrvoChipset\\");
    // A missing Type key yields -1.
    EXPECT_EQ(item.Rules.VersionRules[1].Type, -1) << "missing Type";
    EXPECT_EQ(item.Rules.VersionRules[1].FilePath, "%PROGRAMFILES%\\Orvo\\chip.dll");
}

// Item 2 names three windows. The lists are filled from the highest-numbered key down, so index 0
// comes from the last key. A window given only a caption or only a class gets "" in the other
// list, which keeps both lists the same length.
TEST(SetupItems, NamedWindowsAreReadHighestFirst) {
    ReadResult result = Read("setup_full.ini");
    const ITEM& item = ItemNumbered(result, "2");
    EXPECT_EQ(item.Install.FinishType, "2");
    EXPECT_EQ(item.Install.ProcessCount, "3");
    EXPECT_EQ(item.Install.ProcessClassNames,
              (std::vector<std::string>{"", "#32770", "TSetupFinish"}));
    EXPECT_EQ(item.Install.ProcessCaptionNames,
              (std::vector<std::string>{"Audio Setup", "", "Setup complete"}));
    // Upgrade type 2 never reads the uninstall finish keys.
    EXPECT_EQ(item.Uninstall.FinishType, "");
    EXPECT_EQ(item.Uninstall.FinishRegistryPath, "");
    // With the uninstall keys unread, Reboot keeps its default "-1".
    EXPECT_EQ(item.Uninstall.Reboot, "-1");
    EXPECT_TRUE(item.Rules.ExistRules.empty()) << "ExistCount not a number";
    ASSERT_EQ(item.Rules.VersionRules.size(), 1u);
    EXPECT_EQ(item.Rules.VersionRules[0].Type, -1) << "Type not a number";
    EXPECT_EQ(item.Rules.VersionRules[0].RegistryPath, "HKLM\\Software\\OrvoAudio");
}

// Item 3 holds only its Tab key, so every other field shows the reader's default for a missing
// key.
TEST(SetupItems, DefaultsOfMissingAndEmptyKeys) {
    ReadResult result = Read("setup_full.ini");
    const ITEM& bare = ItemNumbered(result, "3"); // only its Tab key
    EXPECT_TRUE(bare.Installable) << "no SoftwareType";
    EXPECT_EQ(bare.HideInRecovery, "0");
    EXPECT_EQ(bare.Title, "NO Title");
    EXPECT_EQ(bare.Dependency, "0xff");
    EXPECT_EQ(bare.UpgradeType, "-1");
    EXPECT_EQ(bare.isUninstalled, "0");
    EXPECT_EQ(bare.Selected, "-1");
    EXPECT_EQ(bare.Done, "0");
    EXPECT_EQ(bare.Install.Reboot, "-1");
    EXPECT_EQ(bare.Install.FinishTimeOutSecond, "120");
    EXPECT_EQ(bare.Install.FinishType, "4");
    EXPECT_EQ(bare.Uninstall.Reboot, "-1");
    EXPECT_EQ(bare.Uninstall.FinishTimeOutSecond, "120");
    EXPECT_EQ(bare.Uninstall.FinishType, "");
    EXPECT_TRUE(bare.Rules.ExistRules.empty());
    EXPECT_TRUE(bare.Rules.VersionRules.empty());

    // Item 4 has its keys present but empty. Its Title stays "" where a missing Title gives "NO
    // Title", while the numeric keys fall back to the same defaults as missing ones.
    const ITEM& empty = ItemNumbered(result, "4"); // keys present with empty values
    EXPECT_FALSE(empty.Installable) << "SoftwareType 5";
    EXPECT_EQ(empty.Title, "") << "an empty title stays empty";
    EXPECT_EQ(empty.UpgradeType, "-1");
    EXPECT_EQ(empty.isUninstalled, "0");
    EXPECT_EQ(empty.Selected, "-1");
    EXPECT_EQ(empty.Done, "0");
    EXPECT_EQ(empty.Install.Reboot, "-1");
    EXPECT_EQ(empty.Install.FinishTimeOutSecond, "120");
    EXPECT_EQ(empty.Install.FinishType, "4");
    EXPECT_EQ(empty.Uninstall.Reboot, "-1");
    EXPECT_EQ(empty.Uninstall.FinishTimeOutSecond, "120");
}

// The finish types are compared on item 9 (drivers tab) and item 5 (utilities tab).
TEST(SetupItems, FinishRulesByType) {
    ReadResult drivers = Read("setup_full.ini");
    const ITEM& lan = ItemNumbered(drivers, "9");
    // No [Drovane_INFO] keys of its own: the default subkey and value name.
    EXPECT_EQ(lan.Install.FinishRegistryPath, "HKEY_LOCAL_MACHINE\\Software\\Orvo\\Lan\\Drovane");
    EXPECT_EQ(lan.Install.FinishRegistryValueName, "Finish");
    EXPECT_EQ(lan.Install.FinishRegistryValue, "1");
    EXPECT_EQ(lan.Install.FinishRegistryValueType, "0");
    EXPECT_EQ(lan.HideInRecovery, "1");

    // Item 5 is only on the utilities tab, so this read uses tab 1. Finish type 3 fills
    // FinishMessage and leaves the window lists empty.
    ReadResult utilities = Read("setup_full.ini", {1, 0, false});
    const ITEM& center = ItemNumbered(utilities, "5");
    EXPECT_EQ(center.Install.FinishType, "3");
    EXPECT_EQ(center.Install.FinishMessage, "OrvoCenterDone");
    EXPECT_EQ(center.Uninstall.FinishType, "3");
    EXPECT_EQ(center.Uninstall.FinishMessage, "Drovaane_UNINSTALL_FINISH");
    EXPECT_TRUE(center.Install.ProcessClassNames.empty());
}

// Recover mode only filters the list; the values it keeps are read unchanged, so item 1's Reboot
// is still "1".
TEST(SetupItems, RecoverModeClearsNothingWhileReading) {
    ReadResult result = Read("setup_full.ini", {0, 0, true});
    EXPECT_EQ(ItemNumbered(result, "1").Install.Reboot, "1");
}

// Progress keys from the state file replace the defaults for missing keys (Selected -1, Done 0,
// isUninstalled 0, OldVersion "").
TEST(SetupItems, ProgressKeysOfTheStateFile) {
    ReadResult result = Read("state_resume.ini");
    const ITEM& chipset = ItemNumbered(result, "1");
    EXPECT_EQ(chipset.Selected, "1");
    EXPECT_EQ(chipset.Done, "1");
    const ITEM& audio = ItemNumbered(result, "2");
    EXPECT_EQ(audio.Selected, "0");
    EXPECT_EQ(audio.isUninstalled, "1");
    EXPECT_EQ(audio.OldVersion, "5.9");
    EXPECT_EQ(ItemNumbered(result, "3").Done, "2");
}

// huge_counts.ini declares counts far beyond its keys.
TEST(SetupItems, DamagedCountsStayBounded) {
    ReadResult huge = Read("huge_counts.ini");
    const ITEM& damaged = ItemNumbered(huge, "2");
    // Counts far beyond the keys the file holds give one default record, not billions.
    ASSERT_EQ(damaged.Rules.ExistRules.size(), 2u);
    EXPECT_EQ(damaged.Rules.ExistRules[0].Type, 1);
    EXPECT_EQ(damaged.Rules.ExistRules[1].Type, -1);
    ASSERT_EQ(damaged.Rules.VersionRules.size(), 1u);
    EXPECT_EQ(damaged.Rules.VersionRules[0].Type, -1);
    EXPECT_EQ(damaged.Install.ProcessCount, "2");
    EXPECT_EQ(damaged.Install.ProcessClassNames, (std::vector<std::string>{"", "TSetupFinish"}));
    EXPECT_EQ(damaged.Install.ProcessCaptionNames.size(), 2u);

    // In odd_numbers.ini, counts of "1.5" and "-4" produce no rules. A non-numeric ProcessCount
    // becomes "0". A negative one stays "-2" but reads no names. "0x2" is stored as "2", with its
    // names read highest first.
    ReadResult odd = Read("odd_numbers.ini");
    const ITEM& first = ItemNumbered(odd, "1");
    EXPECT_TRUE(first.Rules.ExistRules.empty()) << "1.5";
    EXPECT_TRUE(first.Rules.VersionRules.empty()) << "-4";
    EXPECT_EQ(first.Install.ProcessCount, "0") << "not a number reads as 0";
    EXPECT_TRUE(first.Install.ProcessClassNames.empty());
    const ITEM& negative = ItemNumbered(odd, "2");
    EXPECT_EQ(negative.Install.ProcessCount, "-2");
    EXPECT_TRUE(negative.Install.ProcessClassNames.empty());
    const ITEM& hex = ItemNumbered(odd, "3");
    EXPECT_EQ(hex.Install.ProcessCount, "2") << "0x2";
    EXPECT_EQ(hex.Install.ProcessClassNames, (std::vector<std::string>{"Two", "One"}));
}

} // namespace
