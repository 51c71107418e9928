/*
 * These tests check the text rules behind hardware-ID lookups without touching the machine. They
 * cover how the wanted ID is cut out of an item's text, and how it is matched as a
 * case-insensitive substring against device records taken in enumeration order. They also cover
 * how a driver key becomes a class registry path and which provider texts count as Windows' own.
 * The snapshot is a constant table, so each expected match is checked as a pointer into it.
 */
#include "installer/detection/hardware_id_match.h"

#include <gtest/gtest.h>

namespace {

// When there is a comma, the text before it is trimmed of spaces and tabs at both ends. ", audio"
// therefore leaves nothing.
TEST(WantedHardwareId, TextBeforeTheFirstCommaTrimmed) {
    struct Case {
        const char* Text;
        const char* Wanted;
    } cases[] = {
        {"PCI\\VEN_8086&DEV_27D8 , audio", "PCI\\VEN_8086&DEV_27D8"},
        {" \tPCI\\VEN_8086,x,y", "PCI\\VEN_8086"},
        {"PCI\\VEN_8086&DEV_27D8", "PCI\\VEN_8086&DEV_27D8"},
        {" PCI\\VEN_8086 ", " PCI\\VEN_8086 "}, // without a comma the text stays as it is
        {", audio", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Wanted, WantedHardwareId(c.Text)) << c.Text;
}

// read=false stands for a device whose ID could not be read; its ID is empty.
DeviceRecord Device(const char* id, const char* driverKey, bool read = true) {
    DeviceRecord record;
    record.HardwareIdRead = read;
    record.HardwareId = id;
    record.DriverKey = driverKey;
    return record;
}

// Enumeration order: an unreadable device, a network card without a driver, a second card of
// the same model with a driver, an audio device of another vendor.
const DeviceSnapshot kMachine = {{
    Device("", "{unreadable}\\0000", false),
    Device("PCI\\VEN_10EC&DEV_8168&SUBSYS_00011043&REV_01", ""),
    Device("PCI\\VEN_10EC&DEV_8168&SUBSYS_00021043&REV_02", "{net}\\0001"),
    Device("HDAUDIO\\FUNC_01&VEN_10EC&DEV_0888", "{media}\\0000"),
}};

// Lower-case wanted text still matches. The unreadable first device is skipped, so VEN_10EC finds
// index 1 even though that card has no driver. An empty wanted ID matches nothing, although it is
// a substring of every ID.
TEST(FindDeviceInSnapshot, FirstMatchingDeviceInEnumerationOrder) {
    struct Case {
        const char* Name;
        const char* Wanted;
        int Index; // into kMachine.Devices, -1 for none
    } cases[] = {
        {"FullIdOfSecondCard", "PCI\\VEN_10EC&DEV_8168&SUBSYS_00021043&REV_02", 2},
        {"ShortIdTakesTheFirstCardEvenWithoutDriver", "PCI\\VEN_10EC&DEV_8168", 1},
        {"LowerCaseWanted", "pci\\ven_10ec&dev_8168&subsys_00021043", 2},
        {"VendorOnlyTakesFirstOfVendor", "VEN_10EC", 1},
        {"SubstringInTheMiddle", "DEV_0888", 3},
        {"UnknownId", "PCI\\VEN_8086&DEV_27D8", -1},
        {"EmptyWantedMatchesNothing", "", -1},
        {"LongerThanDeviceId", "HDAUDIO\\FUNC_01&VEN_10EC&DEV_0888&SUBSYS_1", -1},
    };
    for (const auto& c : cases) {
        // Comparing pointers checks that the record inside kMachine is returned, not a copy.
        const DeviceRecord* found = FindDeviceInSnapshot(kMachine, c.Wanted);
        if (c.Index < 0)
            EXPECT_EQ(nullptr, found) << c.Name;
        else
            EXPECT_EQ(&kMachine.Devices[c.Index], found) << c.Name;
    }
}

TEST(FindDeviceInSnapshot, EmptyMachineHasNoDevice) {
    EXPECT_EQ(nullptr, FindDeviceInSnapshot(DeviceSnapshot(), "PCI"));
}

// The driver key is appended to the fixed HKLM class branch. Only the whole text "Microsoft", in
// any case, counts as Windows' provider; extra words or a leading space do not.
TEST(DriverEntries, ClassPathAndWindowsProvider) {
    EXPECT_EQ("HKLM\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4d36e972-e325-11ce-bfc1-"
              "08002be10318}\\0001",
              DriverClassPath("{4d36e972-e325-11ce-bfc1-08002be10318}\\0001"));
    EXPECT_TRUE(IsWindowsProvider("Microsoft"));
    EXPECT_TRUE(IsWindowsProvider("MICROSOFT"));
    EXPECT_FALSE(IsWindowsProvider("Microsoft Corporation"));
    EXPECT_FALSE(IsWindowsProvider(" Microsoft"));
    EXPECT_FALSE(IsWindowsProvider("Orvo"));
    EXPECT_FALSE(IsWindowsProvider(""));
}

} // namespace
