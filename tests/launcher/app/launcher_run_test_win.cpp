// The real Vorlupe.exe on a test CD assembled from the sample CD's configuration and the built
// programs: the setup INI it writes, the `Result` value, the dispatch module's command line
// and the message boxes of failing runs.
#include "tests/launcher/app/launcher_cd_fixture_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace launcher_test;

// Adds only the golden setup INI to the shared fixture; most runs here compare what the launcher
// wrote with it byte for byte.
class LauncherRunTest : public LauncherCdTest {
protected:
    std::string Golden() { return ReadWholeFile(GoldenPath("sample_cd_default.ini")); }
};

TEST_F(LauncherRunTest, FullRunWritesTheSetupIniAndReportsProgress) {
    std::string bin = MakeCd(base + "\\cd");
    // Because this file is longer than the golden one, any of it left past the new end would make
    // the comparison below fail.
    WriteWholeFile(windowsIni, std::string(20000, 'X')); // an older, longer setup INI
    // Waiting for the whole tree means the dispatch module has exited too, so its record is read
    // complete.
    RunResult run = RunLauncher(bin, {}, WaitFor::WholeTree);
    ASSERT_TRUE(run.ended);
    ASSERT_TRUE(run.treeEnded) << run.treeLeft;
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.boxes.empty()) << run.boxes.front();
    std::string written = ReadWholeFile(windowsIni);
    // When OV_UPDATE_GOLDEN is set, the golden file is first overwritten with this run's output,
    // so the comparison after it cannot fail; this only regenerates the golden file.
    if (GetEnvironmentVariableA("OV_UPDATE_GOLDEN", nullptr, 0) > 0)
        WriteWholeFile(GoldenPath("sample_cd_default.ini"), written);
    EXPECT_EQ(written, Golden());
    EXPECT_EQ(ReadResult(), 2u);
    EXPECT_FALSE(PathExists(WindowsFolder() + "\\OV_SCRIPTS")); // unpacked, used, cleaned up

    // The wait for the whole tree covers the dispatch module the launcher started: its record
    // is complete at once (which the tests that see no record rely on).
    std::string record = ReadWholeFile(dispatchLog);
    EXPECT_NE(record.find("End\r\n"), std::string::npos) << record;
    // The launcher starts the module by its upper-case file name, quoted, with -WAITING as the
    // only argument in a normal run.
    EXPECT_NE(record.find("CommandLine=\"" + bin + "\\OVDISPATCH.EXE\" -WAITING\r\n"),
              std::string::npos)
        << record;
    // The module's working folder is the launcher's "Bin" folder.
    EXPECT_NE(record.find("Folder=" + bin + "\r\n"), std::string::npos) << record;
    // The launcher wrote 0 before it started the module; it may have finished by the time the
    // module looked.
    bool startSeen = record.find("ResultAtStart=0\r\n") != std::string::npos ||
                     record.find("ResultAtStart=2\r\n") != std::string::npos;
    EXPECT_TRUE(startSeen) << record;
    EXPECT_NE(record.find("ResultAtEnd=2\r\n"), std::string::npos) << record;
}

