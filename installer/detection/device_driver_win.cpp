#include "installer/detection/device_driver_win.h"

#include "common/worker_thread_win.h"

#include <memory>
#include "common/message_box_win.h"

#include "installer/detection/registry_path_win.h"

#include <functional>
#include <utility>

namespace {

// Device properties are read into fixed buffers of this size; a longer property is not read,
// and a device whose hardware ID does not fit does not match.
const DWORD kPropertyBuffer = 1024;
const char kEnumerationFailedText[] = "Enumerating device Failed !!";
const char kEnumerationFailedCaption[] = "Drovane - VersionUtil";

// Reads a text property; false when it cannot be read into the buffer. The buffer keeps a NUL
// behind the property, so a value stored without terminator still ends.
bool ReadTextProperty(HDEVINFO set, SP_DEVINFO_DATA& device, DWORD property, std::string& text) {
    char buffer[kPropertyBuffer + 2] = {};
    if (!SetupDiGetDeviceRegistryPropertyA(set, &device, property, nullptr,
                                           reinterpret_cast<BYTE*>(buffer), kPropertyBuffer,
                                           nullptr))
        return false;
    text = buffer; // the first string of a multi-string
    return true;
}

bool ReadHardwareId(HDEVINFO set, SP_DEVINFO_DATA& device, std::string& hardwareId) {
    if (!ReadTextProperty(set, device, SPDRP_HARDWAREID, hardwareId))
        return false;
    hardwareId = UpperAscii(hardwareId);
    return true;
}

std::string ReadDriverKey(HDEVINFO set, SP_DEVINFO_DATA& device) {
    std::string driverKey;
    if (!ReadTextProperty(set, device, SPDRP_DRIVER, driverKey))
        return std::string();
    return driverKey;
}

// Calls visit for every present device of every class until it returns false. False when the
// enumeration broke off for another reason than its end; the devices not yet seen count as
// absent.
bool ForEachPresentDevice(const std::function<bool(HDEVINFO, SP_DEVINFO_DATA&)>& visit) {
    DeviceInfoSet set(
        SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_PRESENT | DIGCF_ALLCLASSES));
    if (!set)
        return true;
    for (DWORD index = 0;; ++index) {
        SP_DEVINFO_DATA device = {};
        device.cbSize = sizeof device;
        if (!SetupDiEnumDeviceInfo(set.get(), index, &device))
            return GetLastError() == ERROR_NO_MORE_ITEMS;
        if (!visit(set.get(), device))
            return true;
    }
}

void ReportEnumerationFailed() {
    ShowMessageBox(nullptr, kEnumerationFailedText, kEnumerationFailedCaption, MB_ICONEXCLAMATION);
}

} // namespace

std::string FindDeviceByHardwareId(const std::string& wantedId, std::string& driverKey) {
    const std::string wantedUpper = UpperAscii(wantedId);
    std::string found;
    if (wantedUpper.empty())
        return found;
    const bool complete = ForEachPresentDevice([&](HDEVINFO set, SP_DEVINFO_DATA& device) {
        std::string hardwareId;
        if (!ReadHardwareId(set, device, hardwareId) || !HardwareIdMatches(wantedUpper, hardwareId))
            return true;
        driverKey = ReadDriverKey(set, device);
        found = hardwareId;
        return false;
    });
    if (!complete)
        ReportEnumerationFailed();
    return found;
}

std::string GetDriverVersion(const std::string& hardwareIdText, bool& isDefaultDriver) {
    isDefaultDriver = false;
    std::string driverKey;
    FindDeviceByHardwareId(WantedHardwareId(hardwareIdText), driverKey);
    if (driverKey.empty())
        return std::string();
    const RegKey classKey = OpenRegistryPath(DriverClassPath(driverKey));
    const std::string version = ReadRegistryKeyText(classKey, kDriverVersionValue);
    isDefaultDriver = IsWindowsProvider(ReadRegistryKeyText(classKey, kDriverProviderValue));
    return version;
}

DeviceSnapshot TakeDeviceSnapshot() {
    DeviceSnapshot snapshot;
    snapshot.EnumerationFailed = !ForEachPresentDevice([&](HDEVINFO set, SP_DEVINFO_DATA& device) {
        DeviceRecord record;
        record.HardwareIdRead = ReadHardwareId(set, device, record.HardwareId);
        if (record.HardwareIdRead)
            record.DriverKey = ReadDriverKey(set, device);
        snapshot.Devices.push_back(std::move(record));
        return true;
    });
    return snapshot;
}

void DriverVersionLookup::UseSnapshot(DeviceSnapshot snapshot) {
    if (snapshot.EnumerationFailed)
        ReportEnumerationFailed();
    snapshot_ = std::move(snapshot);
    haveSnapshot_ = true;
    entries_.clear();
}

const DriverVersionLookup::DriverEntries&
DriverVersionLookup::EntriesOf(const std::string& driverKey) {
    auto known = entries_.find(driverKey);
    if (known != entries_.end())
        return known->second;
    DriverEntries entries;
    const RegKey classKey = OpenRegistryPath(DriverClassPath(driverKey));
    entries.Version = ReadRegistryKeyText(classKey, kDriverVersionValue);
    entries.IsDefaultDriver =
        IsWindowsProvider(ReadRegistryKeyText(classKey, kDriverProviderValue));
    return entries_.emplace(driverKey, entries).first->second;
}

std::string DriverVersionLookup::GetDriverVersion(const std::string& hardwareIdText,
                                                  bool& isDefaultDriver) {
    isDefaultDriver = false;
    const std::string wanted = WantedHardwareId(hardwareIdText);
    if (wanted.empty())
        return std::string();
    if (!haveSnapshot_) {
        DeviceSnapshot snapshot;
        UseSnapshot(TakePrefetchedDeviceSnapshot(snapshot) ? std::move(snapshot)
                                                           : TakeDeviceSnapshot());
    }
    const DeviceRecord* device = FindDeviceInSnapshot(snapshot_, wanted);
    if (device == nullptr || device->DriverKey.empty())
        return std::string();
    const DriverEntries& entries = EntriesOf(device->DriverKey);
    isDefaultDriver = entries.IsDefaultDriver;
    return entries.Version;
}

namespace {

// Written by its worker until that ends, then read by the thread that takes it, which then owns
// it; the slot holds the one not taken yet.
struct Prefetch {
    WorkerThread worker;
    DeviceSnapshot snapshot;
};

std::unique_ptr<Prefetch>& PrefetchSlot() {
    static std::unique_ptr<Prefetch> slot;
    return slot;
}

// The slot's prefetch, its worker ended; null when none was started.
std::unique_ptr<Prefetch> JoinPrefetch() {
    std::unique_ptr<Prefetch> prefetch = std::move(PrefetchSlot());
    if (prefetch)
        prefetch->worker.WaitForEnd(INFINITE);
    return prefetch;
}

} // namespace

void PrefetchDeviceSnapshot() {
    if (PrefetchSlot())
        return;
    auto prefetch = std::make_unique<Prefetch>();
    Prefetch* target = prefetch.get();
    if (prefetch->worker.Start([target] { target->snapshot = TakeDeviceSnapshot(); }))
        PrefetchSlot() = std::move(prefetch);
}

void DropPrefetchedDeviceSnapshot() {
    JoinPrefetch();
}

bool TakePrefetchedDeviceSnapshot(DeviceSnapshot& snapshot) {
    std::unique_ptr<Prefetch> prefetch = JoinPrefetch();
    if (!prefetch)
        return false;
    snapshot = std::move(prefetch->snapshot);
    return true;
}
