// Start-up as a user feels it: the time from CreateProcess of "Drovane.exe 00" to its main
// window showing a painted list whose every row has its status, for a generated 98-item tab on
// a machine with 500 seeded devices; against a bare program that shows an empty window (started
// and timed the same way) and the floor of the bare detection calls, made here in-process. The
// same for 24 items and 125 devices, to see how start-up grows. For orientation it also times
// the floor in a fresh process and the tab's item keys read with the private-profile calls. One
// round runs every measure once (A B A B ...), so bursts of load on a shared machine hit them
// alike; medians are printed.
//   bench_startup DROVANE_EXE BARE_EXE [RUNS]
//   bench_startup --floor ITEMS   (one pass of the floor in a process of its own, for timing)
// Paths may be Unix paths (seen through Wine's Z: drive). Drovane.exe should lie in
// <cd>\Bin\<folder>\ with an empty <cd>\Bin\Vorlupe.exe, so it finds its CD root at once.
#include "tools/bench_common/seeded_tab_win.h"
#include "tools/bench_startup/startup_timer_win.h"
#include "tests/support/test_process.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Config {
    int Items;
    int Devices;
    std::vector<benchtab::BenchItem> Plan;
};

std::string WindowsFile(const char* name) {
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string text = path;
    return text.substr(0, text.find_last_of('\\'));
}

std::string WindowsPath(const std::string& path) {
    return path.empty() || path[0] != '/' ? path : uidriver::UnixToWinePath(path);
}

// The item keys of one generated item, as the launcher writes them.
std::string ItemKeys(const benchtab::BenchItem& b, int n, bool last) {
    const std::string p = "(" + std::to_string(n) + ")";
    std::string text = p + "Title=Bench item " + benchtab::Number(n) + "\n" + p + "Tab=0\n" + p +
                       "Path=Drivers\\Item" + benchtab::Number(n) + "\\\n" + p +
                       "Dependency=0xff\n" + p + "Version=3.0\n" + p + "InstallFinishType=4\n";
    // One item the installer leaves to the CD menu: with it the list comes up at once instead
    // of the automatic-or-customised choice.
    text += p + "SoftwareType=" + (last ? "5" : "1") + "\n";
    std::string type;
    std::vector<std::pair<std::string, std::string>> rule; // keys after "Exist1" / "Version1"
    switch (b.What) {
    case benchtab::Kind::Registry:
        type = "0";
        rule = {{"RegistryPath", "HKCU\\" + b.Key}, {"RegistryValueName", "Version"}};
        break;
    case benchtab::Kind::VendorProduct:
        type = "1";
        text += p + "VendorProductKey=" + benchtab::kVendorProductRoot + "\\Item" +
                benchtab::Number(n - 1) + "\n";
        break;
    case benchtab::Kind::File:
        type = "2";
        rule = {{"FilePath", b.File}};
        break;
    case benchtab::Kind::Driver:
        type = "3";
        text += p + "HardwareID=" + benchtab::DeviceId(b.Device).substr(0, 25) + " , device " +
                benchtab::Number(b.Device) + "\n";
        break;
    }
    for (const char* list : {"Exist", "Version"}) {
        text += p + list + "Count=1\n" + p + list + "1Type=" + type + "\n";
        for (const auto& key : rule)
            text += p + list + "1" + key.first + "=" + key.second + "\n";
    }
    return text;
}

std::string SetupIniText(const Config& config) {
    std::string text = "[Drovane_INFO]\nSubkey=\\Drovane\n\n[TABS_INFO]\nTab0=Drivers\n"
                       "Tab1=Utilities\n\n[PLATFORM]\nMajorVersion = 6\nMinorVersion = 1\n"
                       "BuildNumber = 7601\nSpecified OS = WNT_6.1P_64, English\n\n"
                       "[SETUP_ITEM]\nCD_Title = Benchmark CD\n\nSupport Drovane = 1\n\n";
    for (int i = 0; i < config.Items; ++i)
        text += ItemKeys(config.Plan[i], i + 1, i + 1 == config.Items) + "\n";
    return text + "ItemNumber = " + std::to_string(config.Items) + "\n";
}

