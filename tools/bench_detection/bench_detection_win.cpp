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
#include "tests/installer/detection/test_paths_win.h"

#include "tools/bench_common/ratio_reporter.h"
#include "tools/bench_common/seeded_tab_win.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using benchtab::BenchItem;
using benchtab::DeviceId;
using benchtab::Kind;
using benchtab::Number;

const int kItems = 98;
const int kDevices = 98;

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
            item.VendorProductKey =
                std::string(benchtab::kVendorProductRoot) + "\\Item" + Number(static_cast<int>(i));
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

volatile DWORD gSink = 0;

// ---- the benchmarks ----

// Filled by main before the benchmarks run.
std::vector<BenchItem> gPlan;
std::vector<std::string> gDeviceIds;

void MeasureFloor(benchmark::State& state) {
    for (auto _ : state)
        benchtab::Floor(gPlan);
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
        gSink += static_cast<DWORD>(benchtab::FloorEnumeration().size());
}

void MeasureEnumerationWithClassKeys(benchmark::State& state) {
    for (auto _ : state) {
        gSink += static_cast<DWORD>(benchtab::FloorEnumeration().size());
        for (int device = 0; device < kDevices; ++device)
            benchtab::FloorClassEntries(device);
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

    gPlan = benchtab::PlanTab(kItems, testpaths::BesideProgram(benchtab::kVersionedDll));
    for (int d = 0; d < kDevices; ++d)
        gDeviceIds.push_back(DeviceId(d));
    benchtab::RemoveSeed();
    if (!benchtab::Seed(gPlan, kDevices)) {
        fprintf(stderr, "could not seed the registry\n");
        benchtab::RemoveSeed();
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
        benchtab::RemoveSeed();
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
    benchtab::RemoveSeed();
    return 0;
}
