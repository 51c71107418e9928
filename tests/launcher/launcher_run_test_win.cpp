// The real Vorlupe.exe on a test CD assembled from the sample CD's configuration and the built
// programs: the setup INI it writes, the `Result` value, the dispatch module's command line
// and the message boxes of failing runs.
#include "launcher/archive/archive_format.h"
#include "tools/uidriver/test_files.h"
#include "tools/uidriver/test_process.h"
#include "tools/uidriver/ui_driver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// This is the caption of the launcher's message boxes, which RunLauncher looks for, and also the
// name of the mutex that keeps a second launcher from working.
constexpr char kCaption[] = "Support CD Setup Program";
constexpr char kResultKey[] = "Software\\Orvo\\Autorun\\";
// kNoResult stands for a missing key or value, so it cannot be confused with the 77 that SetUp
// writes or with the launcher's own values.
constexpr DWORD kNoResult = 0xFFFFFFFF;

// Build paths are Unix paths; Wine shows the host's root as drive Z:.
std::string FromHost(const std::string& unixPath) {
    return uidriver::UnixToWinePath(unixPath);
}

std::string ReadWhole(const std::string& path) {
    return uidriver::ReadWholeFile(path);
}

bool WriteWhole(const std::string& path, const std::string& text) {
    return uidriver::WriteWholeFile(path, text);
}