bool Prepare(const Config& config) {
    benchtab::RemoveSeed();
    if (!benchtab::Seed(config.Plan, config.Devices))
        return false;
    std::ofstream ini(WindowsFile("Oxcd_tmp.ini"), std::ios::binary | std::ios::trunc);
    ini << SetupIniText(config);
    return static_cast<bool>(ini.flush());
}

double FloorMs(const Config& config) {
    const double start = benchtimer::NowMs();
    benchtab::Floor(config.Plan);
    return benchtimer::NowMs() - start;
}

// The item keys the installer reads for each item of its tab, in the usual order.
const char* const kItemKeys[] = {"Tab",
                                 "SoftwareType",
                                 "SoftwareType",
                                 "HideInRecovery",
                                 "Path",
                                 "Title",
                                 "Description",
                                 "Version",
                                 "Date",
                                 "UpgradeType",
                                 "Dependency",
                                 "VendorProductKey",
                                 "HardwareID",
                                 "isUninstalled",
                                 "Selected",
                                 "Done",
                                 "OldVersion",
                                 "InstallReboot",
                                 "SilentInstallPath",
                                 "SilentInstallRun",
                                 "InstallFinishTimeOutSecond",
                                 "InstallFinishType",
                                 "UninstallReboot",
                                 "UninstallFinishTimeOutSecond",
                                 "ExistCount",
                                 "Exist1Type",
                                 "Exist1RegistryPath",
                                 "Exist1RegistryValueName",
                                 "Exist1FilePath",
                                 "VersionCount",
                                 "Version1Type",
                                 "Version1RegistryPath",
                                 "Version1RegistryValueName",
                                 "Version1FilePath"};

// Not part of the floor, but what reading the tab costs through the private-profile calls.
double ReadItemKeysMs(const Config& config) {
    const std::string ini = WindowsFile("Oxcd_tmp.ini");
    char value[1024];
    const double start = benchtimer::NowMs();
    for (int n = 1; n <= config.Items; ++n) {
        for (const char* key : kItemKeys) {
            const std::string name = "(" + std::to_string(n) + ")" + key;
            GetPrivateProfileStringA("SETUP_ITEM", name.c_str(), "", value, sizeof value,
                                     ini.c_str());
        }
    }
    return benchtimer::NowMs() - start;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    const char* Label;
    std::vector<double> Ms;
};

void PrintTable(const std::vector<Series>& series) {
    printf("\n%-44s %10s %10s %10s\n", "measure (ms)", "median", "min", "max");
    for (const Series& s : series) {
        const auto range = std::minmax_element(s.Ms.begin(), s.Ms.end());
        printf("%-44s %10.1f %10.1f %10.1f\n", s.Label, Median(s.Ms), *range.first, *range.second);
    }
}

void PrintRatio(const char* label, double top, double bottom, double aim) {
    const double ratio = top / bottom;
    if (aim > 0)
        printf("  %-52s = %6.3f  (aim <= %.2f: %s)\n", label, ratio, aim,
               ratio <= aim ? "met" : "missed");
    else
        printf("  %-52s = %6.3f\n", label, ratio);
}

// A first run of each size: checks the list shows what was seeded, or the timings mean nothing.
bool Check(const Config& config, const std::string& drovane) {
    if (!Prepare(config))
        return false;
    benchtimer::Result result = benchtimer::TimeStart(drovane + " 00", "TFormOB", config.Items);
    printf("%d items, %d devices: list of %d rows, %d with an installed version, first run "
           "%.0f ms (window seen at %.0f ms)\n",
           config.Items, config.Devices, result.Rows, result.RowsInstalled, result.Ms,
           result.ShownMs);
    fflush(stdout);
    return result.Ms > 0 && result.RowsInstalled == config.Items;
}

std::string VersionedFile() {
    return ProgramFolder() + "\\" + benchtab::kVersionedDll;
}

enum Measure { kA, kShown, kB, kF, kG, kR, kA2, kF2 };