// "Vorlupe.log" tells the whole run: the machine as found, every condition and every item's
// choice, what was started and written. Each line carries the time, the process and the thread.
TEST_F(LauncherRunTest, FullRunLogsTheMachineAndEveryItemsChoice) {
    // The log is deleted first so that every search below sees only this run's lines.
    const std::string logPath = WindowsFolder() + "\\Vorlupe.log";
    DeleteFileA(logPath.c_str());
    std::string bin = MakeCd(base + "\\cd");
    RunResult run = RunLauncher(bin);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    const std::string log = ReadWholeFile(logPath);
    const std::string source = bin + "\\Oxcdinst.ini";
    // Each entry is a fragment searched anywhere in the log, not a whole line, and their order is
    // not checked.
    const std::string lines[] = {
        "] Vorlupe started: ",
        "Mode: normal, setup INI " + windowsIni + "\r\n",
        "Source INI: " + source + "\r\n",
        "DMI board: manufacturer ",
        ": OS tag WNT_",
        "[OS_Language_Tag] gives OS tag WNT_",
        "Condition 1 ",
        "Dispatch module started (process ",
        "Scripts archive Scripts.ovz unpacked into ",
        "Setup INI written: " + windowsIni + "\r\n",
        "Result = 0 written\r\n",
        "Result = 2 written\r\n",
        "Vorlupe ends: complete\r\n",
    };
    for (const std::string& line : lines)
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    // The source INI's MaxItem falls back to 0 when it is missing, which the assertion turns into
    // a failure instead of an empty loop.
    const UINT maxItem = GetPrivateProfileIntA("ItemInfo", "MaxItem", 0, source.c_str());
    ASSERT_GT(maxItem, 0u);
    for (UINT n = 1; n <= maxItem; ++n) {
        const std::string item = "] Item " + std::to_string(n) + ": ";
        const std::size_t at = log.find(item);
        ASSERT_NE(at, std::string::npos) << item << "\n" << log;
        // Twelve characters cover "variant Path" (12) and "not offered" (11); rfind with position
        // 0 is a starts-with test.
        const std::string rest = log.substr(at + item.size(), 12);
        EXPECT_TRUE(rest.rfind("variant Path", 0) == 0 || rest.rfind("not offered", 0) == 0)
            << log.substr(at, 120);
    }
    const std::string stamp = "[" + std::to_string(run.processId) + " main] ";
    // Each line starts with a 23-character time and a blank, so the "[pid main] " stamp begins at
    // offset 24; every line must come from this run's process and its main thread.
    for (std::size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2)
        EXPECT_EQ(log.compare(at + 24, stamp.size(), stamp), 0) << log.substr(at, end - at);
}

TEST_F(LauncherRunTest, DebugModeWritesBesideTheLauncherFromADeepFolder) {
    // A launcher folder far longer than 128 characters.
    std::string root = base + "\\" + std::string(60, 'a');
    CreateDirectoryA(root.c_str(), nullptr);
    root += "\\" + std::string(60, 'b');
    CreateDirectoryA(root.c_str(), nullptr);
    root += "\\" + std::string(40, 'c');
    std::string bin = MakeCd(root);
    // With base in front, 60 + 60 + 40 characters and the separators already pass 128; the check
    // keeps that true whatever base is.
    ASSERT_GT(bin.size(), 128u);
    // This marker shows that DEBUG mode leaves the Windows folder's setup INI alone.
    WriteWholeFile(windowsIni, "untouched");
    RunResult run = RunLauncher(bin, "DEBUG");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.boxes.empty()) << run.boxes.front();
    // DEBUG only moves the file beside the launcher; its content is the same as in a normal run.
    EXPECT_EQ(ReadWholeFile(bin + "\\Oxcd_dbg.ini"), Golden());
    EXPECT_EQ(ReadWholeFile(windowsIni), "untouched");
    EXPECT_EQ(ReadResult(), 2u);
    std::string record = DispatchRecord();
    // DEBUG is passed on to the dispatch module after -WAITING.
    EXPECT_NE(record.find("\\OVDISPATCH.EXE\" -WAITING DEBUG\r\n"), std::string::npos) << record;
    // In DEBUG mode the clean-up looks beside the launcher: the unpacked scripts stay.
    EXPECT_TRUE(PathExists(WindowsFolder() + "\\OV_SCRIPTS\\Utility\\Monitor\\OrvoSetup.ini"));
    // The scripts left behind are removed here, or the full run's check that OV_SCRIPTS is gone
    // would fail in a later test on the same prefix.
    DeleteTree(WindowsFolder() + "\\OV_SCRIPTS");
}