bool Exists(const std::string& path) {
    // Any readable attributes count as existing, whether the path is a folder or a file.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Copies recursively and overwrites existing files; failures of single copies are ignored.
void CopyTree(const std::string& from, const std::string& to) {
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((from + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CopyTree(from + "\\" + name, to + "\\" + name);
        else
            CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

void DeleteTree(const std::string& path) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string child = path + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                DeleteTree(child);
            } else {
                // Clearing the attributes first lets read-only files be deleted too.
                SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(child.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // The folder is removed only after its contents; a folder that still holds an undeletable file
    // stays.
    RemoveDirectoryA(path.c_str());
}

// Packs a folder the way the CD's Scripts.ovz is packed: directories before their contents.
void PackFolder(const std::string& folder, const std::string& prefix, std::string& archive) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        std::string relative = prefix.empty() ? name : prefix + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            AppendDirectoryRecord(archive, relative);
            PackFolder(folder + "\\" + name, relative, archive);
        } else {
            AppendFileRecord(archive, relative, ReadWhole(folder + "\\" + name));
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// Returns kNoResult when the key or the Result value cannot be read, so a test can tell an
// unwritten Result from any value the launcher stores.
DWORD ReadResult() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kResultKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return kNoResult;
    DWORD value = kNoResult;
    DWORD size = sizeof value;
    if (RegQueryValueExA(key, "Result", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) !=
        ERROR_SUCCESS)
        value = kNoResult;
    RegCloseKey(key);
    return value;
}

// Creates the key if needed; the return codes are not checked.
void SetResult(DWORD value) {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, kResultKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                    nullptr);
    RegSetValueExA(key, "Result", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                   sizeof value);
    RegCloseKey(key);
}

std::string WindowsFolder() {
    char buffer[MAX_PATH] = {};
    GetWindowsDirectoryA(buffer, MAX_PATH);
    return buffer;
}

// If the launcher cannot be started, all fields keep these defaults.
struct RunResult {
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
    std::vector<std::string> boxes; // texts of the message boxes, each answered with OK
};

class LauncherRunTest : public ::testing::Test {
protected:
    // The working folder carries the process id so parallel runs of the suite do not share it. Any
    // leftover from an earlier run is deleted first.
    void SetUp() override {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        base = std::string(temp) + "vorlupe_run_" + std::to_string(GetCurrentProcessId());
        DeleteTree(base);
        CreateDirectoryA(base.c_str(), nullptr);
        dispatchLog = base + "\\dispatch.log";
        SetEnvironmentVariableA("OV_DISPATCH_LOG", dispatchLog.c_str());
        SetEnvironmentVariableA("OXCDDMI_INI", nullptr);
        // The real setup INI in the Windows folder is saved here and restored in TearDown, or
        // deleted if it did not exist before.
        windowsIni = WindowsFolder() + "\\Oxcd_tmp.ini";
        savedWindowsIni = ReadWhole(windowsIni);
        hadWindowsIni = Exists(windowsIni);
        // 77 marks Result as untouched; the stop cases check that the launcher never overwrote it.
        SetResult(77);
    }

    void TearDown() override {
        if (hadWindowsIni)
            WriteWhole(windowsIni, savedWindowsIni);
        else
            DeleteFileA(windowsIni.c_str());
        DeleteTree(base);
    }

    // The CD's root folder below base; the launcher and its configuration lie in "Bin".
    std::string MakeCd(const std::string& root) {
        CreateDirectoryA(root.c_str(), nullptr);
        // The sample CD's files are copied first; the built programs are then copied over them
        // into Bin under the names the CD expects.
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
        // Scripts.ovz is packed fresh from the sample scripts, so the launcher unpacks the current
        // sources.
        PackFolder(FromHost(OV_SAMPLE_SCRIPTS_SOURCE), "", archive);
        EXPECT_TRUE(WriteWhole(bin + "\\Scripts.ovz", archive));
        return bin;
    }

    // Polls every 50 ms for up to 30 s while the launcher runs. Each of its message boxes is
    // recorded and answered with OK, in the order the boxes appear.
    RunResult RunLauncher(const std::string& bin, const std::string& arguments = {}) {
        RunResult result;
        uidriver::TestProcess process;
        std::string line = "\"" + bin + "\\Vorlupe.exe\"";
        if (!arguments.empty())
            line += " " + arguments;
        if (!process.Start(line, bin))
            return result;
        for (int waited = 0; waited < 30000 && process.Running(); waited += 50) {
            uidriver::WindowQuery query;
            // #32770 is the window class of dialog boxes, so only the launcher's own message boxes
            // carrying kCaption match.
            query.className = "#32770";
            query.caption = kCaption;
            query.processId = process.Id();
            if (HWND box = uidriver::FindTopLevel(query)) {
                result.boxes.push_back(uidriver::MessageBoxText(box));
                uidriver::PressButton(box, "OK");
                // The pause lets the pressed box close; otherwise the same box could be found and
                // recorded twice.
                Sleep(200);
                continue;
            }
            Sleep(50);
        }
        // A launcher still running after the polling and one more second counts as not ended.
        result.ended = process.Wait(1000);
        result.exitCode = process.ExitCode();
        return result;
    }

    // The dispatch stand-in's record, once it has finished writing it (or after 15 s).
    std::string DispatchRecord() {
        for (int waited = 0; waited < 15000; waited += 100) {
            std::string log = ReadWhole(dispatchLog);
            // Waiting for the End line, rather than reading once, avoids comparing a half-written
            // record.
            if (log.find("End\r\n") != std::string::npos)
                return log;
            Sleep(100);
        }
        return ReadWhole(dispatchLog);
    }

    std::string Golden() { return ReadWhole(FromHost(OV_GOLDEN_DIR "/sample_cd_default.ini")); }

    std::string base;
    std::string dispatchLog;
    std::string windowsIni;
    std::string savedWindowsIni;
    bool hadWindowsIni = false;
};

TEST_F(LauncherRunTest, FullRunWritesTheSetupIniAndReportsProgress) {
    std::string bin = MakeCd(base + "\\cd");
    // The written INI must still equal the golden one exactly, so nothing of the longer old
    // content may remain.
    WriteWhole(windowsIni, std::string(20000, 'X')); // an older, longer setup INI
    RunResult run = RunLauncher(bin);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.boxes.empty()) << run.boxes.front();
    std::string written = ReadWhole(windowsIni);
    // With OV_UPDATE_GOLDEN set, the run rewrites the golden file first, so the comparison then
    // only checks what was just written.
    if (GetEnvironmentVariableA("OV_UPDATE_GOLDEN", nullptr, 0) > 0)
        WriteWhole(FromHost(OV_GOLDEN_DIR "/sample_cd_default.ini"), written);
    EXPECT_EQ(written, Golden());
    // 2 is the Result the launcher leaves after a complete run.
    EXPECT_EQ(ReadResult(), 2u);
    EXPECT_FALSE(Exists(WindowsFolder() + "\\OV_SCRIPTS")); // unpacked, used, cleaned up

    std::string record = DispatchRecord();
    // The module appears upper-case in the command line, followed by -WAITING without DEBUG,
    // although the sample configuration names it OvDispatch.exe.
    EXPECT_NE(record.find("CommandLine=\"" + bin + "\\OVDISPATCH.EXE\" -WAITING\r\n"),
              std::string::npos)
        << record;
    EXPECT_NE(record.find("Folder=" + bin + "\r\n"), std::string::npos) << record;
    // The launcher wrote 0 before it started the module; it may have finished by the time the
    // module looked.
    bool startSeen = record.find("ResultAtStart=0\r\n") != std::string::npos ||
                     record.find("ResultAtStart=2\r\n") != std::string::npos;
    EXPECT_TRUE(startSeen) << record;
    EXPECT_NE(record.find("ResultAtEnd=2\r\n"), std::string::npos) << record;
}

// Three nested folders of 60, 60 and 40 characters put Bin well beyond 128 characters.
TEST_F(LauncherRunTest, DebugModeWritesBesideTheLauncherFromADeepFolder) {
    // A launcher folder far longer than 128 characters.
    std::string root = base + "\\" + std::string(60, 'a');
    CreateDirectoryA(root.c_str(), nullptr);
    root += "\\" + std::string(60, 'b');
    CreateDirectoryA(root.c_str(), nullptr);
    root += "\\" + std::string(40, 'c');
    std::string bin = MakeCd(root);
    ASSERT_GT(bin.size(), 128u);
    WriteWhole(windowsIni, "untouched");
    RunResult run = RunLauncher(bin, "DEBUG");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.boxes.empty()) << run.boxes.front();
    // In DEBUG mode the setup INI goes to Oxcd_dbg.ini beside the launcher, with the same content
    // as a normal run, and the Windows folder's INI is left alone.
    EXPECT_EQ(ReadWhole(bin + "\\Oxcd_dbg.ini"), Golden());
    EXPECT_EQ(ReadWhole(windowsIni), "untouched");
    EXPECT_EQ(ReadResult(), 2u);
    std::string record = DispatchRecord();
    EXPECT_NE(record.find("\\OVDISPATCH.EXE\" -WAITING DEBUG\r\n"), std::string::npos) << record;
    // In DEBUG mode the clean-up looks beside the launcher: the unpacked scripts stay.
    EXPECT_TRUE(Exists(WindowsFolder() + "\\OV_SCRIPTS\\Utility\\Monitor\\OrvoSetup.ini"));
    // Removed here because TearDown only deletes the base folder.
    DeleteTree(WindowsFolder() + "\\OV_SCRIPTS");
}

