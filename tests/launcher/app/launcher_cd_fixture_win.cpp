/*
 * Lets launcher tests run Vorlupe.exe from a throwaway copy of the sample CD in a temporary folder
 * named after the test process. MakeCd copies the built programs into that copy and packs a fresh
 * Scripts.ovz there. RunLauncher starts the launcher's process tree, dismisses its message boxes
 * with OK and records their text. SetUp redirects the dispatch log and saves the Windows folder's
 * Oxcd_tmp.ini. TearDown waits for or kills every started tree before restoring that file and
 * deleting the folder, so started runs are kept in runs_.
 */
#include "tests/launcher/app/launcher_cd_fixture_win.h"

#include "launcher/archive/archive_format.h"
#include "tests/support/test_files.h"
#include "tests/support/test_registry_win.h"
#include "tests/support/test_process.h"
#include "tools/uidriver/ui_driver.h"

#include <utility>

namespace launcher_test {

namespace {

constexpr char kResultKey[] = "Software\\Orvo\\Autorun\\";
// How long what a run started may take to end after the launcher.
constexpr DWORD kTreeEndMs = 15000;

// Packs a folder the way the CD's Scripts.ovz is packed: directories before their contents.
void PackFolder(const std::string& folder, const std::string& prefix, std::string& archive) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = found.cFileName;
        // Skipping these entries keeps the recursion from re-entering the folder itself or its
        // parent.
        if (name == "." || name == "..")
            continue;
        std::string relative = prefix.empty() ? name : prefix + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // The directory record is written before the recursive call, so it precedes its
            // contents in the archive.
            AppendDirectoryRecord(archive, relative);
            PackFolder(folder + "\\" + name, relative, archive);
        } else {
            AppendFileRecord(archive, relative, ReadWholeFile(folder + "\\" + name));
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

} // namespace

std::string FromHost(const std::string& unixPath) {
    return uidriver::UnixToWinePath(unixPath);
}

DWORD ReadResult() {
    // Returns kNoResult when the value is absent.
    return testreg::ReadNumber(HKEY_CURRENT_USER, kResultKey, "Result", kNoResult);
}

void SetResult(DWORD value) {
    testreg::SetNumber(HKEY_CURRENT_USER, kResultKey, "Result", value);
}

std::string WindowsFolder() {
    char buffer[MAX_PATH] = {};
    GetWindowsDirectoryA(buffer, MAX_PATH);
    return buffer;
}

std::string SystemFolder() {
    char buffer[MAX_PATH] = {};
    GetSystemDirectoryA(buffer, MAX_PATH);
    return buffer;
}

std::string GoldenPath(const std::string& name) {
    return FromHost(OV_GOLDEN_DIR "/" + name);
}

void LauncherCdTest::SetUp() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps parallel test processes apart, and DeleteTree clears leftovers from an
    // earlier process with the same id.
    base = std::string(temp) + "vorlupe_run_" + std::to_string(GetCurrentProcessId());
    DeleteTree(base);
    CreateDirectoryA(base.c_str(), nullptr);
    dispatchLog = base + "\\dispatch.log";
    SetEnvironmentVariableA("OV_DISPATCH_LOG", dispatchLog.c_str());
    // A null value deletes the variable, so a setting in the test's own environment cannot reach
    // the launched programs.
    SetEnvironmentVariableA("OXCDDMI_INI", nullptr);
    windowsIni = WindowsFolder() + "\\Oxcd_tmp.ini";
    // Both the content and whether the file existed are kept, so TearDown can either restore it or
    // delete it.
    savedWindowsIni = ReadWholeFile(windowsIni);
    hadWindowsIni = PathExists(windowsIni);
    // A seed value in the registry, so a run that writes no result leaves 77 rather than an
    // earlier value.
    SetResult(77);
}

void LauncherCdTest::TearDown() {
    // What a run started (the dispatch module) may still hold the CD's files.
    for (const auto& run : runs_)
        if (!run->WaitForTree(kTreeEndMs))
            run->KillTree();
    runs_.clear();
    if (hadWindowsIni)
        WriteWholeFile(windowsIni, savedWindowsIni);
    else
        DeleteFileA(windowsIni.c_str());
    DeleteTree(base);
}

std::string LauncherCdTest::MakeCd(const std::string& root) {
    CreateDirectoryA(root.c_str(), nullptr);
    CopyTree(FromHost(OV_SAMPLE_CD_SOURCE), root);
    std::string bin = root + "\\Bin";
    const std::pair<const char*, const char*> programs[] = {
        {OV_VORLUPE_EXE, "Vorlupe.exe"}, {OV_DISPATCH_EXE, "OvDispatch.exe"},
        {OV_OXCDDMI_DLL, "OXCDDMI.DLL"}, {OV_OVPROBE_DLL, "OVPROBE.DLL"},
        {OV_DMI_DRIVER, "ORVOHWIO.SYS"},
    };
    for (const auto& program : programs)
        EXPECT_TRUE(CopyFileA(FromHost(program.first).c_str(),
                              (bin + "\\" + program.second).c_str(), FALSE))
            << program.second;
    std::string archive;
    PackFolder(FromHost(OV_SAMPLE_SCRIPTS_SOURCE), "", archive);
    EXPECT_TRUE(WriteWholeFile(bin + "\\Scripts.ovz", archive));
    return bin;
}

RunResult LauncherCdTest::RunLauncher(const std::string& bin, const std::string& arguments,
                                      WaitFor waitFor) {
    RunResult result;
    runs_.push_back(std::make_unique<uidriver::TestProcess>());
    uidriver::TestProcess& process = *runs_.back();
    // The program path is quoted so a folder with blanks stays one program.
    std::string line = "\"" + bin + "\\Vorlupe.exe\"";
    if (!arguments.empty())
        line += " " + arguments;
    if (!process.StartTree(line, bin))
        return result;
    result.processId = process.Id();
    // Polls for up to 30 s in 50 ms steps while the launcher runs. Each dialog with the launcher's
    // caption is recorded and dismissed with OK, followed by a 200 ms pause before the next look.
    for (int waited = 0; waited < 30000 && process.Running(); waited += 50) {
        uidriver::WindowQuery query;
        query.className = "#32770";
        query.caption = kCaption;
        query.processId = process.Id();
        if (HWND box = uidriver::FindTopLevel(query)) {
            result.boxes.push_back(uidriver::MessageBoxText(box));
            uidriver::PressButton(box, "OK");
            Sleep(200);
            continue;
        }
        Sleep(50);
    }
    result.ended = process.Wait(1000);
    result.exitCode = process.ExitCode();
    // treeEnded stays false when only the launcher was waited for. treeLeft is filled only when a
    // whole-tree wait ran out.
    result.treeEnded = waitFor == WaitFor::WholeTree && process.WaitForTree(kTreeEndMs);
    if (waitFor == WaitFor::WholeTree && !result.treeEnded)
        result.treeLeft = process.TreeLeft();
    return result;
}

std::string LauncherCdTest::DispatchRecord() {
    for (int waited = 0; waited < 15000; waited += 100) {
        std::string log = ReadWholeFile(dispatchLog);
        // "End\r\n" marks a finished record; after 15 s, whatever the log holds is returned
        // anyway.
        if (log.find("End\r\n") != std::string::npos)
            return log;
        Sleep(100);
    }
    return ReadWholeFile(dispatchLog);
}

} // namespace launcher_test