std::vector<Series> NewSeries() {
    return {{"a  Drovane 00: 98 items, 500 devices", {}},
            {"   of it, until the window is seen", {}},
            {"b  bare window", {}},
            {"f  floor: 98 items, 500 devices", {}},
            {"g  floor in a fresh process, start to end", {}},
            {"r  the 98 items' keys read from the setup INI", {}},
            {"a2 Drovane 00: 24 items, 125 devices", {}},
            {"f2 floor: 24 items, 125 devices", {}}};
}

struct Bench {
    std::string Drovane, Bare, Self;
    Config Large, Small;
};

// One of each measure; false when a preparation failed or a program did not come up.
bool RunRound(const Bench& bench, std::vector<Series>& series) {
    if (!Prepare(bench.Large))
        return false;
    const benchtimer::Result a = benchtimer::TimeStart(bench.Drovane + " 00", "TFormOB", 98);
    series[kA].Ms.push_back(a.Ms);
    series[kShown].Ms.push_back(a.ShownMs);
    series[kB].Ms.push_back(benchtimer::TimeStart(bench.Bare, benchtimer::kBareClass, -1).Ms);
    series[kF].Ms.push_back(FloorMs(bench.Large));
    series[kG].Ms.push_back(benchtimer::TimeToEnd(bench.Self + " --floor 98"));
    series[kR].Ms.push_back(ReadItemKeysMs(bench.Large));
    if (!Prepare(bench.Small))
        return false;
    series[kA2].Ms.push_back(benchtimer::TimeStart(bench.Drovane + " 00", "TFormOB", 24).Ms);
    series[kF2].Ms.push_back(FloorMs(bench.Small));
    for (const Series& s : series) {
        if (s.Ms.back() < 0) {
            fprintf(stderr, "%s did not come up\n", s.Label);
            return false;
        }
    }
    return true;
}

void PrintRatios(const std::vector<Series>& series) {
    const double a = Median(series[kA].Ms), b = Median(series[kB].Ms);
    const double f = Median(series[kF].Ms), g = Median(series[kG].Ms);
    const double a2 = Median(series[kA2].Ms), f2 = Median(series[kF2].Ms);
    printf("\nratios of medians\n");
    PrintRatio("a/(b+f) start-up / (bare window + floor)", a, b + f, 1.25);
    PrintRatio("a/a2 growth, 4x items and devices", a, a2, 4.4);
    PrintRatio("(a-b)/(a2-b) growth above the bare window", a - b, a2 - b, 4.4);
    PrintRatio("f/f2 growth of the floor", f, f2, 0);
    PrintRatio("a/g start-up / floor in a fresh process", a, g, 0);
}

int Run(const std::string& drovane, const std::string& bare, int runs) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string file = VersionedFile();
    const Bench bench = {drovane, bare, uidriver::QuoteArgument(self),
                         Config{98, 500, benchtab::PlanTab(98, file)},
                         Config{24, 125, benchtab::PlanTab(24, file)}};
    if (!Check(bench.Small, drovane) || !Check(bench.Large, drovane)) {
        fprintf(stderr, "the installer did not list the seeded tab as expected\n");
        return 1;
    }
    std::vector<Series> series = NewSeries();
    for (int round = 0; round < runs; ++round) {
        if (!RunRound(bench, series)) {
            fprintf(stderr, "round %d failed\n", round + 1);
            return 1;
        }
        fprintf(stderr, "round %d of %d\n", round + 1, runs);
    }
    PrintTable(series);
    PrintRatios(series);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--floor") {
        benchtab::Floor(benchtab::PlanTab(atoi(argv[2]), VersionedFile()));
        return 0;
    }
    if (argc < 3) {
        fprintf(stderr, "usage: bench_startup DROVANE_EXE BARE_EXE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, atoi(argv[3])) : 15;
    const int rc = Run(uidriver::QuoteArgument(WindowsPath(argv[1])),
                       uidriver::QuoteArgument(WindowsPath(argv[2])), runs);
    benchtab::RemoveSeed();
    DeleteFileA(WindowsFile("Oxcd_tmp.ini").c_str());
    DeleteFileA(WindowsFile("Oxcd_log.ini").c_str());
    return rc;
}
