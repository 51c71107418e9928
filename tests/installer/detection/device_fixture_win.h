// Seeds devices of our own into Wine's device tree (HKLM\System\CurrentControlSet\Enum) and
// their driver entries into the device class branch, and removes them again.
// What Wine 8's SetupAPI needs, as measured: a device is Enum\<enumerator>\<device>\<instance>
// with a "ClassGUID" text (without it the device is not enumerated) and a "HardwareID"
// multi-string; "Driver" is the text SPDRP_DRIVER returns. Every such key counts as present
// (DIGCF_PRESENT looks at nothing else, not even a "Phantom" value). SetupAPI reads the registry
// on every call, so a seeded or deleted device is seen at once, without a wineserver restart.
#pragma once

#include "tests/support/test_registry_win.h"

#include <string>
#include <vector>

namespace testdev {

const char kEnumBranch[] = "System\\CurrentControlSet\\Enum";
const char kEnumerator[] = "OVTEST";
const char kClassBranch[] = "System\\CurrentControlSet\\Control\\Class";
// A device class of our own, so the seeded driver keys never meet Wine's.
const char kClassGuid[] = "{6f7a1c20-4b5e-4d8a-9c3b-0e5d2a7f8b10}";

struct SeededDevice {
    std::string Name;                     // device folder below the enumerator
    std::vector<std::string> HardwareIds; // the first is the most specific
    std::string DriverIndex;              // "0000"; empty: the device has no driver key
    bool WriteClassEntries = true;
    std::string DriverVersion;
    std::string Provider;
};

inline std::string DriverKeyOf(const SeededDevice& device) {
    return std::string(kClassGuid) + "\\" + device.DriverIndex;
}

inline std::string MultiString(const std::vector<std::string>& texts) {
    std::string data;
    for (const std::string& text : texts)
        data += text + '\0';
    return data + '\0';
}

inline void RemoveAll() {
    testreg::DeleteTree(HKEY_LOCAL_MACHINE, kEnumBranch, kEnumerator);
    testreg::DeleteTree(HKEY_LOCAL_MACHINE, kClassBranch, kClassGuid);
}

inline bool Seed(const SeededDevice& device) {
    const std::string key =
        std::string(kEnumBranch) + "\\" + kEnumerator + "\\" + device.Name + "\\0";
    const std::string ids = MultiString(device.HardwareIds);
    bool ok = testreg::SetRaw(HKEY_LOCAL_MACHINE, key, "HardwareID", REG_MULTI_SZ, ids.data(),
                              static_cast<DWORD>(ids.size())) &&
              testreg::SetText(HKEY_LOCAL_MACHINE, key, "ClassGUID", kClassGuid) &&
              testreg::SetText(HKEY_LOCAL_MACHINE, key, "Class", "OvTest") &&
              testreg::SetText(HKEY_LOCAL_MACHINE, key, "DeviceDesc", device.Name);
    if (!device.DriverIndex.empty()) {
        ok = ok && testreg::SetText(HKEY_LOCAL_MACHINE, key, "Driver", DriverKeyOf(device));
        if (device.WriteClassEntries) {
            const std::string classKey =
                std::string(kClassBranch) + "\\" + kClassGuid + "\\" + device.DriverIndex;
            ok = ok && testreg::MakeKey(HKEY_LOCAL_MACHINE, classKey);
            if (!device.DriverVersion.empty())
                ok = ok && testreg::SetText(HKEY_LOCAL_MACHINE, classKey, "DriverVersion",
                                            device.DriverVersion);
            if (!device.Provider.empty())
                ok = ok && testreg::SetText(HKEY_LOCAL_MACHINE, classKey, "ProviderName",
                                            device.Provider);
        }
    }
    return ok;
}

} // namespace testdev
