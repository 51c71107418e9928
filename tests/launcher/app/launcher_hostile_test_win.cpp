// The real Vorlupe.exe on a test CD whose files and board do their worst: firmware texts with
// line breaks, counts of 2147483647, a PreInstall program below a folder with blanks beside a
// planted program, and 50 launchers started at once.
#include "tests/launcher/app/launcher_cd_fixture_win.h"
#include "tests/support/test_process.h"
#include "tools/uidriver/ui_driver.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace launcher_test;

// Replaces the first "from" after the section header with "to".
void EditIni(const std::string& path, const std::string& section, const std::string& from,
             const std::string& to) {
    std::string text = ReadWholeFile(path);
    std::size_t at = text.find(from, text.find("[" + section + "]"));
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteWholeFile(path, text);
}

std::string SetupItemValue(const std::string& file, const char* key) {
    char value[512] = {};
    GetPrivateProfileStringA("SETUP_ITEM", key, "<none>", value, sizeof value, file.c_str());
    return value;
}

class LauncherHostileTest : public LauncherCdTest {
protected:
    std::string Golden() { return ReadWholeFile(GoldenPath("sample_cd_default.ini")); }
};

// The DMI library's texts may hold anything; a line break must not add lines to the setup INI
// (here a [SETUP_ITEM] of its own with item 1 and ItemNumber 1 ahead of the real one, which the
// installer would read first).
TEST_F(LauncherHostileTest, FirmwareLineBreaksStayInsideTheirValue) {
    std::string bin = MakeCd(base + "\\cd");
    const std::string dmiIni = bin + "\\OXCDDMI.ini";
    EditIni(dmiIni, "Board", "Serial=OV7K2214553",
            "Serial=OV7K\\x0d\\x0a[SETUP_ITEM]\\x0d\\x0aItemNumber = 1\\x0d\\x0a(1)Path=..\\..\\");
    EditIni(dmiIni, "BIOS", "Vendor=Orvo Technologies",
            "Vendor=Orvo\\x0a[SETUP_ITEM]\\x0a(1)Title=Forged\\x09\\x7f");

    RunResult run = RunLauncher(bin);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.boxes.empty());
    EXPECT_EQ(ReadResult(), 2u);

    // The file is the sample's, but for the two firmware lines, each still one line.
    std::string expected = Golden();
    expected.replace(expected.find("BIOS_VENDOR = Orvo Technologies"), 31,
                     "BIOS_VENDOR = Orvo [SETUP_ITEM] (1)Title=Forged  ");
    expected.replace(expected.find("MB_SERIALNO = OV7K2214553"), 25,
                     "MB_SERIALNO = OV7K  [SETUP_ITEM]  ItemNumber = 1  (1)Path=..\\..\\");
    EXPECT_EQ(ReadWholeFile(windowsIni), expected);
    // What the installer reads through the private-profile functions is the real section.
    const std::string golden = GoldenPath("sample_cd_default.ini");
    for (const char* key : {"ItemNumber", "(1)Path", "(1)Title"})
        EXPECT_EQ(SetupItemValue(windowsIni, key), SetupItemValue(golden, key)) << key;
}

// Counts of 2147483647 once made the launcher loop for ages and run out of memory with
// `Result` still 0; now each is cut to what the setup INI can use, with a warning.
TEST_F(LauncherHostileTest, HugeCountsAreCutWithAWarning) {
    std::string bin = MakeCd(base + "\\cd");
    const std::string source = bin + "\\Oxcdinst.ini";
    EditIni(source, "HardCopy", "Number = 3", "Number = 2147483647");
    EditIni(source, "PreInstall", "Number = 0", "Number = 2147483647");
    EditIni(bin + "\\English.ini", "Drovane_INFO", "NUM=0", "NUM=2147483647");

    RunResult run = RunLauncher(bin);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(run.boxes,
              (std::vector<std::string>{
                  "PreInstall: Number = 2147483647 exceeds 99 programs; the programs above 99 "
                  "are not started.",
                  "HardCopy: Number = 2147483647 exceeds 1000 lines; the lines above 1000 are "
                  "not written.",
                  "Drovane_INFO: NUM = 2147483647 exceeds 98 entries; the entries above 98 are "
                  "not written."}));
    EXPECT_EQ(ReadResult(), 2u);
    const std::string written = ReadWholeFile(windowsIni);
    // Line(3) is empty; the lines up to 1000 are missing and written as a single blank.
    EXPECT_NE(written.find("value Finish\r\n\r\n \r\n \r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\n(98)SoftwareType =  \r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\nItemNumber = 104\r\n"), std::string::npos);
}

