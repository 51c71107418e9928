// The checker over whole CDs: a broken one with one of each fault and one that maps languages it
// lacks files for, whose reports are checked line by line, and the sample CD's sources, which
// pass clean.
#include "tools/ovcheck/checks.h"

#include "launcher/archive/archive_format.h"
#include "tests/tools/ovcheck/sample_machine.h"
#include "tools/ovcheck/preview.h"
#include "tools/ovcheck/preview_matrix.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#if defined(_WIN32)
#include "tests/support/test_process.h"
#endif

namespace {

// The fixtures' paths are the host's; under Wine they are reached through its drive.
std::string HostPath(const std::string& path) {
#if defined(_WIN32)
    return uidriver::UnixToWinePath(path);
#else
    return path;
#endif
}

std::string BrokenArchive() {
    std::string archive;
    AppendDirectoryRecord(archive, "Utility");
    AppendFileRecord(archive, "Utility\\OrvoSetup.ini", "[Root]\r\nInstallType=0\r\n");
    AppendFileRecord(archive, "..\\Windows\\evil.ini", "x");
    return archive;
}

TEST(Ovcheck, BrokenCdReportsEveryFault) {
    CdImage image;
    std::string error;
    ASSERT_TRUE(LoadCdFolder(HostPath(OV_BROKEN_CD_DIR), "", image, error)) << error;
    // A binary archive is built here rather than checked in.
    image.SetArchive("Bin/Scripts.ovz", BrokenArchive());
    Report report;
    CheckCd(image, CheckOptions{}, report);
    const std::string expected =
#include "broken_cd_report.inc"
        ;
    EXPECT_EQ(report.Text(), expected);
    EXPECT_EQ(report.ExitCode(), 2);
}

// Each language the source INI maps is followed, also those without any INI on the CD: a
// missing title is an error, an English fallback a warning, at the line of the mapping.
TEST(Ovcheck, LanguageCdReportsEveryMappedLanguage) {
    CdImage image;
    std::string error;
    ASSERT_TRUE(LoadCdFolder(HostPath(OV_LANGUAGE_CD_DIR), "", image, error)) << error;
    Report report;
    CheckCd(image, CheckOptions{}, report);
    const std::string expected =
#include "language_cd_report.inc"
        ;
    EXPECT_EQ(report.Text(), expected);
    EXPECT_EQ(report.ExitCode(), 2);
}

TEST(Ovcheck, SampleCdSourcesPassClean) {
    CdImage image;
    std::string error;
    ASSERT_TRUE(LoadCdFolder(HostPath(OV_SAMPLE_CD_SOURCE), HostPath(OV_SAMPLE_SCRIPTS_SOURCE),
                             image, error))
        << error;
    CheckOptions options;
    options.programs = false; // the sources hold no programs yet
    Report report;
    CheckCd(image, options, report);
    EXPECT_EQ(report.Text(), "");
    EXPECT_EQ(report.ExitCode(), 0);
}

TEST(Ovcheck, ExitCodeFollowsTheWorstFinding) {
    Report report;
    EXPECT_EQ(report.ExitCode(), 0);
    report.Warning("a.ini", 3, "w");
    EXPECT_EQ(report.ExitCode(), 1);
    report.Error("a.ini", 1, "e", "fix");
    EXPECT_EQ(report.ExitCode(), 2);
    EXPECT_EQ(report.Text(), "a.ini:1: error: e\n    hint: fix\na.ini:3: warning: w\n");
}

TEST(Ovcheck, MissingSourceIni) {
    CdImage image;
    image.AddCdFile("Bin\\English.ini", "[Default]\r\n");
    Report report;
    CheckCd(image, CheckOptions{}, report);
    EXPECT_EQ(report.Text(), "Bin/Oxcdinst.ini: error: the source INI is missing\n"
                             "    hint: put Oxcdinst.ini into the CD's Bin folder (or its root)\n");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The golden file is what Vorlupe.exe writes for that machine under Wine.
TEST(OvcheckPreview, SampleCdMatchesTheLaunchersSetupIni) {
    CdImage image;
    std::string error;
    ASSERT_TRUE(LoadCdFolder(HostPath(OV_SAMPLE_CD_SOURCE), HostPath(OV_SAMPLE_SCRIPTS_SOURCE),
                             image, error))
        << error;
    Preview preview;
    ASSERT_TRUE(PreviewCd(image, SampleMachine(), preview, error)) << error;
    EXPECT_TRUE(preview.complete);
    EXPECT_EQ(preview.setupIni, ReadFile(HostPath(OV_GOLDEN_DIR "/sample_cd_default.ini")));
    EXPECT_TRUE(preview.messages.empty());
    EXPECT_EQ(preview.summary,
              "Drivers tab (00):\n"
              "  (1) Intel Chipset Software Installation Utility [Drivers\\Chipset\\]\n"
              "  (2) Realtek High Definition Audio Driver (64-bit) [Drivers\\Audio\\]\n"
              "  (3) Realtek Gigabit LAN Driver [Drivers\\LanRealtek\\]\n"
              "  (4) Intel Graphics Media Accelerator Driver [Drivers\\Video\\]\n"
              "Utilities tab (01):\n"
              "  (5) Orvo Board Monitor [..\\Utility\\Monitor\\]\n"
              "  (6) Document Reader 8 [..\\Utility\\Reader\\]\n"
              "Left out:\n"
              "  Item_5: no variant's condition holds on this machine (Condition 7)\n");
}

TEST(OvcheckPreview, OsTheCdDoesNotListLeavesEveryItemOut) {
    CdImage image;
    std::string error;
    ASSERT_TRUE(LoadCdFolder(HostPath(OV_SAMPLE_CD_SOURCE), HostPath(OV_SAMPLE_SCRIPTS_SOURCE),
                             image, error))
        << error;
    PreviewMachine machine = SampleMachine();
    machine.osTag = "WIN_4.10";
    Preview preview;
    ASSERT_TRUE(PreviewCd(image, machine, preview, error)) << error;
    EXPECT_FALSE(preview.complete);
    ASSERT_EQ(preview.messages.size(), 1u);
    EXPECT_EQ(preview.messages[0],
              "Motherboard Support CD does not support this operating system(WIN_4.10)");

    machine.osTag = "Windows 7";
    EXPECT_FALSE(PreviewCd(image, machine, preview, error));
    machine = SampleMachine();
    machine.dmi.push_back("MB_COLOUR=red");
    EXPECT_FALSE(PreviewCd(image, machine, preview, error));
}

// Japanese is mapped, but the audio driver's folder holds only English.ini and the video
// driver's none: the launcher names the first in English, the second stays unnamed.
TEST(OvcheckPreview, LanguageWithoutItemInisGetsTheEnglishTitles) {
    CdImage image;
    std::string error;
    ASSERT_TRUE(LoadCdFolder(HostPath(OV_LANGUAGE_CD_DIR), "", image, error)) << error;
    PreviewMachine machine;
    machine.osTag = "WNT_5.1P";
    machine.languageId = "0411";
    Preview preview;
    ASSERT_TRUE(PreviewCd(image, machine, preview, error)) << error;
    EXPECT_NE(preview.setupIni.find("Specified OS = WNT_5.1P, Japanese\r\n"), std::string::npos);
    EXPECT_NE(preview.setupIni.find("(1)Title=Chipset Driver (ja)\r\n"
                                    "(1)Description=INF files (ja).\r\n"),
              std::string::npos);
    EXPECT_NE(preview.setupIni.find("(2)Title=Audio Driver\r\n(2)Description=HD audio.\r\n"),
              std::string::npos);
    EXPECT_NE(preview.setupIni.find("(3)Title=\r\n(3)Description=\r\n"), std::string::npos);
    EXPECT_NE(preview.summary.find("  (2) Audio Driver [Drivers\\Audio\\]\n"
                                   "  (3)  [Drivers\\Video\\]\n"),
              std::string::npos)
        << preview.summary;
}

// Every OS tag and language in one table; the Japanese and German columns show the English
// titles the launcher falls back to, and the rows left without a name.
TEST(OvcheckPreview, MatrixOfEveryMappedOsTagAndLanguage) {
    CdImage image;
    std::string error;
    ASSERT_TRUE(LoadCdFolder(HostPath(OV_LANGUAGE_CD_DIR), "", image, error)) << error;
    std::string table;
    ASSERT_TRUE(PreviewMatrix(image, PreviewMachine{}, table, error)) << error;
    const std::string expected =
#include "language_cd_matrix.inc"
        ;
    EXPECT_EQ(table, expected);
}

TEST(OvcheckPreview, MatrixOfTheSampleCdGroupsTagsOfTheSameOutcome) {
    CdImage image;
    std::string error;
    ASSERT_TRUE(LoadCdFolder(HostPath(OV_SAMPLE_CD_SOURCE), HostPath(OV_SAMPLE_SCRIPTS_SOURCE),
                             image, error))
        << error;
    std::string table;
    ASSERT_TRUE(PreviewMatrix(image, SampleMachine(), table, error)) << error;
    EXPECT_NE(table.find("\n  B  Vista64, English: WNT_6.0P_64 WNT_6.0H_64 WNT_6.1P_64\n"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("\n  Item_5  cond  cond\n"), std::string::npos) << table;
}

} // namespace