// With English.ini gone, the launcher has already started the dispatch module when it fails. It
// shows two boxes, exits with 1 and sets Result to 1, which the module sees at its end.
TEST_F(LauncherRunTest, MissingLanguageIniFailsAfterTheDispatchStarted) {
    std::string bin = MakeCd(base + "\\cd");
    DeleteFileA((bin + "\\English.ini").c_str());
    RunResult run = RunLauncher(bin);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_EQ(run.boxes, (std::vector<std::string>{"Can not find " + bin + "\\English.ini.",
                                                   "Can not find Language.ini."}));
    EXPECT_EQ(ReadResult(), 1u);
    EXPECT_NE(DispatchRecord().find("ResultAtEnd=1\r\n"), std::string::npos);
    // What was written before the failure stays: the machine part, no items.
    std::string partial = ReadWhole(windowsIni);
    // rfind from position 0 checks that the partial INI begins with [DMI_Info].
    EXPECT_EQ(partial.rfind("[DMI_Info]\r\n", 0), 0u) << partial;
    EXPECT_EQ(partial.find("[SETUP_ITEM]"), std::string::npos);
}

struct StopCase {
    const char* name;
    const char* oxcdinstChange; // what is changed on the test CD before the run
    const char* arguments;
    std::vector<std::string> boxes; // "%BIN%" stands for the launcher folder
    DWORD result;
};

