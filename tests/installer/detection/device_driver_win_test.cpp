// Driver versions of devices seeded into Wine's device tree, looked up through SetupAPI.
#include "installer/detection/device_driver_win.h"

#include "tests/installer/detection/device_fixture_win.h"

#include <gtest/gtest.h>

namespace {

using testdev::SeededDevice;

// LAN1 and LAN2 share the short ID DEV_0001, and only LAN1 lists it. NODRIVER has an empty index,
// so it gets no Driver value. NOCLASSKEY has a Driver value but no class key. INBOX and INBOXCAPS
// use the Microsoft provider in two casings. SECONDID's DEV_0019 is only its second ID.
std::vector<SeededDevice> Devices() {
    // At 1100 extra characters the ID cannot be read back. The cases below expect such a device to
    // match nothing and to be recorded with its ID unread.
    const std::string longId = "OVTEST\\VEN_ORVO&DEV_00FF&" + std::string(1100, 'L');
    return {
        {"LAN1",
         {"OVTEST\\VEN_ORVO&DEV_0001&SUBSYS_00011043&REV_01", "OVTEST\\VEN_ORVO&DEV_0001"},
         "0000",
         true,
         "7.2.0.0",
         "Orvo"},
        {"LAN2",
         {"OVTEST\\VEN_ORVO&DEV_0001&SUBSYS_00021043&REV_02"},
         "0001",
         true,
         "7.3.0.0",
         "Orvo"},
        {"INBOX",
         {"OVTEST\\VEN_ORVO&DEV_0002&REV_00"},
         "0002",
         true,
         "6.1.7600.16385",
         "Microsoft"},
        {"INBOXCAPS", {"OVTEST\\VEN_ORVO&DEV_0003"}, "0003", true, "6.0.6000.16386", "MICROSOFT"},
        {"NODRIVER", {"OVTEST\\VEN_ORVO&DEV_0004"}, "", true, "", ""},
        {"NOCLASSKEY", {"OVTEST\\VEN_ORVO&DEV_0005"}, "0005", false, "", ""},
        {"NOVERSION", {"OVTEST\\VEN_ORVO&DEV_0006"}, "0006", true, "", "Microsoft"},
        {"LOWER", {"ovtest\\ven_orvo&dev_0007"}, "0007", true, "1.0.7.0", "Orvo"},
        {"LONGID", {longId}, "0008", true, "9.9.9.9", "Orvo"},
        {"SECONDID",
         {"OVTEST\\VEN_ORVO&DEV_0009&SUBSYS_1", "OVTEST\\VEN_ORVO&DEV_0019"},
         "0009",
         true,
         "2.0.0.9",
         "Orvo"},
    };
}

class DeviceDriverTest : public testing::Test {
protected:
    // Removing first clears OVTEST devices left by an aborted run. The ASSERT ends SetUp at the
    // first device that cannot be written.
    void SetUp() override {
        testdev::RemoveAll();
        for (const SeededDevice& device : Devices())
            ASSERT_TRUE(testdev::Seed(device)) << device.Name;
    }
    // Removing again leaves Wine's tree without OVTEST devices for the next test.
    void TearDown() override { testdev::RemoveAll(); }
};

// IsDefault is the expected flag for a driver whose provider is Windows' own. That is "Microsoft"
// in any case, going by INBOX and INBOXCAPS.
struct LookupCase {
    const char* Name;
    const char* HardwareIdText;
    const char* Version;
    bool IsDefault;
};

// A text after a comma is ignored, as in CommaAndNote. ShortIdFirstEnumeratedDevice expects LAN1,
// the first match in enumeration order. OnlyTheFirstIdCounts shows a device's later hardware IDs
// are not searched.
const LookupCase kLookups[] = {
    {"OwnDriver", "OVTEST\\VEN_ORVO&DEV_0001&SUBSYS_00021043&REV_02", "7.3.0.0", false},
    {"ShortIdFirstEnumeratedDevice", "OVTEST\\VEN_ORVO&DEV_0001", "7.2.0.0", false},
    {"CommaAndNote", "OVTEST\\VEN_ORVO&DEV_0001&SUBSYS_00021043 , network", "7.3.0.0", false},
    {"LowerCaseWanted", "ovtest\\ven_orvo&dev_0002", "6.1.7600.16385", true},
    {"LowerCaseDevice", "OVTEST\\VEN_ORVO&DEV_0007", "1.0.7.0", false},
    {"WindowsDriverUpperCaseProvider", "OVTEST\\VEN_ORVO&DEV_0003", "6.0.6000.16386", true},
    {"PresentWithoutDriver", "OVTEST\\VEN_ORVO&DEV_0004", "", false},
    {"DriverKeyWithoutClassEntries", "OVTEST\\VEN_ORVO&DEV_0005", "", false},
    {"WindowsDriverWithoutVersion", "OVTEST\\VEN_ORVO&DEV_0006", "", true},
    {"IdTooLongToRead", "OVTEST\\VEN_ORVO&DEV_00FF", "", false},
    {"OnlyTheFirstIdCounts", "OVTEST\\VEN_ORVO&DEV_0019", "", false},
    {"UnknownId", "PCI\\VEN_FFFF&DEV_FFFF", "", false},
    {"EmptyId", "", "", false},
    {"OnlyANote", " , nothing", "", false},
};

TEST_F(DeviceDriverTest, VersionAndProviderByHardwareId) {
    for (const LookupCase& c : kLookups) {
        // The flag starts as the opposite of the expected value. That way the check fails unless
        // GetDriverVersion writes it.
        bool isDefault = !c.IsDefault;
        EXPECT_EQ(c.Version, GetDriverVersion(c.HardwareIdText, isDefault)) << c.Name;
        EXPECT_EQ(c.IsDefault, isDefault) << c.Name;
    }
}

TEST_F(DeviceDriverTest, SnapshotAnswersLikeTheLookupPerCall) {
    // One lookup serves every case, so its snapshot is taken once, at the first question.
    DriverVersionLookup lookup;
    for (const LookupCase& c : kLookups) {
        bool perCallDefault = false;
        const std::string perCall = GetDriverVersion(c.HardwareIdText, perCallDefault);
        // This starts opposite to the per-call flag, so the snapshot lookup must write it for the
        // check to pass.
        bool snapshotDefault = !perCallDefault;
        EXPECT_EQ(perCall, lookup.GetDriverVersion(c.HardwareIdText, snapshotDefault)) << c.Name;
        EXPECT_EQ(perCallDefault, snapshotDefault) << c.Name;
    }
    // Every device Wine has, and every prefix of each of their IDs, answers the same way.
    const DeviceSnapshot snapshot = TakeDeviceSnapshot();
    ASSERT_FALSE(snapshot.Devices.empty());
    for (const DeviceRecord& device : snapshot.Devices) {
        if (!device.HardwareIdRead)
            continue;
        // The full ID, half of it and its first four characters are tried. substr clips the four
        // when the ID is shorter, so a prefix matching several devices must still pick the same
        // one.
        for (std::size_t length : {device.HardwareId.size(), device.HardwareId.size() / 2,
                                   static_cast<std::size_t>(4)}) {
            const std::string id = device.HardwareId.substr(0, length);
            bool perCallDefault = false;
            bool snapshotDefault = false;
            EXPECT_EQ(GetDriverVersion(id, perCallDefault),
                      lookup.GetDriverVersion(id, snapshotDefault))
                << id;
            EXPECT_EQ(perCallDefault, snapshotDefault) << id;
        }
    }
}

// The result is the matching device's first hardware ID, not the wanted text. driverKey is written
// only when a device matches.
TEST_F(DeviceDriverTest, FindDeviceReportsTheMostSpecificId) {
    std::string driverKey = "untouched";
    EXPECT_EQ("OVTEST\\VEN_ORVO&DEV_0007", FindDeviceByHardwareId("DEV_0007", driverKey));
    // The key is the class GUID joined to the driver index, which is the Driver value Seed wrote
    // for LOWER.
    EXPECT_EQ(std::string(testdev::kClassGuid) + "\\0007", driverKey);
    driverKey = "untouched";
    EXPECT_EQ("", FindDeviceByHardwareId("PCI\\VEN_FFFF", driverKey));
    EXPECT_EQ("untouched", driverKey);
    driverKey = "untouched";
    EXPECT_EQ("OVTEST\\VEN_ORVO&DEV_0004", FindDeviceByHardwareId("DEV_0004", driverKey));
    EXPECT_EQ("", driverKey) << "a matching device without a driver clears the key";
}

// LAN1 is seeded before LAN2 and must come first in the snapshot. The LONGID device must show up
// with its ID unread and no driver key, although Seed gave it a Driver value.
TEST_F(DeviceDriverTest, SnapshotHoldsSeededDevicesInEnumerationOrder) {
    const DeviceSnapshot snapshot = TakeDeviceSnapshot();
    int lan1 = -1;
    int lan2 = -1;
    bool longIdUnread = false;
    for (std::size_t i = 0; i < snapshot.Devices.size(); ++i) {
        const DeviceRecord& device = snapshot.Devices[i];
        if (device.HardwareId == "OVTEST\\VEN_ORVO&DEV_0001&SUBSYS_00011043&REV_01")
            lan1 = static_cast<int>(i);
        if (device.HardwareId == "OVTEST\\VEN_ORVO&DEV_0001&SUBSYS_00021043&REV_02")
            lan2 = static_cast<int>(i);
        if (!device.HardwareIdRead && device.DriverKey.empty())
            longIdUnread = true;
    }
    ASSERT_GE(lan1, 0);
    ASSERT_GE(lan2, 0);
    EXPECT_LT(lan1, lan2);
    EXPECT_TRUE(longIdUnread);
}

// The lookup is built before the devices are replaced, yet it finds LATE. So the snapshot is taken
// at the first question, not at construction.
TEST_F(DeviceDriverTest, LookupTakesItsSnapshotAtTheFirstQuestion) {
    DriverVersionLookup lookup;
    testdev::RemoveAll();
    SeededDevice late = {"LATE", {"OVTEST\\VEN_ORVO&DEV_0042"}, "0042", true, "4.2.0.0", "Orvo"};
    ASSERT_TRUE(testdev::Seed(late));
    bool isDefault = true;
    EXPECT_EQ("4.2.0.0", lookup.GetDriverVersion("OVTEST\\VEN_ORVO&DEV_0042", isDefault));
    EXPECT_FALSE(isDefault);
}

// The start-up snapshot serves the first detection pass only: once dropped (after that pass),
// a device installed since is seen.
TEST_F(DeviceDriverTest, PrefetchedSnapshotIsTakenOnceAndDroppedAfterThePass) {
    // Taking the prefetched snapshot hands it over. Its device count matches a fresh snapshot, and
    // a second take finds nothing.
    PrefetchDeviceSnapshot();
    DeviceSnapshot prefetched;
    ASSERT_TRUE(TakePrefetchedDeviceSnapshot(prefetched));
    EXPECT_EQ(TakeDeviceSnapshot().Devices.size(), prefetched.Devices.size());
    EXPECT_FALSE(TakePrefetchedDeviceSnapshot(prefetched));

    PrefetchDeviceSnapshot();
    // A lookup's first question takes the prefetched snapshot, so none is left afterwards.
    DriverVersionLookup firstPass;
    bool isDefault = true;
    EXPECT_EQ("7.2.0.0", firstPass.GetDriverVersion("OVTEST\\VEN_ORVO&DEV_0001", isDefault));
    EXPECT_FALSE(TakePrefetchedDeviceSnapshot(prefetched)) << "the pass took it";

    PrefetchDeviceSnapshot();
    // After the drop, laterPass takes a fresh snapshot, so LATE, seeded after the prefetch, is
    // found.
    DropPrefetchedDeviceSnapshot();
    SeededDevice late = {"LATE", {"OVTEST\\VEN_ORVO&DEV_0042"}, "0042", true, "4.2.0.0", "Orvo"};
    ASSERT_TRUE(testdev::Seed(late));
    DriverVersionLookup laterPass;
    EXPECT_EQ("4.2.0.0", laterPass.GetDriverVersion("OVTEST\\VEN_ORVO&DEV_0042", isDefault));
}

} // namespace
