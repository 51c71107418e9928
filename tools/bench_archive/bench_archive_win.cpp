// Times unpacking a scripts archive against plain copies of the same bytes with Google
// Benchmark, in one run: copying the unpacked tree file by file, and copying the archive as one
// file. After the table it prints the ratios of the median real times.
//   bench_archive [--benchmark_repetitions=N] [other Google Benchmark flags]
#include "launcher/archive/archive_format.h"
#include "launcher/archive/scripts_archive_win.h"

#include <windows.h>

#include "tools/bench_common/ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Entry {
    bool folder;
    std::string name, content;
};

// A CD's scripts: 30 item folders, each with a script, three language INIs and a few larger
// files; about 1.1 MB in 150 files.
std::vector<Entry> MakeScripts() {
    std::vector<Entry> entries;
    unsigned seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int item = 0; item < 30; ++item) {
        std::string dir = "ITEM" + std::to_string(item);
        entries.push_back({true, dir, ""});
        const char* files[] = {"OrvoSetup.ini", "English.ini", "German.ini", "Japanese.ini",
                               "readme.txt"};
        for (const char* file : files) {
            size_t size = 1000 + next() % (file[0] == 'r' ? 50000 : 4000);
            std::string content(size, ' ');
            for (char& c : content)
                c = static_cast<char>('A' + next() % 26);
            entries.push_back({false, dir + "\\" + file, content});
        }
    }
    return entries;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    CloseHandle(file);
    return ok;
}

bool CopyTree(const std::string& from, const std::string& to, const std::vector<Entry>& entries) {
    if (!CreateDirectoryA(to.c_str(), nullptr))
        return false;
    for (const Entry& e : entries) {
        std::string source = from + "\\" + e.name, target = to + "\\" + e.name;
        if (e.folder ? !CreateDirectoryA(target.c_str(), nullptr)
                     : !CopyFileA(source.c_str(), target.c_str(), TRUE))
            return false;
    }
    return true;
}

// Removes what CopyTree or an unpack made at `folder`, faster than a shell delete, so the
// untimed part of each pass stays short.
bool RemoveTree(const std::string& folder, const std::vector<Entry>& entries) {
    bool ok = true;
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        const std::string path = folder + "\\" + e->name;
        ok = (e->folder ? RemoveDirectoryA(path.c_str()) : DeleteFileA(path.c_str())) && ok;
    }
    return RemoveDirectoryA(folder.c_str()) && ok;
}

// ---- the benchmarks ----

// Laid out by main before the benchmarks run.
std::vector<Entry> gEntries;
std::string gWork, gArchivePath, gTree;

void ReportExtractError(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

// Each pass writes the tree into OUT below the work folder; deleting it again is left out of
// the time.
template <typename Write>
void MeasureTreeWrite(benchmark::State& state, Write write, const char* failure) {
    const std::string target = gWork + "\\OUT";
    for (auto _ : state) {
        if (!write(target)) {
            state.SkipWithError(failure);
            break;
        }
        state.PauseTiming();
        const bool removed = RemoveTree(target, gEntries);
        state.ResumeTiming();
        if (!removed) {
            state.SkipWithError("removing the copy failed");
            break;
        }
    }
    DeleteFolderEntry(gWork, "OUT");
}

void MeasureUnpack(benchmark::State& state) {
    MeasureTreeWrite(
        state,
        [](const std::string& target) {
            return CreateDirectoryA(target.c_str(), nullptr) &&
                   ExtractArchiveFile(gArchivePath, target, ReportExtractError);
        },
        "unpacking failed");
}

void MeasureTreeCopy(benchmark::State& state) {
    MeasureTreeWrite(
        state, [](const std::string& target) { return CopyTree(gTree, target, gEntries); },
        "copying the tree failed");
}

void MeasureFileCopy(benchmark::State& state) {
    const std::string target = gWork + "\\copy.ovz";
    for (auto _ : state) {
        if (!CopyFileA(gArchivePath.c_str(), target.c_str(), FALSE)) {
            state.SkipWithError("copying the archive failed");
            break;
        }
        state.PauseTiming();
        DeleteFileA(target.c_str());
        state.ResumeTiming();
    }
    DeleteFileA(target.c_str());
}

struct Measure {
    const char* Name;
    void (*Run)(benchmark::State&);
};

const Measure kMeasures[] = {
    {"unpack_archive", MeasureUnpack},
    {"copy_unpacked_tree", MeasureTreeCopy},
    {"copy_archive_as_a_file", MeasureFileCopy},
};

const benchsupport::Ratio kRatios[] = {
    {"unpack / tree copy", "unpack_archive", "copy_unpacked_tree"},
    {"unpack / file copy", "unpack_archive", "copy_archive_as_a_file"},
};

} // namespace

int main(int argc, char** argv) {
    if (!benchsupport::InitializeWithDefaults(argc, argv))
        return 2;

    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string workName = "ovbench_" + std::to_string(GetCurrentProcessId());
    gWork = std::string(temp) + workName;
    DeleteFolderEntry(temp, workName);
    if (!CreateDirectoryA(gWork.c_str(), nullptr)) {
        std::fprintf(stderr, "cannot create %s\n", gWork.c_str());
        return 1;
    }

    gEntries = MakeScripts();
    std::string archive;
    size_t bytes = 0;
    for (const Entry& e : gEntries) {
        if (e.folder) {
            AppendDirectoryRecord(archive, e.name);
        } else {
            AppendFileRecord(archive, e.name, e.content);
            bytes += e.content.size();
        }
    }
    gArchivePath = gWork + "\\Scripts.ovz";
    gTree = gWork + "\\TREE";
    bool ok = WriteWhole(gArchivePath, archive) && CreateDirectoryA(gTree.c_str(), nullptr);
    for (const Entry& e : gEntries) {
        std::string path = gTree + "\\" + e.name;
        ok = ok && (e.folder ? CreateDirectoryA(path.c_str(), nullptr) != 0
                             : WriteWhole(path, e.content));
    }
    if (!ok) {
        std::fprintf(stderr, "cannot lay out the benchmark files\n");
        DeleteFolderEntry(temp, workName);
        return 1;
    }
    const size_t folders =
        std::count_if(gEntries.begin(), gEntries.end(), [](const Entry& e) { return e.folder; });
    std::printf("archive: %zu files in %zu folders, %zu content bytes, %zu archive bytes\n",
                gEntries.size() - folders, folders, bytes, archive.size());
    std::fflush(stdout);

    // Real time: file work under Wine is largely done by another process (wineserver).
    for (const Measure& measure : kMeasures)
        benchmark::RegisterBenchmark(measure.Name, measure.Run)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchsupport::RatioReporter reporter({std::begin(kRatios), std::end(kRatios)}, 20);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    DeleteFolderEntry(temp, workName);
    return 0;
}