// The dispatch module is started before the language INI is needed, so it sees the failure's
// Result of 1 when it ends.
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
    std::string partial = ReadWholeFile(windowsIni);
    // rfind at position 0 checks that the partial file starts with the DMI section.
    EXPECT_EQ(partial.rfind("[DMI_Info]\r\n", 0), 0u) << partial;
    EXPECT_EQ(partial.find("[SETUP_ITEM]"), std::string::npos);
}

// One stop scenario; each runs in a CD folder named after it.
struct StopCase {
    const char* name;
    const char* oxcdinstChange; // what is changed on the test CD before the run
    const char* arguments;
    std::vector<std::string> boxes; // "%BIN%" stands for the launcher folder
    // The expected `Result`; 77 is the preset value, so it means the launcher never wrote one.
    DWORD result;
};

// Only the first "%BIN%" is replaced; each expected box text holds at most one.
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
        // Cases run in one test, and the DEMOSHIELD case leaves 0 behind, so each case starts from
        // 77 again.
        SetResult(77);
        // Removing the dispatch log makes the check at the loop's end concern this case only.
        DeleteFileA(dispatchLog.c_str());
        std::string bin = MakeCd(base + "\\" + c.name);
        std::string source = bin + "\\Oxcdinst.ini";
        std::string text = ReadWholeFile(source);
        std::string change = c.oxcdinstChange;
        // Only the 7 characters "FORCE =" are replaced; whatever followed them on that line stays
        // after the inserted tag.
        if (change == "FORCE_OS")
            text.replace(text.find("FORCE ="), 7, "FORCE = WNT_4.0, English");
        else if (change == "NO_DISPATCH")
            text.replace(text.find("Dispatch = OvDispatch.exe"), 25, "Dispatch = ;none");
        else if (change == "DEMOSHIELD")
            text.replace(text.find("Dispatch = OvDispatch.exe"), 25, "Dispatch = DemoShield.exe");
        WriteWholeFile(source, text);
        if (change == "NO_DMI_LIBRARY")
            DeleteFileA((bin + "\\OXCDDMI.DLL").c_str());
        else if (change == "NO_SOURCE_INI")
            DeleteFileA(source.c_str());
        else if (change == "NO_TEST_SOURCE_INI")
            DeleteFileA((bin + "\\Oxcdtest.ini").c_str());
        // An earlier setup INI held open by another program cannot be deleted.
        HANDLE inUse = INVALID_HANDLE_VALUE;
        if (change == "SETUP_INI_IN_USE") {
            WriteWholeFile(bin + "\\Oxcd_dbg.ini", "earlier");
            // Share mode 0 opens the file exclusively, so the launcher's delete of it fails.
            inUse = CreateFileA((bin + "\\Oxcd_dbg.ini").c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(inUse, INVALID_HANDLE_VALUE) << c.name;
        }

        // Waiting for the whole tree makes the missing dispatch log prove that nothing was started
        // late either.
        RunResult run = RunLauncher(bin, c.arguments, WaitFor::WholeTree);
        // The handle is closed right after the run, before the assertions can return, so that
        // later clean-up can remove the folder.
        if (inUse != INVALID_HANDLE_VALUE)
            CloseHandle(inUse);
        ASSERT_TRUE(run.ended) << c.name;
        ASSERT_TRUE(run.treeEnded) << c.name << ": " << run.treeLeft;
        std::vector<std::string> boxes;
        for (const std::string& box : c.boxes)
            boxes.push_back(WithBin(box, bin));
        EXPECT_EQ(run.boxes, boxes) << c.name;
        EXPECT_EQ(ReadResult(), c.result) << c.name;
        // None of these starts the dispatch module.
        EXPECT_FALSE(PathExists(dispatchLog)) << c.name;
    }
}

