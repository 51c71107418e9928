/*
 * Generates the benchmark tab plan, seeds the devices and registry values it needs, and makes the
 * floor's bare Windows calls. PlanTab decides each item's kind; Seed writes devices and the
 * registry values those items read; Floor repeats one device enumeration plus each item's reads;
 * RemoveSeed deletes everything seeded. Seed must come before timing so the floor's reads find
 * data, and RemoveSeed afterwards. Results of the floor's calls are added to the volatile `gSink`,
 * so the compiler cannot drop calls whose results are otherwise unused.
 */
#include "tools/bench_common/seeded_tab_win.h"

#include "tests/installer/detection/device_fixture_win.h"

#include <windows.h>

#include <setupapi.h>

#include <cstdio>

namespace benchtab {

const char kUserBranch[] = "Software\\OvBenchDetection";
const char kVendorBranch[] = "SOFTWARE\\OvBenchDetection";
const char kVendorProductRoot[] = "OvBenchDetection";
const char kVersionedDll[] = "versioned_6_0_2900_2180.dll";

namespace {
volatile DWORD gSink = 0;
} // namespace

std::string Number(int i) {
    // Room for seven characters plus the terminator; snprintf truncates anything longer.
    char text[8];
    snprintf(text, sizeof text, "%04d", i);
    return text;
}

std::string DeviceId(int i) {
    return "OVTEST\\VEN_0BEC&DEV_" + Number(i) + "&SUBSYS_00011043";
}

std::vector<BenchItem> PlanTab(int items, const std::string& versionedFile) {
    std::vector<BenchItem> plan;
    for (int i = 0; i < items; ++i) {
        BenchItem item;
        // Items cycle every six: i = 0..5 gives Driver, Registry, Driver, VendorProduct, Driver,
        // File. A driver item uses device i, so Seed needs at least as many devices as items.
        if (i % 2 == 0) {
            item.What = Kind::Driver;
            item.Device = i;
        } else if (i % 6 == 1) {
            item.What = Kind::Registry;
            item.Key = std::string(kUserBranch) + "\\Item" + Number(i);
        } else if (i % 6 == 3) {
            item.What = Kind::VendorProduct;
            // Vendor product keys lie in HKLM with the value in a "Drovane" subkey; plain registry
            // items lie in HKCU.
            item.Key = std::string(kVendorBranch) + "\\Item" + Number(i) + "\\Drovane";
        } else {
            item.What = Kind::File;
            item.File = versionedFile;
        }
        plan.push_back(item);
    }
    return plan;
}

bool Seed(const std::vector<BenchItem>& plan, int devices) {
    for (int d = 0; d < devices; ++d) {
        testdev::SeededDevice device = {"BENCH" + Number(d),
                                        {DeviceId(d)},
                                        Number(d),
                                        true,
                                        "7." + std::to_string(d) + ".0.0",
                                        d % 3 == 0 ? "Microsoft" : "Orvo"};
        // Stops at the first failed device; devices already seeded stay until RemoveSeed.
        if (!testdev::Seed(device))
            return false;
    }
    // Only registry and vendor product items need written values; file items use the existing
    // versioned file and driver items use the devices seeded above.
    for (const BenchItem& b : plan) {
        if (b.What == Kind::Registry &&
            !testreg::SetText(HKEY_CURRENT_USER, b.Key, "Version", "1.2"))
            return false;
        if (b.What == Kind::VendorProduct &&
            !testreg::SetText(HKEY_LOCAL_MACHINE, b.Key, "Version", "2.0", KEY_WOW64_64KEY))
            return false;
    }
    return true;
}

void RemoveSeed() {
    testdev::RemoveAll();
    testreg::DeleteTree(HKEY_CURRENT_USER, "Software", "OvBenchDetection");
    testreg::DeleteTree(HKEY_LOCAL_MACHINE, "SOFTWARE", "OvBenchDetection", KEY_WOW64_64KEY);
}

namespace {

void FloorRegistryValue(HKEY root, const std::string& subkey) {
    // The Exist rule and the Version rule each open the key and ask for the value.
    for (int rule = 0; rule < 2; ++rule) {
        HKEY key = nullptr;
        // A key that fails to open skips that rule's query.
        if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &key) !=
            ERROR_SUCCESS)
            continue;
        char value[64];
        DWORD size = sizeof value;
        // The result code is ignored; whatever `size` holds afterwards goes into the sink.
        RegQueryValueExA(key, "Version", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
        gSink += size;
        RegCloseKey(key);
    }
}

void FloorFile(const std::string& path) {
    gSink += GetFileAttributesA(path.c_str()); // the Exist rule
    gSink += GetFileAttributesA(path.c_str()); // the version read checks for a file first
    DWORD ignored = 0;
    // A size of 0 means no version resource could be read, and the reads below are skipped.
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    std::vector<BYTE> data(size);
    if (size && GetFileVersionInfoA(path.c_str(), 0, size, data.data())) {
        void* block = nullptr;
        UINT length = 0;
        // "\\" asks for the root block, the fixed file information; its length goes into the sink.
        VerQueryValueA(data.data(), "\\", &block, &length);
        gSink += length;
    }
}

} // namespace

std::vector<std::string> FloorEnumeration() {
    std::vector<std::string> driverKeys;
    HDEVINFO set =
        SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_PRESENT | DIGCF_ALLCLASSES);
    if (set == INVALID_HANDLE_VALUE)
        return driverKeys;
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &device); ++i) {
        // Zeroed, but only 1024 bytes are offered to the call, so the last two stay zero and the
        // multi-string stays terminated even when the property fills the buffer.
        char buffer[1026] = {};
        if (SetupDiGetDeviceRegistryPropertyA(set, &device, SPDRP_HARDWAREID, nullptr,
                                              reinterpret_cast<BYTE*>(buffer), 1024, nullptr)) {
            char key[1026] = {};
            SetupDiGetDeviceRegistryPropertyA(set, &device, SPDRP_DRIVER, nullptr,
                                              reinterpret_cast<BYTE*>(key), 1024, nullptr);
            driverKeys.push_back(key);
        }
    }
    SetupDiDestroyDeviceInfoList(set);
    return driverKeys;
}

void FloorClassEntries(int device) {
    // Built with the same four-digit Number the seed uses for that device.
    const std::string subkey =
        std::string(testdev::kClassBranch) + "\\" + testdev::kClassGuid + "\\" + Number(device);
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subkey.c_str(), 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                      &key) != ERROR_SUCCESS)
        return;
    // Both values are queried whether or not the first succeeds.
    for (const char* name : {"DriverVersion", "ProviderName"}) {
        char value[64];
        DWORD size = sizeof value;
        RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
        gSink += size;
    }
    RegCloseKey(key);
}

void Floor(const std::vector<BenchItem>& plan) {
    // Exactly one enumeration per pass, however many items the plan holds.
    gSink += static_cast<DWORD>(FloorEnumeration().size());
    for (const BenchItem& b : plan) {
        switch (b.What) {
        case Kind::Registry:
            FloorRegistryValue(HKEY_CURRENT_USER, b.Key);
            break;
        case Kind::VendorProduct:
            FloorRegistryValue(HKEY_LOCAL_MACHINE, b.Key);
            break;
        case Kind::File:
            FloorFile(b.File);
            break;
        case Kind::Driver:
            FloorClassEntries(b.Device);
            break;
        }
    }
}

} // namespace benchtab
