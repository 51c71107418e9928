// The checker over whole CDs: a broken one with one of each fault, whose report is checked line
// by line, and the sample CD's sources, which pass clean.
#include "tools/ovcheck/checks.h"

#include "launcher/archive/archive_format.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include "tools/uidriver/test_process.h"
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

} // namespace
