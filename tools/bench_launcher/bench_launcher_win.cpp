// The launcher's start as a user waits for it: the time from CreateProcess of Vorlupe.exe to its
// end, its whole run on the CD included, against the floor program (launcher_floor: the version
// query, the system metric, `Result` and the dispatch start alone) and a bare process start (the
// dispatch stand-in without -WAITING), all three started and timed the same way. One round runs
// each once (A B C A B C ...), so bursts of load on a shared machine hit them alike; medians are
// printed with their ratios. A run starts only once the dispatch module of the run before has
// ended, so no run pays for another's child.
//   bench_launcher VORLUPE_EXE FLOOR_EXE BARE_EXE [RUNS]
// The three lie in the CD's Bin folder, with the CD's configuration. Paths may be Unix paths.
#include "tools/bench_common/median_table.h"
#include "tools/bench_startup/startup_timer_win.h"
#include "tools/uidriver/test_process.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr DWORD kRunLimitMs = 60000;
constexpr DWORD kDispatchLimitMs = 15000;
// The dispatch stand-in appends one block per start to this file and ends it with this line.
constexpr char kDispatchLogVariable[] = "OV_DISPATCH_LOG";
constexpr char kBlockEnd[] = "\r\nEnd\r\n";

std::string WindowsPath(const std::string& path) {
    return path.empty() || path[0] != '/' ? path : uidriver::UnixToWinePath(path);
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('\\'));
}

std::string WindowsFile(const char* name) {
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct Bench {
    std::string Launcher, Floor, Bare, Folder, DispatchLog;
};

int DispatchBlocks(const Bench& bench) {
    const std::string text = ReadText(bench.DispatchLog);
    int count = 0;
    for (size_t at = text.find(kBlockEnd); at != std::string::npos;
         at = text.find(kBlockEnd, at + 1))
        ++count;
    return count;
}

// Waits until the dispatch module has written its block and a moment more for its exit.
bool AwaitDispatch(const Bench& bench, int blocks) {
    const double start = benchtimer::NowMs();
    while (DispatchBlocks(bench) < blocks) {
        if (benchtimer::NowMs() - start > kDispatchLimitMs)
            return false;
        Sleep(5);
    }
    Sleep(20);
    return true;
}

struct Timed {
    double Ms = -1;
    DWORD ExitCode = STILL_ACTIVE;
};

// Starts a program in the CD's Bin folder, times it to its end, then awaits its dispatch module.
Timed TimeRun(const Bench& bench, const std::string& program) {
    const int blocks = DispatchBlocks(bench) + 1;
    Timed timed;
    uidriver::TestProcess process;
    const double start = benchtimer::NowMs();
    if (!process.Start(uidriver::QuoteArgument(program), bench.Folder) ||
        !process.Wait(kRunLimitMs))
        return timed;
    timed.Ms = benchtimer::NowMs() - start;
    timed.ExitCode = process.ExitCode();
    if (!AwaitDispatch(bench, blocks))
        timed.Ms = -1;
    return timed;
}

// The first run of each: the launcher completes, writes the setup INI and starts the dispatch
// module with -WAITING, as the floor does; otherwise the timings mean nothing.
bool Check(const Bench& bench) {
    const std::string setupIni = WindowsFile("Oxcd_tmp.ini");
    DeleteFileA(setupIni.c_str());
    for (const std::string* program : {&bench.Launcher, &bench.Floor}) {
        const Timed timed = TimeRun(bench, *program);
        const std::string log = ReadText(bench.DispatchLog);
        const size_t last = log.rfind("CommandLine=");
        const bool waiting = last != std::string::npos &&
                             log.find("-WAITING", last) != std::string::npos &&
                             log.find("ResultAtEnd=2", last) != std::string::npos;
        printf("%s: exit code %lu, first run %.0f ms, dispatch module %s\n", program->c_str(),
               timed.ExitCode, timed.Ms,
               waiting ? "started with -WAITING, saw Result 2" : "not seen");
        if (timed.Ms < 0 || timed.ExitCode != 0 || !waiting)
            return false;
    }
    if (GetFileAttributesA(setupIni.c_str()) == INVALID_FILE_ATTRIBUTES) {
        fprintf(stderr, "the launcher wrote no setup INI %s\n", setupIni.c_str());
        return false;
    }
    return true;
}

enum Measure { kLauncher, kFloor, kBare };

bool RunRound(const Bench& bench, std::vector<benchtable::Series>& series) {
    const std::string* programs[] = {&bench.Launcher, &bench.Floor, &bench.Bare};
    for (int m = kLauncher; m <= kBare; ++m) {
        const Timed timed = TimeRun(bench, *programs[m]);
        if (timed.Ms < 0 || (m != kBare && timed.ExitCode != 0)) {
            fprintf(stderr, "%s did not end as it should\n", series[m].Label);
            return false;
        }
        series[m].Ms.push_back(timed.Ms);
    }
    return true;
}

void PrintRatios(const std::vector<benchtable::Series>& series) {
    const double a = benchtable::Median(series[kLauncher].Ms);
    const double f = benchtable::Median(series[kFloor].Ms);
    const double b = benchtable::Median(series[kBare].Ms);
    printf("\nratios of medians\n");
    benchtable::PrintRatio("a/f launcher / floor", a, f, 1.3);
    benchtable::PrintRatio("a/b launcher / bare start", a, b, 0);
    benchtable::PrintRatio("f/b floor / bare start", f, b, 0);
}

int Run(const Bench& bench, int runs) {
    if (!Check(bench)) {
        fprintf(stderr, "the launcher or the floor did not run as expected\n");
        return 1;
    }
    std::vector<benchtable::Series> series = {{"a  launcher: Vorlupe.exe, its whole run", {}},
                                              {"f  floor: version, metric, Result, dispatch", {}},
                                              {"b  bare start: OvDispatch.exe", {}}};
    for (int round = 0; round < runs; ++round) {
        if (!RunRound(bench, series)) {
            fprintf(stderr, "round %d failed\n", round + 1);
            return 1;
        }
        fprintf(stderr, "round %d of %d\n", round + 1, runs);
    }
    benchtable::PrintTable(series);
    PrintRatios(series);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: bench_launcher VORLUPE_EXE FLOOR_EXE BARE_EXE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 4 ? std::max(1, atoi(argv[4])) : 15;
    Bench bench = {WindowsPath(argv[1]), WindowsPath(argv[2]), WindowsPath(argv[3]), "", ""};
    bench.Folder = FolderOf(bench.Launcher);
    bench.DispatchLog = bench.Folder + "\\bench_dispatch.log";
    // The children inherit it: every dispatch start of the run writes to one known file.
    SetEnvironmentVariableA(kDispatchLogVariable, bench.DispatchLog.c_str());
    DeleteFileA(bench.DispatchLog.c_str());
    return Run(bench, runs);
}
