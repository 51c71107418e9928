// Measures the detection pass against the bare Windows calls it cannot avoid, with Google
// Benchmark, in one run: (a) the floor, the same registry opens and queries, version-resource
// reads and a single device enumeration made directly; (b) a full evaluation of a generated
// 98-item tab; (c) 98 hardware-ID lookups answered from one device snapshot against (d) that one
// enumeration alone and (f) that enumeration plus direct reads of the 98 driver class keys,
// which no lookup can skip; and, for comparison, (e) the 98 lookups each enumerating afresh.
// After the table it prints the ratios b/a, c/d, c/f and e/c of the median real times.
//   bench_detection [--benchmark_repetitions=N] [other Google Benchmark flags]
#include "installer/detection/device_driver_win.h"
#include "installer/detection/installed_state_win.h"
#include "installer/detection/registry_path_win.h"
#include "tests/installer/detection/device_fixture_win.h"
#include "tests/installer/detection/test_paths_win.h"

#include "tools/bench_common/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

const int kItems = 98;
const int kDevices = 98;
const char kUserBranch[] = "Software\\OvBenchDetection";
const char kVendorBranch[] = "SOFTWARE\\OvBenchDetection";
const char kVersionedDll[] = "versioned_6_0_2900_2180.dll";

std::string Number(int i) {
    char text[8];
    snprintf(text, sizeof text, "%04d", i);
    return text;
}

std::string DeviceId(int i) {
    return "OVTEST\\VEN_0BEC&DEV_" + Number(i) + "&SUBSYS_00011043";
}

// What each generated item asks of the machine, so the floor can make the same calls.
enum class Kind { Registry, VendorProduct, File, Driver };

struct BenchItem {
    Kind What;
    std::string Key;  // registry items: subkey below HKCU / HKLM
    std::string File; // file items: the path before token expansion
    int Device = -1;  // driver items
};

std::vector<BenchItem> PlanTab() {
    std::vector<BenchItem> plan;
    for (int i = 0; i < kItems; ++i) {
        BenchItem item;
        if (i % 2 == 0) {
            item.What = Kind::Driver;
            item.Device = i;
        } else if (i % 6 == 1) {
            item.What = Kind::Registry;
            item.Key = std::string(kUserBranch) + "\\Item" + Number(i);
        } else if (i % 6 == 3) {
            item.What = Kind::VendorProduct;
            item.Key = std::string(kVendorBranch) + "\\Item" + Number(i) + "\\Drovane";
        } else {
            item.What = Kind::File;
            item.File = testpaths::BesideProgram(kVersionedDll);
        }
        plan.push_back(item);
    }
    return plan;
}

ItemList BuildTab(const std::vector<BenchItem>& plan) {
    ItemList items;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const BenchItem& b = plan[i];
        ITEM item;
        item.Number = std::to_string(i + 1);
        item.Version = "1.0";
        TVerExistInfo exist;
        TVersionInfo version;
        switch (b.What) {
        case Kind::Registry:
            exist.Type = version.Type = 0;
            exist.RegistryPath = version.RegistryPath = "HKCU\\" + b.Key;
            exist.RegistryValueName = version.RegistryValueName = "Version";
            break;
        case Kind::VendorProduct:
            item.VendorProductKey = "OvBenchDetection\\Item" + Number(static_cast<int>(i));
            exist.Type = version.Type = 1;
            break;
        case Kind::File:
            exist.Type = version.Type = 2;
            exist.FilePath = version.FilePath = b.File;
            break;
        case Kind::Driver:
            item.HardwareID = DeviceId(b.Device).substr(0, 25) + " , device " + Number(b.Device);
            exist.Type = 3;
            version.Type = 3;
            break;
        }
        exist.VendorProductKey = version.VendorProductKey = item.VendorProductKey;
        version.HardwareID = item.HardwareID;
        item.Rules.ExistRules.push_back(exist);
        item.Rules.VersionRules.push_back(version);
        items.push_back(item);
    }
    return items;
}

bool Seed(const std::vector<BenchItem>& plan) {
    for (int d = 0; d < kDevices; ++d) {
        testdev::SeededDevice device = {"BENCH" + Number(d),
                                        {DeviceId(d)},
                                        Number(d),
                                        true,
                                        "7." + std::to_string(d) + ".0.0",
                                        d % 3 == 0 ? "Microsoft" : "Orvo"};
        if (!testdev::Seed(device))
            return false;
    }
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

// ---- the floor: the calls detection cannot avoid, made directly ----

volatile DWORD gSink = 0;

void FloorRegistryValue(HKEY root, const std::string& subkey) {
    // The Exist rule and the Version rule each open the key and ask for the value.
    for (int rule = 0; rule < 2; ++rule) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &key) !=
            ERROR_SUCCESS)
            continue;
        char value[64];
        DWORD size = sizeof value;
        RegQueryValueExA(key, "Version", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
        gSink += size;
        RegCloseKey(key);
    }
}

void FloorFile(const std::string& path) {
    gSink += GetFileAttributesA(path.c_str()); // the Exist rule
    gSink += GetFileAttributesA(path.c_str()); // the version read checks for a file first
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
    std::vector<BYTE> data(size);
    if (size && GetFileVersionInfoA(path.c_str(), 0, size, data.data())) {
        void* block = nullptr;
        UINT length = 0;
        VerQueryValueA(data.data(), "\\", &block, &length);
        gSink += length;
    }
}