// Only the first %BIN% is replaced; each expected box holds at most one.
std::string WithBin(std::string text, const std::string& bin) {
    std::size_t mark = text.find("%BIN%");
    if (mark != std::string::npos)
        text.replace(mark, 5, bin);
    return text;
}

TEST_F(LauncherRunTest, StopsBeforeOrWithoutReporting) {
    const StopCase cases[] = {
        {"os_not_supported",
         "FORCE_OS",
         "",
         {"Motherboard Support CD does not support this operating system(WNT_4.0.)"},
         77},
        {"no_dispatch_module",
         "NO_DISPATCH",
         "",
         {"No Dispatch module assigned: [Program] -> Dispatch = "},
         77},
        {"demoshield", "DEMOSHIELD", "", {"This version doesn't support DEMOSHIELD"}, 0},
        {"no_dmi_library", "NO_DMI_LIBRARY", "", {"Can't Load OXCDDMI.DLL"}, 77},
        {"no_source_ini", "NO_SOURCE_INI", "", {"Can not find %BIN%\\Oxcdinst.ini"}, 77},
        {"no_test_source_ini",
         "NO_TEST_SOURCE_INI",
         "DEBUG",
         {"Can not find %BIN%\\Oxcdtest.ini"},
         77},
        {"setup_ini_in_use",
         "SETUP_INI_IN_USE",
         "DEBUG",
         {"CreateSetupIniFile: Can't Delete %BIN%\\Oxcd_dbg.ini"},
         77},
    };
    for (const StopCase& c : cases) {
        // Result is reset and the dispatch log deleted for each case, so every case is judged by
        // its own run only.
        SetResult(77);
        DeleteFileA(dispatchLog.c_str());
        std::string bin = MakeCd(base + "\\" + c.name);
        std::string source = bin + "\\Oxcdinst.ini";
        std::string text = ReadWhole(source);
        std::string change = c.oxcdinstChange;
        if (change == "FORCE_OS")
            text.replace(text.find("FORCE ="), 7, "FORCE = WNT_4.0, English");
        else if (change == "NO_DISPATCH")
            text.replace(text.find("Dispatch = OvDispatch.exe"), 25, "Dispatch = ;none");
        else if (change == "DEMOSHIELD")
            text.replace(text.find("Dispatch = OvDispatch.exe"), 25, "Dispatch = DemoShield.exe");
        WriteWhole(source, text);
        if (change == "NO_DMI_LIBRARY")
            DeleteFileA((bin + "\\OXCDDMI.DLL").c_str());
        else if (change == "NO_SOURCE_INI")
            DeleteFileA(source.c_str());
        else if (change == "NO_TEST_SOURCE_INI")
            DeleteFileA((bin + "\\Oxcdtest.ini").c_str());
        // An earlier setup INI held open by another program cannot be deleted.
        HANDLE inUse = INVALID_HANDLE_VALUE;
        if (change == "SETUP_INI_IN_USE") {
            WriteWhole(bin + "\\Oxcd_dbg.ini", "earlier");
            // Opening the file with share mode 0 keeps the launcher from deleting it for the whole
            // run.
            inUse = CreateFileA((bin + "\\Oxcd_dbg.ini").c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(inUse, INVALID_HANDLE_VALUE) << c.name;
        }

        RunResult run = RunLauncher(bin, c.arguments);
        if (inUse != INVALID_HANDLE_VALUE)
            CloseHandle(inUse);
        ASSERT_TRUE(run.ended) << c.name;
        std::vector<std::string> boxes;
        for (const std::string& box : c.boxes)
            boxes.push_back(WithBin(box, bin));
        EXPECT_EQ(run.boxes, boxes) << c.name;
        EXPECT_EQ(ReadResult(), c.result) << c.name;
        // None of these starts the dispatch module.
        Sleep(300);
        EXPECT_FALSE(Exists(dispatchLog)) << c.name;
    }
}

TEST_F(LauncherRunTest, PreInstallProgramsStartAndAFailedOneIsOnlyReported) {
    std::string bin = MakeCd(base + "\\cd");
    std::string source = bin + "\\Oxcdinst.ini";
    std::string text = ReadWhole(source);
    // The search starts at [PreInstall] so that a "Number = 0" in another section is not changed;
    // 10 is its length.
    std::size_t number = text.find("Number = 0", text.find("[PreInstall]"));
    ASSERT_NE(number, std::string::npos);
    text.replace(number, 10,
                 "Number = 3\r\nItem1 = \"" + bin + "\\OvDispatch.exe\" PRE1 ; first\r\n" +
                     "Item2 = ; none\r\nItem3 = Missing.exe -x");
    WriteWhole(source, text);

    RunResult run = RunLauncher(bin);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    // Only the missing program is reported; the empty Item2 shows no box, and the run still ends
    // normally with the golden INI.
    EXPECT_EQ(run.boxes, (std::vector<std::string>{"Can't execute Missing.exe -x"}));
    EXPECT_EQ(ReadWhole(windowsIni), Golden());
    EXPECT_EQ(ReadResult(), 2u);
    // The dispatch module and the first PreInstall program both log their start.
    std::string log;
    for (int waited = 0; waited < 15000; waited += 100) {
        log = ReadWhole(dispatchLog);
        // Two End lines, one from each started program, are present once the first and last found
        // positions differ; with none, both searches give npos.
        if (log.find("End\r\n") != log.rfind("End\r\n"))
            break;
        Sleep(100);
    }
    // The PreInstall command keeps its case and loses the comment after the semicolon.
    EXPECT_NE(log.find("CommandLine=\"" + bin + "\\OvDispatch.exe\" PRE1\r\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("\\OVDISPATCH.EXE\" -WAITING\r\n"), std::string::npos) << log;
}

// -RECOVER writes the setup INI but neither sets Result nor starts the dispatch module.
TEST_F(LauncherRunTest, RecoverStillWritesTheSetupIni) {
    std::string bin = MakeCd(base + "\\cd");
    RunResult run = RunLauncher(bin, "-RECOVER");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(ReadWhole(windowsIni), Golden());
    EXPECT_EQ(ReadResult(), 77u);
    Sleep(300);
    EXPECT_FALSE(Exists(dispatchLog));
}

TEST_F(LauncherRunTest, SecondLauncherDoesNothing) {
    std::string bin = MakeCd(base + "\\cd");
    DeleteFileA(windowsIni.c_str());
    // Holding a mutex named by the caption makes the launcher act as a second instance. It ends
    // without boxes, without writing the INI and without touching Result.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kCaption);
    RunResult run = RunLauncher(bin);
    CloseHandle(mutex);
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_FALSE(Exists(windowsIni));
    EXPECT_EQ(ReadResult(), 77u);
}

// Bin holds no Oxcdinst.ini, so the launcher looks up the model OV945GM in the [Autorun] section
// of VistaDriver.ini and takes its configuration from the folder named there, a sibling of Bin.
TEST_F(LauncherRunTest, ModelFolderFromVistaDriverIni) {
    std::string bin = MakeCd(base + "\\cd");
    // The configuration of this model lies in a sibling folder of the launcher's.
    CopyTree(bin, base + "\\cd\\OV945GM");
    DeleteFileA((bin + "\\Oxcdinst.ini").c_str());
    WriteWhole(bin + "\\VistaDriver.ini", "[Autorun]\nOV945GM=OV945GM\n");
    RunResult run = RunLauncher(bin, "DEBUG");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.boxes.empty()) << run.boxes.front();

    // Without an OV945GM key the launcher reports the model as unsupported.
    WriteWhole(bin + "\\VistaDriver.ini", "[Autorun]\nOTHER=OV945GM\n");
    run = RunLauncher(bin, "DEBUG");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.boxes, (std::vector<std::string>{"Do not support this model: OV945GM"}));
}

} // namespace
