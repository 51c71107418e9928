// What saving the progress after every item costs: one whole save of a 98-item state file
// (SaveItemStates: the new copy written beside it and moved over it) against a plain copy of
// the same file, the floor of writing it whole, and against one poll of an item's finish wait
// (a second), the least time an item's install takes. Prints the ratios after the table.
//   bench_state_save [--benchmark_repetitions=N] [other Google Benchmark flags]
#include "installer/core/state_file_win.h"
#include "installer/core/work_file_path.h"
#include "tools/bench_common/ratio_reporter.h"
#include "tests/support/test_files.h"

#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Used for the setup INI, the item list and the printed size, so all three describe the same 98
// items.
constexpr int kItems = 98;

// A setup INI of kItems items with the keys a real CD gives each (about 30 per item).
std::string SetupIniText() {
    std::string text = "[PLATFORM]\r\nSpecified OS=WNT_5.1P English\r\n[SETUP_ITEM]\r\n"
                       "Support Drovane=1\r\nInitialDir=E:\\\r\nItemNumber=" +
                       std::to_string(kItems) + "\r\n";
    const char* const keys[] = {"Tab",
                                "Title",
                                "Description",
                                "Path",
                                "Version",
                                "SoftwareType",
                                "Dependency",
                                "UpgradeType",
                                "InstallFinishType",
                                "InstallFinishRegistryPath",
                                "InstallFinishRegistryValueName",
                                "InstallFinishRegistryValue",
                                "InstallFinishTimeOutSecond",
                                "InstallReboot",
                                "UninstallFinishType",
                                "UninstallReboot",
                                "ExistCount",
                                "Exist1Type",
                                "Exist1RegistryPath",
                                "VersionCount",
                                "Version1Type",
                                "Version1RegistryPath",
                                "HardwareID",
                                "VendorProductKey",
                                "HideInRecovery",
                                "SilentInstallPath",
                                "SilentInstallRun",
                                "Selected",
                                "Done",
                                "isUninstalled"};
    // Each item gets every key, e.g. "(3)Title=value of Title 3", so the file holds 98 × 30 = 2940
    // item lines.
    for (int n = 1; n <= kItems; ++n) {
        for (const char* key : keys)
            text += "(" + std::to_string(n) + ")" + key + "=value of " + key + " " +
                    std::to_string(n) + "\r\n";
    }
    return text;
}

// Items 1 to 49 are marked done (i < 98 / 2) and the rest not, so the saved state holds both
// values.
ItemList Items() {
    ItemList items(kItems);
    for (int i = 0; i < kItems; ++i) {
        items[size_t(i)].Number = std::to_string(i + 1);
        items[size_t(i)].Selected = "1";
        items[size_t(i)].Done = i < kItems / 2 ? "1" : "0";
        items[size_t(i)].isUninstalled = "0";
        items[size_t(i)].OldVersion = "1.0";
    }
    return items;
}

// Set in main before any benchmark runs; the benchmark bodies read them.
std::string gSetupIni, gStateFile, gCopy;

void SaveAfterAnItem(benchmark::State& state) {
    // Built once outside the timed loop, so each iteration measures only the save.
    const ItemList items = Items();
    for (auto _ : state)
        benchmark::DoNotOptimize(SaveItemStates(gSetupIni, gStateFile, items, 1, nullptr));
}

// FALSE lets each iteration overwrite the copy made by the previous one.
void PlainCopy(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CopyFileA(gStateFile.c_str(), gCopy.c_str(), FALSE));
}

// One iteration is one second of sleep, the length of one finish-wait poll.
void FinishPoll(benchmark::State& state) {
    for (auto _ : state)
        Sleep(1000);
}

// The numerator and denominator names must match the names registered in main.
const benchsupport::Ratio kRatios[] = {
    {"save / plain copy of the file", "SaveAfterAnItem", "PlainCopy", 0},
    {"save / one finish poll (1 s)", "SaveAfterAnItem", "FinishPoll", 0.05},
};

} // namespace

int main(int argc, char** argv) {
    if (!benchsupport::InitializeWithDefaults(argc, argv))
        return 2;
    gSetupIni = WorkFilePath("OvBenchSetup.ini");
    gStateFile = WorkFilePath("OvBenchState.ini");
    gCopy = WorkFilePath("OvBenchCopy.ini");
    // The state file starts with the same text as the setup INI, so the save and the plain copy
    // handle a file of the same size.
    if (!uidriver::WriteWholeFile(gSetupIni, SetupIniText()) ||
        !uidriver::WriteWholeFile(gStateFile, SetupIniText())) {
        fprintf(stderr, "could not write the files\n");
        return 1;
    }
    printf("state file of %d items, %u bytes\n", kItems,
           static_cast<unsigned>(uidriver::ReadWholeFile(gStateFile).size()));
    benchmark::RegisterBenchmark("SaveAfterAnItem", SaveAfterAnItem)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("PlainCopy", PlainCopy)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // One sleep per sample and three samples: about three seconds, instead of letting the library
    // repeat a one-second iteration many times.
    benchmark::RegisterBenchmark("FinishPoll", FinishPoll)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(3);
    benchsupport::RatioReporter reporter({std::begin(kRatios), std::end(kRatios)}, 32);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Removes the three work files once the run is over.
    for (const std::string& file : {gSetupIni, gStateFile, gCopy})
        DeleteFileA(file.c_str());
    return 0;
}
