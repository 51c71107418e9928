// The driver that Windows has bound to a device named by its hardware ID: its version and
// whether it is Windows' own (provider Microsoft). Read through SetupAPI and the device class
// branch of the registry; a device that is absent or unreadable counts as not found.
#pragma once

#include "common/owned_handle_win.h"
#include "installer/detection/hardware_id_match.h"

#include <windows.h>

#include <setupapi.h>

#include <map>
#include <string>

// Owns one device information set and destroys it on every path.
struct DeviceInfoSetTraits {
    using Handle = HDEVINFO;
    static Handle Empty() { return INVALID_HANDLE_VALUE; }
    static bool IsEmpty(Handle h) { return h == nullptr || h == INVALID_HANDLE_VALUE; }
    static bool Close(Handle h) { return SetupDiDestroyDeviceInfoList(h) != FALSE; }
};
using DeviceInfoSet = OwnedHandle<DeviceInfoSetTraits>;

// Enumerates the present devices until one matches the wanted ID. Returns that device's
// upper-cased first hardware ID, or the empty text; driverKey is written only on a match.
std::string FindDeviceByHardwareId(const std::string& wantedId, std::string& driverKey);

// The version of the driver bound to the device named by an item's HardwareID text, looked up
// with a fresh enumeration; isDefaultDriver tells whether its provider is Microsoft.
std::string GetDriverVersion(const std::string& hardwareIdText, bool& isDefaultDriver);

// Every present device with its first hardware ID and driver key, from one enumeration.
DeviceSnapshot TakeDeviceSnapshot();

// On a machine with hundreds of devices the enumeration is most of the installer's start-up.
// PrefetchDeviceSnapshot takes a snapshot on a thread of its own while the window is built and
// the items are read; the first driver question of a detection pass takes it (waiting for the
// thread) instead of enumerating again. Later passes enumerate afresh.
void PrefetchDeviceSnapshot();
// The prefetched snapshot, once; false when none was started or it was taken or dropped.
bool TakePrefetchedDeviceSnapshot(DeviceSnapshot& snapshot);
// After the first detection pass: later questions must see the devices as they are then.
void DropPrefetchedDeviceSnapshot();

// Answers the driver questions of one detection pass from a single enumeration, taken when the
// first question is asked; the class entries of each driver key are read once as well. Gives
// the same answers as GetDriverVersion as long as the devices do not change during the pass.
class DriverVersionLookup {
public:
    std::string GetDriverVersion(const std::string& hardwareIdText, bool& isDefaultDriver);
    // For callers that already hold a snapshot (tests, benchmarks).
    void UseSnapshot(DeviceSnapshot snapshot);

private:
    struct DriverEntries {
        std::string Version;
        bool IsDefaultDriver = false;
    };
    const DriverEntries& EntriesOf(const std::string& driverKey);

    bool haveSnapshot_ = false;
    DeviceSnapshot snapshot_;
    std::map<std::string, DriverEntries> entries_;
};
