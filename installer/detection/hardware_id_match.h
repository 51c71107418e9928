// Matching a wanted hardware ID against the devices of the machine, on data already read from
// SetupAPI, so the rules are the same for the one-device lookup and for a snapshot of all.
#pragma once

#include <string>
#include <vector>

// One present device as SetupAPI reported it.
struct DeviceRecord {
    bool HardwareIdRead = false; // false: the property could not be read; the device never matches
    std::string HardwareId;      // the first (most specific) hardware ID, upper-cased
    std::string DriverKey;       // "{class GUID}\nnnn", empty when the device has none
};

// Every present device, in SetupAPI's enumeration order, read once per detection pass.
struct DeviceSnapshot {
    std::vector<DeviceRecord> Devices;
    // The enumeration broke off for another reason than its end; the devices not yet seen
    // count as absent, and whoever uses the snapshot tells the user.
    bool EnumerationFailed = false;
};

// The ID to look for in an item's HardwareID text: the text before the first comma with blanks
// and control characters trimmed, or the whole text when it has no comma.
std::string WantedHardwareId(const std::string& hardwareIdText);

// True when the upper-cased wanted ID occurs anywhere in the (upper-cased) device ID. An empty
// wanted ID matches nothing: an item without a hardware ID names no device.
bool HardwareIdMatches(const std::string& wantedUpper, const std::string& deviceIdUpper);

// The first device of the snapshot whose hardware ID matches, or null.
const DeviceRecord* FindDeviceInSnapshot(const DeviceSnapshot& snapshot,
                                         const std::string& wantedId);

// Registry path of a driver key's entries ("DriverVersion", "ProviderName").
std::string DriverClassPath(const std::string& driverKey);

// True for the provider of Windows' in-box drivers, "Microsoft" in any case.
bool IsWindowsProvider(const std::string& providerName);

extern const char kDriverVersionValue[];
extern const char kDriverProviderValue[];