TEST_F(LauncherRunTest, PreInstallProgramsStartAndAFailedOneIsOnlyReported) {
    std::string bin = MakeCd(base + "\\cd");
    std::string source = bin + "\\Oxcdinst.ini";
    std::string text = ReadWholeFile(source);
    // The search starts at the [PreInstall] header so that another section's "Number = 0" is not
    // edited; 10 is that text's length.
    std::size_t number = text.find("Number = 0", text.find("[PreInstall]"));
    ASSERT_NE(number, std::string::npos);
    // Item1 is quoted with an argument and a trailing comment, Item2 holds only a comment, Item3
    // does not exist; only Item3 may raise a box.
    text.replace(number, 10,
                 "Number = 3\r\nItem1 = \"" + bin + "\\OvDispatch.exe\" PRE1 ; first\r\n" +
                     "Item2 = ; none\r\nItem3 = Missing.exe -x");
    WriteWholeFile(source, text);

    RunResult run = RunLauncher(bin);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.boxes, (std::vector<std::string>{"Can't execute Missing.exe -x"}));
    EXPECT_EQ(ReadWholeFile(windowsIni), Golden());
    EXPECT_EQ(ReadResult(), 2u);
    // The dispatch module and the first PreInstall program both log their start.
    std::string log;
    for (int waited = 0; waited < 15000; waited += 100) {
        log = ReadWholeFile(dispatchLog);
        // Two different "End" positions mean two records are complete: the copy started as PRE1
        // and the dispatch module.
        if (log.find("End\r\n") != log.rfind("End\r\n"))
            break;
        Sleep(100);
    }
    EXPECT_NE(log.find("CommandLine=\"" + bin + "\\OvDispatch.exe\" PRE1\r\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("\\OVDISPATCH.EXE\" -WAITING\r\n"), std::string::npos) << log;
}

TEST_F(LauncherRunTest, RecoverStillWritesTheSetupIni) {
    std::string bin = MakeCd(base + "\\cd");
    // -RECOVER still writes the setup INI but leaves `Result` at 77 and starts no dispatch module.
    RunResult run = RunLauncher(bin, "-RECOVER", WaitFor::WholeTree);
    ASSERT_TRUE(run.ended);
    ASSERT_TRUE(run.treeEnded) << run.treeLeft;
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(ReadWholeFile(windowsIni), Golden());
    EXPECT_EQ(ReadResult(), 77u);
    EXPECT_FALSE(PathExists(dispatchLog));
}

TEST_F(LauncherRunTest, SecondLauncherDoesNothing) {
    std::string bin = MakeCd(base + "\\cd");
    // With no earlier setup INI, its absence after the run shows that the launcher wrote nothing.
    DeleteFileA(windowsIni.c_str());
    // Holding a mutex named by the caption first makes the launcher act as a second instance: no
    // box, no setup INI, and `Result` untouched.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kCaption);
    RunResult run = RunLauncher(bin);
    CloseHandle(mutex);
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_FALSE(PathExists(windowsIni));
    EXPECT_EQ(ReadResult(), 77u);
}

TEST_F(LauncherRunTest, ModelFolderFromVistaDriverIni) {
    std::string bin = MakeCd(base + "\\cd");
    // The configuration of this model lies in a sibling folder of the launcher's.
    CopyTree(bin, base + "\\cd\\OV945GM");
    // Without Bin's own source INI, the run can only succeed through the [Autorun] entry that
    // leads to the model folder.
    DeleteFileA((bin + "\\Oxcdinst.ini").c_str());
    WriteWholeFile(bin + "\\VistaDriver.ini", "[Autorun]\nOV945GM=OV945GM\n");
    RunResult run = RunLauncher(bin, "DEBUG");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.boxes.empty()) << run.boxes.front();

    // Under a key other than OV945GM, no entry matches the model the launcher reports, so it stops
    // with a box naming that model.
    WriteWholeFile(bin + "\\VistaDriver.ini", "[Autorun]\nOTHER=OV945GM\n");
    run = RunLauncher(bin, "DEBUG");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.boxes, (std::vector<std::string>{"Do not support this model: OV945GM"}));
}

} // namespace
