/*
 * Text rules for finding a device and its driver entries. The wanted ID is cut from an item's text
 * and upper-cased, then looked for inside each device's upper-cased ID; the found device's driver
 * key is joined to the class branch, and that key's provider entry is compared with Windows' own.
 */
#include "installer/detection/hardware_id_match.h"

#include "installer/detection/registry_path_text.h"
#include "installer/detection/version_compare.h"

const char kDriverVersionValue[] = "DriverVersion";
const char kDriverProviderValue[] = "ProviderName";

namespace {

const char kDriverClassBranch[] = "HKLM\\SYSTEM\\CurrentControlSet\\Control\\Class\\";
const char kWindowsProvider[] = "MICROSOFT";

} // namespace

std::string WantedHardwareId(const std::string& hardwareIdText) {
    if (hardwareIdText.find(',') == std::string::npos)
        return hardwareIdText;
    // SplitText trims every entry but the last, and the part before a comma is never the last.
    return SplitText(hardwareIdText, ",").front();
}

bool HardwareIdMatches(const std::string& wantedUpper, const std::string& deviceIdUpper) {
    // A substring test, not equality: wanted "PCI\VEN_AB" matches device "PCI\VEN_AB&DEV_CD".
    return !wantedUpper.empty() && deviceIdUpper.find(wantedUpper) != std::string::npos;
}

const DeviceRecord* FindDeviceInSnapshot(const DeviceSnapshot& snapshot,
                                         const std::string& wantedId) {
    const std::string wantedUpper = UpperAscii(wantedId);
    for (const DeviceRecord& device : snapshot.Devices) {
        // A device whose ID could not be read is skipped whatever its stored text; the first match
        // in enumeration order wins.
        if (device.HardwareIdRead && HardwareIdMatches(wantedUpper, device.HardwareId))
            return &device;
    }
    return nullptr;
}

std::string DriverClassPath(const std::string& driverKey) {
    return kDriverClassBranch + driverKey;
}

bool IsWindowsProvider(const std::string& providerName) {
    return UpperAscii(providerName) == kWindowsProvider;
}
