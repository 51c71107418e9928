// Times unpacking a scripts archive against plain copies of the same bytes, side by side in
// one run: copying the unpacked tree file by file, and copying the archive as one file.
// Prints the median of each over the repetitions and the ratios.
//   bench_archive [repetitions]
#include "launcher/archive/archive_format.h"
#include "launcher/archive/scripts_archive_win.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Entry {
    bool folder;
    std::string name, content;
};

// A CD's scripts: 30 item folders, each with a script, three language INIs and a few larger
// files; about 1.6 MB in 150 files.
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

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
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

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    int repetitions = argc > 1 ? std::atoi(argv[1]) : 15;
    if (repetitions < 1)
        repetitions = 1;
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string work = std::string(temp) + "ovbench_" + std::to_string(GetCurrentProcessId());
    DeleteFolderEntry(temp, "ovbench_" + std::to_string(GetCurrentProcessId()));
    if (!CreateDirectoryA(work.c_str(), nullptr)) {
        std::fprintf(stderr, "cannot create %s\n", work.c_str());
        return 1;
    }

    std::vector<Entry> entries = MakeScripts();
    std::string archive;
    size_t bytes = 0;
    for (const Entry& e : entries) {
        if (e.folder) {
            AppendDirectoryRecord(archive, e.name);
        } else {
            AppendFileRecord(archive, e.name, e.content);
            bytes += e.content.size();
        }
    }
    const std::string archivePath = work + "\\Scripts.ovz";
    const std::string tree = work + "\\TREE";
    bool ok = WriteWhole(archivePath, archive) && CreateDirectoryA(tree.c_str(), nullptr);
    for (const Entry& e : entries) {
        std::string path = tree + "\\" + e.name;
        ok = ok && (e.folder ? CreateDirectoryA(path.c_str(), nullptr) != 0
                             : WriteWhole(path, e.content));
    }
    if (!ok) {
        std::fprintf(stderr, "cannot lay out the benchmark files\n");
        return 1;
    }

    std::vector<double> unpack, treeCopy, fileCopy;
    for (int i = 0; i < repetitions; ++i) {
        // The three runs take turns so drift in the machine's load hits them alike.
        const std::string target = work + "\\OUT";
        double start = Now();
        ok = CreateDirectoryA(target.c_str(), nullptr) &&
             ExtractArchiveFile(archivePath, target, [](const std::string& text) {
                 std::fprintf(stderr, "%s\n", text.c_str());
             });
        unpack.push_back(Now() - start);
        DeleteFolderEntry(work, "OUT");

        start = Now();
        ok = ok && CopyTree(tree, target, entries);
        treeCopy.push_back(Now() - start);
        DeleteFolderEntry(work, "OUT");

        start = Now();
        ok = ok && CopyFileA(archivePath.c_str(), (work + "\\copy.ovz").c_str(), FALSE);
        fileCopy.push_back(Now() - start);
        DeleteFileA((work + "\\copy.ovz").c_str());
        if (!ok) {
            std::fprintf(stderr, "a run failed\n");
            return 1;
        }
    }
    DeleteFolderEntry(temp, "ovbench_" + std::to_string(GetCurrentProcessId()));

    double u = Median(unpack), t = Median(treeCopy), f = Median(fileCopy);
    size_t folders =
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.folder; });
    std::printf("archive: %zu files in %zu folders, %zu content bytes, %zu archive bytes; "
                "%d repetitions\n",
                entries.size() - folders, folders, bytes, archive.size(), repetitions);
    std::printf("median unpack archive         %9.3f ms\n", u * 1000);
    std::printf("median copy unpacked tree     %9.3f ms\n", t * 1000);
    std::printf("median copy archive as a file %9.3f ms\n", f * 1000);
    std::printf("ratio unpack / tree copy      %9.2f\n", u / t);
    std::printf("ratio unpack / file copy      %9.2f\n", u / f);
    return 0;
}
