// The preview against the real launcher: Vorlupe.exe runs on a test CD made from the sample CD
// and the built programs, and ovcheck previews the same CD (its Scripts.ovz unpacked by the
// launcher's reader) for the same machine; the two setup INIs must be the same bytes, also on a
// language whose item INIs are missing.
#include "tests/launcher/app/launcher_cd_fixture_win.h"
#include "tests/tools/ovcheck/sample_machine.h"
#include "tools/ovcheck/checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace launcher_test;

class OvcheckLauncherTest : public LauncherCdTest {
protected:
    // What the launcher writes on the CD below root, and the preview of it.
    void ExpectPreviewIsWhatTheLauncherWrites(const std::string& root);
};

void OvcheckLauncherTest::ExpectPreviewIsWhatTheLauncherWrites(const std::string& root) {
    RunResult run = RunLauncher(root + "\\Bin");
    ASSERT_TRUE(run.ended);
    ASSERT_EQ(run.exitCode, 0u);
    const std::string written = ReadWholeFile(windowsIni);
    ASSERT_FALSE(written.empty());

    CdImage image;
    std::string error;
    ASSERT_TRUE(LoadCdFolder(root, "", image, error)) << error;
    ASSERT_TRUE(image.HasArchive());
    Report report;
    UnpackScriptsArchive(image, report);
    EXPECT_TRUE(report.Items().empty()) << report.Text();
    Preview preview;
    ASSERT_TRUE(PreviewCd(image, SampleMachine(), preview, error)) << error;
    EXPECT_TRUE(preview.complete);
    EXPECT_EQ(preview.setupIni, written);
}

TEST_F(OvcheckLauncherTest, PreviewIsWhatTheLauncherWrites) {
    MakeCd(base + "\\cd");
    ExpectPreviewIsWhatTheLauncherWrites(base + "\\cd");
}

// The setup INI's item titles, in item order.
std::vector<std::string> Titles(const std::string& setupIni) {
    std::vector<std::string> titles;
    for (int item = 1; item <= 6; ++item) {
        char text[256] = {};
        GetPrivateProfileStringA("SETUP_ITEM", ("(" + std::to_string(item) + ")Title").c_str(), "",
                                 text, sizeof text, setupIni.c_str());
        titles.push_back(text);
    }
    return titles;
}

// The machine's language maps to Japanese, which the CD ships for the chipset only: the other
// items are named from their English.ini, and the video driver, without one, stays unnamed.
TEST_F(OvcheckLauncherTest, ItemsWithoutTheLanguagesIniGetTheirEnglishTitles) {
    const std::string root = base + "\\cd";
    const std::string bin = MakeCd(root);
    std::string source = ReadWholeFile(bin + "\\Oxcdinst.ini");
    const std::size_t mapping = source.find("0409 = English");
    ASSERT_NE(mapping, std::string::npos);
    WriteWholeFile(bin + "\\Oxcdinst.ini", source.replace(mapping, 14, "0409 = Japanese"));
    WriteWholeFile(bin + "\\Drivers\\Chipset\\Japanese.ini", "[Default]\r\nTitle=Chipset J\r\n");
    ASSERT_TRUE(DeleteFileA((bin + "\\Drivers\\Video\\English.ini").c_str()));

    ExpectPreviewIsWhatTheLauncherWrites(root);
    EXPECT_EQ(Titles(windowsIni),
              (std::vector<std::string>{
                  "Chipset J", "Realtek High Definition Audio Driver (64-bit)",
                  "Realtek Gigabit LAN Driver", "", "Orvo Board Monitor", "Document Reader 8"}));
}

} // namespace