// One enumeration: every present device with its first hardware ID and driver key.
std::vector<std::string> FloorEnumeration() {
    std::vector<std::string> driverKeys;
    HDEVINFO set =
        SetupDiGetClassDevsA(nullptr, nullptr, nullptr, DIGCF_PRESENT | DIGCF_ALLCLASSES);
    if (set == INVALID_HANDLE_VALUE)
        return driverKeys;
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    for (DWORD i = 0; SetupDiEnumDeviceInfo(set, i, &device); ++i) {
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
    const std::string subkey =
        std::string(testdev::kClassBranch) + "\\" + testdev::kClassGuid + "\\" + Number(device);
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, subkey.c_str(), 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                      &key) != ERROR_SUCCESS)
        return;
    for (const char* name : {"DriverVersion", "ProviderName"}) {
        char value[64];
        DWORD size = sizeof value;
        RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
        gSink += size;
    }
    RegCloseKey(key);
}

void Floor(const std::vector<BenchItem>& plan) {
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

// ---- the benchmarks ----

// Filled by main before the benchmarks run.
std::vector<BenchItem> gPlan;
std::vector<std::string> gDeviceIds;

void MeasureFloor(benchmark::State& state) {
    for (auto _ : state)
        Floor(gPlan);
}

void MeasureFullEvaluation(benchmark::State& state) {
    for (auto _ : state) {
        ItemList items = BuildTab(gPlan);
        EvaluateInstalledState(items);
        benchmark::DoNotOptimize(items.data());
    }
}

void MeasureRulesFromSnapshot(benchmark::State& state) {
    for (auto _ : state) {
        DriverVersionLookup lookup;
        for (const std::string& id : gDeviceIds) {
            bool isDefault = false;
            gSink += static_cast<DWORD>(lookup.GetDriverVersion(id, isDefault).size());
        }
    }
}

void MeasureEnumeration(benchmark::State& state) {
    for (auto _ : state)
        gSink += static_cast<DWORD>(FloorEnumeration().size());
}

void MeasureEnumerationWithClassKeys(benchmark::State& state) {
    for (auto _ : state) {
        gSink += static_cast<DWORD>(FloorEnumeration().size());
        for (int device = 0; device < kDevices; ++device)
            FloorClassEntries(device);
    }
}

void MeasureRulesEnumeratingEach(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& id : gDeviceIds) {
            bool isDefault = false;
            gSink += static_cast<DWORD>(GetDriverVersion(id, isDefault).size());
        }
    }
}

struct Measure {
    const char* Name;
    void (*Run)(benchmark::State&);
    bool Slow; // seconds a pass: a few single passes only
};

const Measure kMeasures[] = {
    {"a_floor", MeasureFloor, false},
    {"b_full_evaluation", MeasureFullEvaluation, false},
    {"c_rules_from_snapshot", MeasureRulesFromSnapshot, false},
    {"d_one_enumeration", MeasureEnumeration, false},
    {"f_enumeration_with_class_keys", MeasureEnumerationWithClassKeys, false},
    {"e_rules_enumerating_each", MeasureRulesEnumeratingEach, true},
};

const benchsupport::Ratio kRatios[] = {
    {"b/a full evaluation / floor", "b_full_evaluation", "a_floor", 1.3},
    {"c/d rules from a snapshot / one enumeration", "c_rules_from_snapshot", "d_one_enumeration",
     1.2},
    {"c/f rules from a snapshot / enumeration with class keys", "c_rules_from_snapshot",
     "f_enumeration_with_class_keys", 0},
    {"e/c rules enumerating each / rules from a snapshot", "e_rules_enumerating_each",
     "c_rules_from_snapshot", 0},
};

} // namespace

int main(int argc, char** argv) {
    if (!benchsupport::InitializeWithDefaults(argc, argv))
        return 2;

    gPlan = PlanTab();
    for (int d = 0; d < kDevices; ++d)
        gDeviceIds.push_back(DeviceId(d));
    RemoveSeed();
    if (!Seed(gPlan)) {
        fprintf(stderr, "could not seed the registry\n");
        RemoveSeed();
        return 1;
    }

    // Sanity: the evaluation finds what was seeded, or the timings mean nothing.
    ItemList check = BuildTab(gPlan);
    EvaluateInstalledState(check);
    int found = 0;
    for (const ITEM& item : check)
        found += item.OldVersion.empty() ? 0 : 1;
    printf("items %d, found installed %d, devices seeded %d, devices enumerated %d\n", kItems,
           found, kDevices, static_cast<int>(TakeDeviceSnapshot().Devices.size()));
    fflush(stdout);
    if (found != kItems) {
        fprintf(stderr, "the generated tab was not detected as seeded\n");
        RemoveSeed();
        return 1;
    }

    // Real time throughout: the registry lives in another process under Wine (wineserver). The
    // sanity pass above has loaded every DLL the measures use, so no warm-up is needed.
    for (const Measure& measure : kMeasures) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(measure.Name, measure.Run);
        b->Unit(benchmark::kMillisecond)->UseRealTime();
        if (measure.Slow)
            b->Iterations(1)->Repetitions(3);
    }
    benchsupport::RatioReporter reporter({std::begin(kRatios), std::end(kRatios)}, 56);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    RemoveSeed();
    return 0;
}
