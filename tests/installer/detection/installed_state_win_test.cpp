// A whole tab evaluated against Wine: registry keys in both views, files with and without a
// version resource, and seeded devices.
#include "installer/detection/installed_state_win.h"

#include "installer/engine/item_status.h"
#include "installer/detection/registry_path_win.h"
#include "tests/installer/detection/device_fixture_win.h"
#include "tests/installer/detection/item_builders.h"
#include "tests/installer/detection/test_paths_win.h"

#include <gtest/gtest.h>

namespace {

// Name of the key that SetUp writes under Software, in HKCU and in the 64-bit HKLM view, and that
// RemoveAll deletes. The VendorProductKey case passes it as its product key and expects the "2.0"
// stored below it.
const char kProductKey[] = "OvStateTest";
// File name of the versioned DLL copy that SetUp places in the Windows folder and TearDown
// deletes.
const char kWindowsCopy[] = "ov_state_test.dll";

// Sets Title on top of ItemWithRules so that every failed expectation in the table names its case.
ITEM Item(const std::string& title, const std::string& available, std::vector<TVerExistInfo> exist,
          std::vector<TVersionInfo> version, const std::string& vendorProductKey = "",
          const std::string& hardwareId = "") {
    ITEM item = ItemWithRules(available, std::move(exist), std::move(version), vendorProductKey,
                              hardwareId);
    item.Title = title;
    return item;
}

class InstalledStateTest : public testing::Test {
protected:
    // RemoveAll runs first, so keys or devices left by a run that stopped before TearDown cannot
    // change what this run finds.
    void SetUp() override {
        RemoveAll();
        // The RegistryValue case reads this "1.2". VersionReadAgainAfterAnInstall later overwrites
        // it with "1.3".
        ASSERT_TRUE(testreg::SetText(HKEY_CURRENT_USER, "Software\\OvStateTest\\Utility", "Version",
                                     "1.2"));
        // Tool gets one undotted and one dotted subkey. The DottedSubkey case expects "3.10", the
        // dotted name, and with 3.11 on offer the item is Outdated and ticked.
        ASSERT_TRUE(testreg::MakeKey(HKEY_CURRENT_USER, "Software\\OvStateTest\\Tool\\Common"));
        ASSERT_TRUE(testreg::MakeKey(HKEY_CURRENT_USER, "Software\\OvStateTest\\Tool\\3.10"));
        // The product keeps its key in the 64-bit view, as a 64-bit installer would write it.
        ASSERT_TRUE(testreg::SetText(HKEY_LOCAL_MACHINE, "SOFTWARE\\OvStateTest\\Drovane",
                                     "Version", "2.0", KEY_WOW64_64KEY));
        // GetWindowsFolder returns no trailing backslash (registry_path_win_test checks this), so
        // one is added here.
        windowsCopy_ = GetWindowsFolder() + "\\" + kWindowsCopy;
        // FALSE lets the copy overwrite a file left by an earlier run. Both the "%windir%" and the
        // "%WINDIR%" spelling in the FileInWindowsFolder case must lead to this copy.
        ASSERT_TRUE(CopyFileA(testpaths::BesideProgram("versioned_5_1_2600_0.dll").c_str(),
                              windowsCopy_.c_str(), FALSE));
        // Two devices whose hardware IDs the OwnDriver and WindowsDriver cases match. The table
        // expects IsDefaultDriver to be false for the item matching the first device and true for
        // the item matching the second, whose last field is "Microsoft".
        testdev::SeededDevice lan = {
            "LAN", {"OVTEST\\VEN_ORVO&DEV_0001&REV_01"}, "0000", true, "7.2.0.0", "Orvo"};
        testdev::SeededDevice inbox = {"INBOX",          {"OVTEST\\VEN_ORVO&DEV_0002&REV_01"},
                                       "0001",           true,
                                       "6.1.7600.16385", "Microsoft"};
        ASSERT_TRUE(testdev::Seed(lan));
        ASSERT_TRUE(testdev::Seed(inbox));
    }
    void TearDown() override {
        RemoveAll();
        DeleteFileA(windowsCopy_.c_str());
    }
    // The HKLM tree is removed in the 64-bit view because that is where SetUp wrote it.
    static void RemoveAll() {
        testreg::DeleteTree(HKEY_CURRENT_USER, "Software", kProductKey);
        testreg::DeleteTree(HKEY_LOCAL_MACHINE, "SOFTWARE", kProductKey, KEY_WOW64_64KEY);
        testdev::RemoveAll();
    }
    std::string windowsCopy_;
};

// All cases go through a single EvaluateInstalledState call, and each result is matched back to
// its case by index, so the list must keep the table's order.
TEST_F(InstalledStateTest, TabAgainstTheMachine) {
    const std::string beside = testpaths::BesideProgram("");
    // Each row gives an item and what evaluation and ItemStatus must make of it. RegistryValue
    // offers 1.0 and finds 1.2, so it is Updated and unticked. AbsentDeviceThenFile matches no
    // seeded device (DEV_0099), so its second version rule reads the file's 6.0.2900.2180, which
    // is above the 5.0 on offer. "HKCR" is not a root name, so HkcrNamesNothing finds nothing and
    // stays NotInstalled and ticked.
    struct Case {
        ITEM Item;
        // Expected OldVersion. It is empty when nothing on the machine yielded a version, as for
        // the file without a version resource or for the folder named as a file.
        const char* OldVersion;
        // WindowsDriver lists its hardware IDs in lower case, with blanks and a second entry, and
        // is still expected to reach the seeded device's version 6.1.7600.16385.
        bool IsDefaultDriver;
        const char* Status;
        bool Ticked;
    } cases[] = {
        {Item("RegistryValue", "1.0", {Exist(0, "HKCU\\Software\\OvStateTest\\Utility", "Version")},
              {Version(0, "\\HKCU\\Software\\OvStateTest\\Utility", "Version")}),
         "1.2", false, kStatusUpdated, false},
        {Item("DottedSubkey", "3.11", {Exist(0, "HKCU\\Software\\OvStateTest\\Tool")},
              {Version(0, "HKCU\\Software\\OvStateTest\\Tool")}),
         "3.10", false, kStatusOutdated, true},
        {Item("HkcrNamesNothing", "1.0", {Exist(0, "HKCR\\Software\\OvStateTest\\Tool")},
              {Version(3)}),
         "", false, kStatusNotInstalled, true},
        {Item("VendorProductKey", "2.0.1", {Exist(1)}, {Version(1)}, kProductKey), "2.0", false,
         kStatusOutdated, true},
        {Item("FileInWindowsFolder", "5.1.2600.0",
              {Exist(2, "", "", std::string("%windir%\\") + kWindowsCopy)},
              {Version(2, "", "", std::string("%WINDIR%\\") + kWindowsCopy)}),
         "5.1.2600.0", false, kStatusUpdated, false},
        {Item("FileWithoutVersion", "1.0", {Exist(2, "", "", beside + "versioned_none.dll")},
              {Version(2, "", "", beside + "versioned_none.dll")}),
         "", false, kStatusNotInstalled, true},
        {Item("FolderIsNoFile", "1.0", {Exist(2, "", "", "%WINDIR%")}, {Version(3)}), "", false,
         kStatusNotInstalled, true},
        {Item("OwnDriver", "7.1", {Exist(3)}, {Version(3)}, "", "OVTEST\\VEN_ORVO&DEV_0001"),
         "7.2.0.0", false, kStatusUpdated, false},
        {Item("WindowsDriver", "1.0", {Exist(3)}, {Version(3)}, "",
              "ovtest\\ven_orvo&dev_0002 , chipset"),
         "6.1.7600.16385", true, kStatusNotInstalled, true},
        {Item("AbsentDeviceThenFile", "5.0", {Exist(3)},
              {Version(3), Version(2, "", "", beside + "versioned_6_0_2900_2180.dll")}, "",
              "OVTEST\\VEN_ORVO&DEV_0099"),
         "6.0.2900.2180", false, kStatusUpdated, false},
    };
    ItemList items;
    for (const Case& c : cases)
        items.push_back(c.Item);
    // Fills OldVersion and IsDefaultDriver in place in every item of the list. The loop below
    // reads them from items, not from cases.
    EvaluateInstalledState(items);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Case& c = cases[i];
        const std::string& name = c.Item.Title;
        EXPECT_EQ(c.OldVersion, items[i].OldVersion) << name;
        EXPECT_EQ(c.IsDefaultDriver, items[i].IsDefaultDriver) << name;
        // ItemStatus works from the evaluated item. The expected results follow from comparing the
        // found version with the offered one, for example 3.10 against 3.11 gives Outdated.
        const ItemStatusResult status = ItemStatus(items[i]);
        EXPECT_EQ(c.Status, status.Status) << name;
        EXPECT_EQ(c.Ticked, status.Ticked) << name;
    }
}

// The first evaluation leaves OldVersion empty even though SetUp stored "1.2" under Utility. After
// the value becomes "1.3", EvaluateInstalledVersion on this one item must read the version rule
// again and return 1.3. That equals the offered 1.3, hence Updated.
TEST_F(InstalledStateTest, VersionReadAgainAfterAnInstall) {
    ITEM item = Item("Utility", "1.3", {Exist(7)},
                     {Version(0, "HKCU\\Software\\OvStateTest\\Utility", "Version")});
    ItemList items = {item};
    EvaluateInstalledState(items);
    EXPECT_EQ("", items[0].OldVersion);
    ASSERT_TRUE(
        testreg::SetText(HKEY_CURRENT_USER, "Software\\OvStateTest\\Utility", "Version", "1.3"));
    EvaluateInstalledVersion(items[0]);
    EXPECT_EQ("1.3", items[0].OldVersion);
    EXPECT_EQ(kStatusUpdated, ItemStatus(items[0]).Status);
}

} // namespace