// An unquoted program path with blanks would first run "<CD>\Pre.exe" (planted here) with the
// rest as its arguments; the launcher quotes the path of the program that exists.
TEST_F(LauncherHostileTest, PreInstallProgramBelowAFolderWithBlanks) {
    std::string bin = MakeCd(base + "\\cd");
    CreateDirectoryA((bin + "\\Pre Tools").c_str(), nullptr);
    ASSERT_TRUE(CopyFileA((bin + "\\OvDispatch.exe").c_str(),
                          (bin + "\\Pre Tools\\run.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((bin + "\\OvDispatch.exe").c_str(), (bin + "\\Pre.exe").c_str(), FALSE));
    EditIni(bin + "\\Oxcdinst.ini", "PreInstall", "Number = 0",
            "Number = 1\r\nItem1 = " + bin + "\\Pre Tools\\run.exe PRE2 ; tool");

    RunResult run = RunLauncher(bin);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(run.boxes.empty());
    std::string log;
    for (int waited = 0; waited < 15000; waited += 100) {
        log = ReadWholeFile(dispatchLog);
        if (log.find("End\r\n") != log.rfind("End\r\n"))
            break;
        Sleep(100);
    }
    EXPECT_NE(log.find("CommandLine=\"" + bin + "\\Pre Tools\\run.exe\" PRE2\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("CommandLine=" + bin + "\\Pre Tools"), std::string::npos) << log;
}

// The launchers' lines in the one log: none lost or torn by another process writing at once.
void ExpectEveryStartLoggedWhole(const std::string& log, int starts) {
    int started = 0, refused = 0;
    for (std::size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2) {
        const std::string line = log.substr(at, end - at);
        EXPECT_TRUE(line.size() > 25 && line[4] == '-' && line[23] == ' ' && line[24] == '[')
            << line;
        started += line.find("] Vorlupe started: ") != std::string::npos ? 1 : 0;
        refused += line.find("] Vorlupe ends: another launcher is running") != std::string::npos;
    }
    EXPECT_EQ(started, starts);
    EXPECT_EQ(refused, starts - 1);
}

// Fifty launchers started at once: one runs (held here by its warning box), the others end at
// once without a word and with exit code 1; nothing hangs.
TEST_F(LauncherHostileTest, FiftyRacingStartsLeaveOneRun) {
    constexpr int kStarts = 50;
    const std::string logPath = WindowsFolder() + "\\Vorlupe.log";
    DeleteFileA(logPath.c_str());
    std::string bin = MakeCd(base + "\\cd");
    EditIni(bin + "\\Oxcdinst.ini", "PreInstall", "Number = 0", "Number = 1\r\nItem1 = Hold.exe");
    std::vector<std::unique_ptr<uidriver::TestProcess>> processes;
    for (int i = 0; i < kStarts; ++i) {
        processes.push_back(std::make_unique<uidriver::TestProcess>());
        ASSERT_TRUE(processes.back()->Start("\"" + bin + "\\Vorlupe.exe\"", bin));
    }
    uidriver::TestProcess* winner = nullptr;
    HWND box = nullptr;
    int ended = 0;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 180000;) {
        ended = 0;
        for (auto& process : processes) {
            if (!process->Running()) {
                ++ended;
                continue;
            }
            if (process.get() == winner)
                continue;
            if (HWND found = uidriver::FindTopLevel({"#32770", kCaption, process->Id()})) {
                EXPECT_EQ(winner, nullptr) << "two launchers run";
                winner = process.get();
                box = found;
            }
        }
        if (winner && ended == kStarts - 1)
            break;
        Sleep(100);
    }
    ASSERT_NE(winner, nullptr);
    ASSERT_EQ(ended, kStarts - 1);
    for (auto& process : processes) {
        if (process.get() != winner) {
            EXPECT_EQ(process->ExitCode(), 1u);
        }
    }
    EXPECT_EQ(uidriver::MessageBoxText(box), "Can't execute Hold.exe");
    EXPECT_TRUE(uidriver::PressButton(box, "OK"));
    ASSERT_TRUE(winner->Wait(30000));
    EXPECT_EQ(winner->ExitCode(), 0u);
    EXPECT_EQ(ReadWholeFile(windowsIni), Golden());
    EXPECT_EQ(ReadResult(), 2u);
    ExpectEveryStartLoggedWhole(ReadWholeFile(logPath), kStarts);
}

} // namespace
